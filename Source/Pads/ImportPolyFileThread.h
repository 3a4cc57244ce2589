#pragma once

#include "Pads/CardJob.h"

#include <condition_variable>
#include <mutex>

namespace Orvantis
{

class Project;

/** Splits one fragment of a poly recording into one WAV file per device input in `podcastFolder`
    (see ImportPolyFileThread), at the source's rate and bit depth. The written files, the cue
    times in seconds (a cue at 0 is left out) and the fragment's length in seconds go to the three
    outputs; progress hears the share of the fragment done. False on any failure; a fragment the
    engine refuses to read, or one without audio, also gives `failureText` (translated).

    The header's sizes are not trusted: the length is what the file holds, and a recording whose
    header was never finished (a data size of 0) is read up to the end of the file. */
bool splitPolyFile(const juce::URL& source, const juce::File& podcastFolder, juce::Array<juce::File>& writtenFiles,
                   juce::Array<double>& cueTimes, double& lengthSeconds, const std::function<void(float)>& progress,
                   juce::String* failureText = nullptr);

/** Turns one poly recording of the device (a multichannel WAV file, or a series of fragments
    "<stem>_01.wav", "<stem>_02.wav", ...) into a new project ("Read from Marlune").

    With a device connected it takes the card for reading for the whole run and lets the user
    choose from the card's "PODCAST" folder, else from the documents folder. It creates a project
    named after the recording in the default projects folder, splits every fragment into the track
    files "marlune_mic1.wav" to "marlune_sounds.wav" (or "marlune_2mix.wav" for a stereo source)
    in the project's "Podcast" folder, places them end to end on the tracks and the cue points on
    the marker track, and saves the project. The edit is changed on the message thread through
    the engine's edit model; the job thread waits for each message-thread step. A failure after
    the project was made removes it again. A cancelled chooser is no failure.

    A series that this application exported is recognised by its time references (each
    fragment's is its first frame in the series): its fragments all carry the whole cue list,
    counted from the series' start, and each marker is placed once, from the fragment that holds
    it. A device series (time references 0) carries each fragment's own cues from its start.

    Failure texts: "Could not prepare marlune for loading.", "There is no Podcast file.",
    "You cannot import a poly file that starts with \"._\".", "Import failed.", or why the
    recording was refused (a header the engine refuses, "The poly file holds no audio.").
*/
class ImportPolyFileThread : public CardJob
{
public:
    explicit ImportPolyFileThread(bool readFromDevice);

    JobStatus runJob() override;

    /** The new project's document, once the import succeeded; empty otherwise. Read it after the
        completion. */
    juce::String importedProjectPath;

    /** The chooser step, on the message thread: calls back with the chosen file's URL, or an empty
        one when the user cancelled. Tests replace it. */
    std::function<void(const juce::File& startFolder, std::function<void(juce::URL)> chosen)> chooseFile;

    /** The project name for a chosen file name: without extension and fragment number. */
    static juce::String getProjectNameFor(const juce::String& fileName);

    /** The fragments of the series the chosen file belongs to, from _01 on; the file alone when
        its name carries no fragment number. */
    static juce::Array<juce::URL> getFragmentUrls(const juce::URL& chosen);

private:
    /** Signals from message-thread steps to the waiting job. */
    struct StepSignal
    {
        void signal();
        void wait();

        std::mutex mutex;
        std::condition_variable condition;
        bool flag = false;
        juce::String savedProjectPath; // written by the insertion steps, under the mutex
    };

    struct Fragment
    {
        juce::Array<juce::File> files;
        juce::Array<double> cueTimes;
        double startTime = 0.0;
        double length = 0.0;
        bool isLast = false;
    };

    juce::File getStartFolder();
    juce::URL runChooserStep(const juce::File& startFolder);
    std::shared_ptr<Project> runProjectStep(const juce::String& fileName);
    void importFragments(const std::shared_ptr<Project>&, const juce::Array<juce::URL>& fragments);
    /** A fragment's cues counted from the series' start, cut to those it holds (the last one also
        takes those past its end), as times from its own start. */
    static juce::Array<double> getCuesWithin(const Fragment&);
    void postInsertionStep(const std::shared_ptr<Project>&, Fragment);
    static void insertIntoEdit(Project&, const Fragment&);
    void postCleanUpStep(const std::shared_ptr<Project>&) const;

    const bool readFromDevice;
    std::shared_ptr<StepSignal> steps = std::make_shared<StepSignal>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImportPolyFileThread)
};

} // namespace Orvantis

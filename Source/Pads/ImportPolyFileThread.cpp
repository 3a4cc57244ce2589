/*
 * Imports a multichannel recording as a new project, splitting it into one WAV per device input or
 * a single mix. The job thread does the waiting and the file work, while choosing the file,
 * creating the project and inserting clips happen on the message thread. A shared StepSignal
 * carries the answers back: it is waited on once for the chosen file and once for the last
 * insertion. A recording may be a numbered series of fragments, which are split in turn and laid
 * end to end on the timeline. If anything fails once the project exists, its folder is removed
 * again.
 */
#include "Pads/ImportPolyFileThread.h"
#include "Core/AudioFileWriting.h"
#include "Core/FileUtilities.h"
#include "Core/Project_.h"
#include "Core/ProjectManager.h"
#include "Engine/core/CallBlocking.h"
#include "MIDI/DeviceLayout.h"
#include "Pads/RepairedWavStream.h"

#include <iostream>
#include <regex>
#include <algorithm>

namespace Orvantis
{

namespace
{
constexpr int BLOCK_FRAMES = 16384;
constexpr int STREAM_BUFFER_BYTES = 16384;
constexpr int MAX_FRAGMENTS = 99;
// In seconds. A marker is a point in time, but its clip needs a start and an end.
constexpr double MARKER_LENGTH = 0.00001;

struct Trk
{
    juce::String fileName;
    int numChannels;
};

// Two channels are taken as a finished mix and give one file; every other channel count uses the
// list of device inputs. Both tables are built once, on first use.
const std::vector<Trk>& getTrackTable(int numSourceChannels)
{
    static const std::vector<Trk> TrkList2{{mixImportFileName, mixImportChannels}};
    static const std::vector<Trk> TrkList14 = []
    {
        std::vector<Trk> list;
        for (const auto& input : deviceInputs)
            list.push_back({input.importFileName, input.numChannels});
        return list;
    }();
    return numSourceChannels == 2 ? TrkList2 : TrkList14;
}

/** The stem with its underscore and the two digits, when the name is one fragment of a series. */
bool matchFragmentName(const juce::String& nameWithoutExtension, juce::String& stem)
{
    // The underscore must stand directly before exactly two digits: "Take_01" matches with the
    // stem "Take_", while "Take_1" and "Take_001" do not.
    static const std::regex pattern("(.*_)(\\d\\d)$");
    std::smatch match;
    auto text = nameWithoutExtension.toStdString();

    if (!std::regex_match(text, match, pattern))
        return false;

    stem = juce::String::fromUTF8(match[1].str().c_str());
    return true;
}

/** A reader of one format over the file with its WAV sizes repaired, kept only when the
    engine accepts its header (then `whyRefused` says why not). */
std::unique_ptr<juce::AudioFormatReader> openWith(juce::AudioFormat& format, const juce::URL& url,
                                                  juce::String* whyRefused = nullptr)
{
    auto stream = url.isLocalFile() ? RepairedWavStream::open(url.getLocalFile()) : nullptr;

    if (stream == nullptr)
        return {};

    // The stream is released to the format, and the true makes the format delete it if no reader
    // can be made. A URL that is not a local file never gets this far.
    return engine::AudioFileFormatManager::keepIfSane(
        std::unique_ptr<juce::AudioFormatReader>(format.createReaderFor(stream.release(), true)), whyRefused);
}

std::unique_ptr<juce::AudioFormatReader> openReader(engine::AudioFileFormatManager& formats, const juce::URL& url,
                                                    juce::String& whyRefused)
{
    for (int i = 0; i < formats.readFormats.getNumKnownFormats(); ++i)
    {
        auto reader = openWith(*formats.readFormats.getKnownFormat(i), url, &whyRefused);

        // A format that knew the file but refused its header ends the search.
        if (reader != nullptr || whyRefused.isNotEmpty())
            return reader;
    }

    return {};
}

/** Our own export's form of a series: each fragment's broadcast-extension time reference is its
    first frame in the series, and every fragment carries the whole cue list counted from the
    series' start. The device's fragments carry the time reference 0 and their own cues. */
bool cuesCountFromSeriesStart(const juce::Array<juce::URL>& fragments)
{
    // A first fragment starts at frame 0 in both forms, so a single file cannot tell them apart,
    // and its cues are right either way.
    if (fragments.size() < 2)
        return false;

    juce::WavAudioFormat wav;
    juce::int64 firstFrame = 0;

    // With two fragments of 48000 frames each, the second must carry the time reference 48000. One
    // that carries 0 ends the check with false.
    for (const auto& fragment : fragments)
    {
        auto reader = openWith(wav, fragment);

        if (reader == nullptr ||
            reader->metadataValues[juce::WavAudioFormat::bwavTimeReference].getLargeIntValue() != firstFrame)
            return false;

        firstFrame += reader->lengthInSamples;
    }

    return true;
}

void readCueTimes(const juce::URL& source, juce::Array<double>& cueTimes)
{
    juce::WavAudioFormat wav;
    auto reader = openWith(wav, source);

    if (reader == nullptr)
        return;

    const auto numCues = reader->metadataValues.getValue("NumCuePoints", "0").getIntValue();

    // The count is the header's word; the reader keeps only the cues its chunk really holds.
    for (int i = 0; i < numCues; ++i)
    {
        const auto key = "Cue" + juce::String(i) + "Offset";

        if (!reader->metadataValues.containsKey(key))
            break;

        // Cue offsets are in frames: 24000 at 48000 Hz is 0.5 s. A cue at the very start is
        // dropped below.
        auto offset = reader->metadataValues[key].getLargeIntValue();
        auto time = (double) offset / reader->sampleRate;
        std::cerr << "cue " << i << "offset : " << offset << "  " << time << std::endl;

        if (time != 0.0)
            cueTimes.add(time);
    }
}
} // namespace

// Splits one fragment on the calling thread and reports failure by returning false, not by
// throwing. Files and cue times are appended to the caller's arrays. On failure the files made so
// far stay on disk, and removing them is left to the caller. The failure text stays empty unless
// there is a specific reason to show, so the caller needs a general one of its own.
bool splitPolyFile(const juce::URL& source, const juce::File& podcastFolder, juce::Array<juce::File>& writtenFiles,
                   juce::Array<double>& cueTimes, double& lengthSeconds, const std::function<void(float)>& progress,
                   juce::String* failureText)
{
    // One block of silence shared by all the missing channels; it is long enough because no read
    // exceeds BLOCK_FRAMES.
    static const std::vector<float> zeros(BLOCK_FRAMES, 0.0f);
    juce::String refusal;

    try
    {
        auto& formats = DeviceJobContext::get().engine->getAudioFileFormatManager();
        auto reader = openReader(formats, source, refusal);

        if (reader == nullptr)
            throw std::runtime_error("open (r) error");

        if (reader->lengthInSamples <= 0)
        {
            refusal = juce::translate("The poly file holds no audio.");
            throw std::runtime_error("empty recording");
        }

        lengthSeconds = (double) reader->lengthInSamples / reader->sampleRate;
        const auto numSourceChannels = (int) reader->numChannels;

        std::vector<std::unique_ptr<juce::AudioFormatWriter>> writers;
        std::vector<std::vector<int>> sourceChannels; // per writer; -1 reads silence
        int nextSourceChannel = 0;

        podcastFolder.createDirectory();

        for (const auto& track : getTrackTable(numSourceChannels))
        {
            // A later fragment finds the earlier one's names taken and gets fresh ones, so no
            // fragment overwrites another.
            auto file = getNonexistentChildFile(podcastFolder, track.fileName);
            auto stream = std::make_unique<juce::FileOutputStream>(file, STREAM_BUFFER_BYTES);

            if (stream->failedToOpen())
                throw std::runtime_error("open (w) error");

            auto writer = createWriterOnStream(*formats.getWavFormat(), std::move(stream), reader->sampleRate,
                                               (unsigned int) track.numChannels, (int) reader->bitsPerSample);

            if (writer == nullptr)
                throw std::runtime_error("writer creation error");

            writers.push_back(std::move(writer));
            writtenFiles.add(file);

            // Tracks take the source channels in order. If a two-channel track starts at channel 2
            // of a three-channel source, it gets {2, -1}: its right side is silent. Source
            // channels beyond the table are read but not written.
            std::vector<int> channels;
            for (int c = 0; c < track.numChannels; ++c, ++nextSourceChannel)
                channels.push_back(nextSourceChannel < numSourceChannels ? nextSourceChannel : -1);
            sourceChannels.push_back(channels);
        }

        juce::AudioBuffer<float> block(numSourceChannels, BLOCK_FRAMES);
        const auto length = reader->lengthInSamples;

        for (juce::int64 done = 0; done < length;)
        {
            const auto count = (int) std::min<juce::int64>(length - done, BLOCK_FRAMES);

            if (!reader->read(&block, 0, count, done, true, true))
                throw std::runtime_error("read error");

            for (size_t w = 0; w < writers.size(); ++w)
            {
                std::vector<const float*> channels;
                for (auto c : sourceChannels[w])
                    channels.push_back(c >= 0 ? block.getReadPointer(c) : zeros.data());

                if (!writers[w]->writeFromFloatArrays(channels.data(), (int) channels.size(), count))
                    throw std::runtime_error("write error");
            }

            done += count;
            progress((float) ((double) done / (double) length));
        }

        for (auto& writer : writers)
            writer->flush();

        // Destroying the writers closes the new files, and the source is closed before it is
        // opened again for its cues.
        writers.clear();
        reader.reset();
        readCueTimes(source, cueTimes);
        return true;
    }
    catch (const std::exception& e)
    {
        std::cerr << "poly import: " << e.what() << std::endl;

        if (failureText != nullptr)
            *failureText = refusal;

        return false;
    }
}

//==============================================================================

void ImportPolyFileThread::StepSignal::signal()
{
    {
        // The flag is set under the lock, so a waiter cannot test it, miss the change and then
        // sleep through the notification.
        const std::lock_guard<std::mutex> lock(mutex);
        flag = true;
    }
    condition.notify_all();
}

void ImportPolyFileThread::StepSignal::wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers both a signal that came before the wait and a spurious wake-up.
    condition.wait(lock, [this] { return flag; });
    // Cleared so that the same signal can serve the next step.
    flag = false;
}

ImportPolyFileThread::ImportPolyFileThread(bool fromDevice) : readFromDevice(fromDevice)
{
    // A replaceable function, so another way of choosing can stand in for the dialog. Whatever is
    // used must call `chosen` exactly once, also on cancel: without the call the job waits
    // forever, and a second one would release the later wait for the insertions too early.
    chooseFile = [](const juce::File& startFolder, std::function<void(juce::URL)> chosen) {
        auto chooser = std::make_shared<juce::FileChooser>(juce::translate("Choose Poly File"), startFolder, "*.wav",
                                                           true, false, nullptr);
        // The callback holds the chooser, which would otherwise be destroyed as soon as this
        // function returned.
        showFileChooser(chooser, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                        [chooser, chosen](const juce::FileChooser& done) { chosen(done.getURLResult()); });
    };
}

juce::ThreadPoolJob::JobStatus ImportPolyFileThread::runJob()
{
    runSteps(
        [this] {
            pause(500);
            reportProgress(0.1f);

            if (readFromDevice)
                takeCard(Access::read);

            reportProgress(0.2f);

            auto chosen = runChooserStep(getStartFolder());

            // An empty URL means that the user cancelled. The job then ends without an error and
            // before any project exists.
            if (chosen.isEmpty())
                return;

            auto fileName = chosen.toString(false).fromLastOccurrenceOf("/", false, false);

            if (fileName.startsWith("._"))
                fail("You cannot import a poly file that starts with \"._\".");

            // The name comes from a URL, so "My%20Take_01.wav" has to become "My Take_01.wav"
            // before it can name a project.
            auto project = runProjectStep(juce::URL::removeEscapeChars(fileName));

            if (project == nullptr)
                fail("Import failed.");

            try
            {
                importFragments(project, getFragmentUrls(chosen));
            }
            catch (...)
            {
                // From here on a project exists on disk. The clean-up is posted and the exception
                // passed on, so the failure is still reported.
                postCleanUpStep(project);
                throw;
            }

            reportProgress(0.8f);
            pause(500);
        },
        readFromDevice);

    return jobHasFinished;
}

juce::File ImportPolyFileThread::getStartFolder()
{
    if (!readFromDevice)
        return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);

    auto podcastFolder = getCardRoot().getChildURL("PODCAST").getLocalFile();

    if (podcastFolder.findChildFiles(juce::File::findFiles, false, "*").isEmpty())
        fail("There is no Podcast file.");

    return podcastFolder;
}

juce::URL ImportPolyFileThread::runChooserStep(const juce::File& startFolder)
{
    // The callbacks hold shared pointers and copies instead of references into this job, so they
    // do not depend on its lifetime.
    auto chosenUrl = std::make_shared<juce::URL>();
    auto signal = steps;
    auto choose = chooseFile;

    juce::MessageManager::callAsync([choose, startFolder, chosenUrl, signal] {
        choose(startFolder, [chosenUrl, signal](juce::URL url) {
            *chosenUrl = url;
            signal->signal();
        });
    });

    // This blocks until the user has decided, so the job must not run on the message thread, which
    // has to show the dialog.
    steps->wait();
    return *chosenUrl;
}

std::shared_ptr<Project> ImportPolyFileThread::runProjectStep(const juce::String& fileName)
{
    std::shared_ptr<Project> project;
    auto* projects = context.projectManager;

    engine::callBlocking([&] {
        if (projects == nullptr)
            return;

        auto folder = getDefaultProjectsDirectory();
        // Only a free folder name is taken from the file helper, so an existing project of the
        // same name is left alone.
        auto name = getNonexistentChildFile(folder, getProjectNameFor(fileName)).getFileName();
        project = projects->createProject(name, folder.getFullPathName(), false);
    });

    return project;
}

juce::String ImportPolyFileThread::getProjectNameFor(const juce::String& fileName)
{
    auto name = juce::File::createFileWithoutCheckingPath(fileName).getFileNameWithoutExtension();
    juce::String stem;

    // Drops the underscore and both digits, so "Take_01" names the project "Take".
    if (matchFragmentName(name, stem))
        name = name.dropLastCharacters(3);

    return name;
}

juce::Array<juce::URL> ImportPolyFileThread::getFragmentUrls(const juce::URL& chosen)
{
    auto file = chosen.getLocalFile();
    juce::String stem;

    if (!matchFragmentName(file.getFileNameWithoutExtension(), stem))
        return {chosen};

    juce::Array<juce::URL> fragments;

    // The series is gathered from 01 whichever fragment was chosen, and it ends at the first gap:
    // 01, 02 and 04 give two fragments. If 01 itself is missing, the list is empty and
    // importFragments() fails.
    for (int number = 1; number <= MAX_FRAGMENTS; ++number)
    {
        auto fragment = file.getSiblingFile(stem + juce::String::formatted("%02d", number) + file.getFileExtension());

        if (!fragment.existsAsFile() || fragment.createInputStream() == nullptr)
            break;

        fragments.add(juce::URL(fragment));
    }

    return fragments;
}

void ImportPolyFileThread::importFragments(const std::shared_ptr<Project>& project, const juce::Array<juce::URL>& fragments)
{
    if (fragments.isEmpty())
        fail("Import failed.");

    const auto podcastFolder = project->getProjectDirectory().getChildFile(Project::PODCAST_FOLDER);
    const auto n = (float) fragments.size();
    const auto cuesOfWholeSeries = cuesCountFromSeriesStart(fragments);
    double startTime = 0.0;

    for (int k = 0; k < fragments.size(); ++k)
    {
        Fragment fragment;
        fragment.startTime = startTime;
        fragment.isLast = k == fragments.size() - 1;

        // The fragments share the range from 0.2 to 0.7. Halfway through the second of two, the
        // value is 0.2 + 0.5 * 1.5 / 2 = 0.575.
        auto reportShare = [this, k, n](float f) { reportProgress(0.2f + 0.5f * ((float) k + f) / n); };

        juce::String failureText;

        if (!splitPolyFile(fragments[k], podcastFolder, fragment.files, fragment.cueTimes, fragment.length, reportShare,
                           &failureText))
            fail(failureText.isNotEmpty() ? failureText : juce::String("Import failed."));

        // Cues counted from the start of the series are cut down to this fragment's own. In the
        // other form they are already relative to the fragment.
        if (cuesOfWholeSeries)
            fragment.cueTimes = getCuesWithin(fragment);

        // The length has to be read before the fragment is moved into the insertion step.
        startTime += fragment.length;
        postInsertionStep(project, std::move(fragment));
    }

    // Only the last fragment signals. The steps run in the order they were posted, so by then all
    // the earlier ones are done too.
    steps->wait();

    const std::lock_guard<std::mutex> lock(steps->mutex);
    importedProjectPath = steps->savedProjectPath;
}

juce::Array<double> ImportPolyFileThread::getCuesWithin(const Fragment& fragment)
{
    // Far below one frame: it only absorbs the rounding of the summed fragment lengths.
    constexpr double tolerance = 1.0e-7;
    // For a fragment from 10 s to 20 s, a cue at 12 s becomes 2 s. One at exactly 20 s is left to
    // the next fragment, where it becomes 0. The last fragment has no upper limit, so a cue at the
    // very end of the series is not lost.
    const auto end = fragment.startTime + fragment.length - tolerance;
    juce::Array<double> own;

    for (auto time : fragment.cueTimes)
        if (time >= fragment.startTime - tolerance && (fragment.isLast || time < end))
            own.add(std::max(0.0, time - fragment.startTime));

    return own;
}

void ImportPolyFileThread::postInsertionStep(const std::shared_ptr<Project>& project, Fragment fragment)
{
    auto signal = steps;

    // The lambda shares ownership of the project and the signal and takes over the fragment,
    // because the job thread goes straight on to split the next one.
    juce::MessageManager::callAsync([project, fragment = std::move(fragment), signal] {
        insertIntoEdit(*project, fragment);

        // Saved after every fragment; the path is recorded only when a save succeeds and stays
        // empty if none does.
        if (project->save())
        {
            const std::lock_guard<std::mutex> lock(signal->mutex);
            signal->savedProjectPath = project->file.getFullPathName();
        }

        if (fragment.isLast)
            signal->signal();
    });
}

void ImportPolyFileThread::insertIntoEdit(Project& project, const Fragment& fragment)
{
    auto& edit = *project.edit;
    auto tracks = engine::getAudioTracks(edit);

    for (int j = 0; j < fragment.files.size(); ++j)
    {
        // A lone file is the mix and goes to the first additional track; otherwise file j belongs
        // to track j.
        auto trackIndex = fragment.files.size() == 1 ? firstAdditionalTrack : j;

        if (auto* track = tracks[trackIndex])
        {
            engine::ClipPosition position{{fragment.startTime, fragment.startTime + fragment.length}, 0.0};
            track->insertWaveClip(fragment.files[j].getFileNameWithoutExtension(), fragment.files[j], position, false);
        }
    }

    // Cue times are relative to the fragment, so one at 2.5 s in a fragment that starts at 60 s is
    // marked at 62.5 s.
    if (auto* markers = edit.getMarkerTrack())
        for (auto t : fragment.cueTimes)
            markers->insertNewClip(engine::TrackItem::Type::marker,
                                   {fragment.startTime + t, fragment.startTime + t + MARKER_LENGTH}, nullptr);
}

void ImportPolyFileThread::postCleanUpStep(const std::shared_ptr<Project>& project) const
{
    auto* projects = context.projectManager;

    // Posted after any insertion steps, so those run first and cannot save into a folder that has
    // already been deleted. The captured project stays alive until this has run.
    juce::MessageManager::callAsync([project, projects] {
        if (projects != nullptr)
        {
            projects->removeRecentProject(project->file);
            projects->saveRecentProjects();
        }

        auto folder = project->getProjectDirectory();

        if (folder.isDirectory())
            folder.deleteRecursively();
    });
}

} // namespace Orvantis

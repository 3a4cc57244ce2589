// The waveform thumbnails of a saved project of 12 tracks, each playing a distinct 60-minute
// mono 48 kHz 24-bit recording of speech-like noise:
// - building one recording's thumbnail, side by side with `sox FILE -n stat` on the same file
//   (a memory-speed pass over it); the aim is at most half sox's time;
// - opening the project with no thumbnail cache yet, the audio in the system's file cache: from
//   a fresh engine, the time from opening the document to the first full paint of the
//   1920x1080 timeline with every waveform; the aim is 1.0 s;
// - the same with the thumbnails on disk from an earlier opening, in a fresh engine; the aim is
//   100 ms;
// - the resident memory of the process with the project open and painted; the aim is under
//   300 MB.
// It needs 6.3 GB in the temporary folder and removes all it wrote. Exits non-zero when an aim
// is missed. Run it with a display (xvfb-run).

#include "BenchEdit.h"
#include "BenchStorage.h"
#include "GuiBench.h"
#include "SideBySide.h"

#include "Core/Project_.h"
#include "UI/Common/JuceDialogService.h"
#include "UI/Common/WebAddressLauncher.h"
#include "UI/Timeline/EditComponent.h"

#include <iostream>

#include <sys/resource.h>

namespace
{
using namespace halden::bench;

constexpr int minutes = 60, numTracks = 12, buildRounds = 5, openRounds = 5;
constexpr double buildAim = 0.5, coldOpenAimSeconds = 1.0, warmOpenAimSeconds = 0.1, residentAimMegabytes = 300.0;

/** A project saved with one clip over each recording, from the start of its track. */
juce::File saveProject(const juce::File& folder, const juce::Array<juce::File>& recordings)
{
    auto e = BenchStorage::makeEngine(folder.getChildFile("writer"));
    auto document = folder.getChildFile("Show/Show.vmq");
    {
        Orvantis::Project project(document, *e);
        project.createNewEdit(project.state, false);
        auto tracks = engine::getAudioTracks(*project.edit);

        for (int t = 0; t < numTracks; ++t)
        {
            tracks[t]->hidden = false;
            tracks[t]->insertWaveClip("Take " + juce::String(t + 1), recordings[t], {{0.0, minutes * 60.0}, 0.0},
                                      false);
        }

        if (!project.save())
            std::cerr << "Cannot save " << document.getFullPathName() << std::endl;
    }
    e.reset();
    folder.getChildFile("writer").deleteRecursively();
    return document;
}

/** The project opened in the edit window's timeline at 1920x1080, as a user opens it. */
struct OpenTimeline
{
    OpenTimeline(engine::Engine& e, const juce::File& document) : project(document, e), selection(e)
    {
        timeline = std::make_unique<Orvantis::EditComponent>(*project.edit, selection, dialogs);
        timeline->setSize(1920, 1080);
    }

    ~OpenTimeline() { timeline.reset(); }

    /** Waits for every waveform, then paints the whole timeline once. */
    void paintWhenLoaded()
    {
        runLoopUntil([this] { return allWaveformsLoaded(*timeline, numTracks); }, 3600.0);
        juce::Image image(juce::Image::ARGB, timeline->getWidth(), timeline->getHeight(), true);
        juce::Graphics g(image);
        timeline->paintEntireComponent(g, true);
    }

    Orvantis::Project project;
    engine::SelectionManager selection;
    Orvantis::JuceDialogService dialogs{std::make_unique<Orvantis::RefusingWebAddressLauncher>()};
    std::unique_ptr<Orvantis::EditComponent> timeline;
};

juce::File getEntryFolder(engine::Engine& e)
{
    return e.getTemporaryFileManager().getThumbnailDirectory();
}

/** Reads every recording once, so that the timed openings find them in the file cache. */
void readIntoFileCache(const juce::Array<juce::File>& recordings)
{
    juce::HeapBlock<char> buffer(1 << 20);

    for (auto& recording : recordings)
    {
        juce::FileInputStream in(recording);
        while (in.read(buffer, 1 << 20) > 0)
        {
        }
    }
}

double getResidentMegabytes()
{
    auto status = juce::File("/proc/self/status").loadFileAsString();
    auto line = status.fromFirstOccurrenceOf("VmRSS:", false, false).upToFirstOccurrenceOf("\n", false, false);
    return line.trim().getDoubleValue() / 1024.0;
}

bool benchBuild(const juce::File& folder, const juce::File& recording)
{
    juce::Component lane;
    SideBySide build("Thumbnail of a 60-minute mono 48 kHz 24-bit file",
                     {"SmartThumbnail from an empty cache",
                      [&]
                      {
                          auto fresh = BenchStorage::makeEngine(folder.getChildFile("build"));
                          getEntryFolder(*fresh).deleteRecursively();
                          engine::SmartThumbnail thumbnail(*fresh, engine::AudioFile(*fresh, recording), lane, nullptr);
                          runLoopUntil([&] { return thumbnail.isFullyLoaded(); }, 3600.0);
                      }},
                     {"sox FILE -n stat", [&] {
                          runCommand({"sox", recording.getFullPathName(), "-n", "stat"});
                      }});
    build.run(buildRounds);
    return build.report(buildAim);
}

double getProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec +
           ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec) / 1.0e6;
}

/** The wall-clock and the processor time of each opening. */
struct Openings
{
    Timings wall, processor;
};

/** Opens the project in a fresh engine, round after round; `cold` empties the disk cache first
    (and reads the audio into the file cache again, which others' work on the machine may have
    pushed out). */
Openings timeOpenings(const juce::File& folder, const juce::File& document, const juce::Array<juce::File>& recordings,
                      bool cold)
{
    Openings openings;

    for (int round = 0; round < openRounds; ++round)
    {
        auto e = BenchStorage::makeEngine(folder);

        if (cold)
        {
            getEntryFolder(*e).deleteRecursively();
            readIntoFileCache(recordings);
        }

        std::unique_ptr<OpenTimeline> open;
        const auto processorBefore = getProcessCpuSeconds();
        openings.wall.seconds.push_back(timeOnce(
            [&]
            {
                open = std::make_unique<OpenTimeline>(*e, document);
                open->paintWhenLoaded();
            }));
        openings.processor.seconds.push_back(getProcessCpuSeconds() - processorBefore);
    }

    return openings;
}

bool reportOpening(const juce::String& what, const Openings& openings, double aimSeconds)
{
    std::cout << "Opening the 12 x 60 min project " << what
              << ", to the first full paint with every waveform: " << openings.wall.describe()
              << "; aim <= " << aimSeconds
              << " s\n  processor time of the process meanwhile: " << openings.processor.describe() << std::endl;
    const auto& wall = openings.wall;
    return reportAim(wall.median() <= aimSeconds, what + " in " + juce::String(wall.median() * 1000.0, 0) +
                                                      " ms against an aim of at most " +
                                                      juce::String(aimSeconds * 1000.0) + " ms");
}

bool benchResidentMemory(const juce::File& folder, const juce::File& document)
{
    auto e = BenchStorage::makeEngine(folder);
    OpenTimeline timeline(*e, document);
    timeline.paintWhenLoaded();
    auto megabytes = getResidentMegabytes();

    std::cout << "Resident memory with the project open and painted at 1920x1080: " << juce::String(megabytes, 1)
              << " MB; aim < " << residentAimMegabytes << " MB" << std::endl;
    return reportAim(megabytes < residentAimMegabytes, "resident " + juce::String(megabytes, 1) +
                                                           " MB against an aim of under " +
                                                           juce::String(residentAimMegabytes) + " MB");
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden-bench", {});
    folder.createDirectory();
    std::cout << "Writing " << numTracks << " recordings of " << minutes << " min into " << folder.getFullPathName()
              << " (" << juce::SystemStats::getNumCpus() << " cores)" << std::endl;

    juce::Array<juce::File> recordings;
    folder.getChildFile("Show/Podcast").createDirectory();
    for (int track = 0; track < numTracks; ++track)
        recordings.add(BenchEdit::writeSpeechLikeSource(
            folder.getChildFile("Show/Podcast/take" + juce::String(track + 1) + ".wav"), minutes * 60.0, track + 1));

    auto document = saveProject(folder, recordings);
    auto engines = folder.getChildFile("engine");
    readIntoFileCache(recordings);

    bool allMet = benchBuild(folder, recordings[0]);
    auto cold = timeOpenings(engines, document, recordings, true);
    auto warm = timeOpenings(engines, document, recordings, false);
    allMet = reportOpening("with no thumbnail cache", cold, coldOpenAimSeconds) && allMet;
    allMet = reportOpening("from the disk cache", warm, warmOpenAimSeconds) && allMet;
    allMet = benchResidentMemory(engines, document) && allMet;

    folder.deleteRecursively();
    std::cout << (allMet ? "All aims met." : "Some aims were MISSED (see above).") << std::endl;
    return allMet ? 0 : 1;
}

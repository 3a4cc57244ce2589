// The waveform thumbnails of an hour-long, 12-track project of 60-minute stereo 48 kHz 24-bit
// recordings:
// - building one file's thumbnail, side by side with `sox FILE -n stat` on the same file (a
//   memory-speed pass over it); the aim is at most half sox's time;
// - reopening the project: the time until all 12 thumbnails are drawable again from the disk
//   cache, in a fresh engine; the aim is 100 ms;
// - the resident memory of the process with the 12 thumbnails built and drawn into a
//   1920x1080 image; the aim is under 300 MB.
// The 12 tracks' files are hard links to one recording, so the bench needs 1 GB of disk, and
// each is a file of its own to the cache.

#include "SideBySide.h"

#include <Engine/engine.h>
#include <juce_events/juce_events.h>

#include <iostream>
#include <unistd.h>

namespace
{
using namespace halden::bench;

constexpr double sampleRate = 48000.0;
constexpr int minutes = 60, numTracks = 12, buildRounds = 5, reopenRounds = 5;
constexpr double buildAim = 0.5, reopenAimSeconds = 0.1, residentAimMegabytes = 300.0;

/** One second of stereo noise, written at a level that changes from second to second as
    speech does, for an hour. */
void writeRecording(const juce::File& file)
{
    juce::AudioBuffer<float> noise(2, (int) sampleRate), second(2, (int) sampleRate);
    juce::Random random(1);

    for (int channel = 0; channel < 2; ++channel)
        for (int frame = 0; frame < noise.getNumSamples(); ++frame)
            noise.setSample(channel, frame, random.nextFloat() * 2.0f - 1.0f);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::FileOutputStream(file), sampleRate, 2, 24, {}, 0));

    for (int index = 0; index < minutes * 60; ++index)
    {
        second.makeCopyOf(noise, true);
        second.applyGain(0.05f + 0.9f * random.nextFloat());
        writer->writeFromAudioSampleBuffer(second, 0, second.getNumSamples());
    }
}

juce::File linkTo(const juce::File& recording, const juce::String& name)
{
    auto link = recording.getSiblingFile(name);
    link.deleteFile();

    if (::link(recording.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) != 0)
        std::cerr << "Cannot link " << link.getFullPathName() << std::endl;

    return link;
}

std::unique_ptr<engine::Engine> makeEngine()
{
    return std::make_unique<engine::Engine>(std::make_unique<engine::PropertyStorage>("HaldenThumbnailBench"),
                                            std::make_unique<engine::UIBehaviour>(),
                                            std::make_unique<engine::EngineBehaviour>());
}

juce::File getEntryFolder(engine::Engine& e)
{
    return e.getTemporaryFileManager().getTempDirectory().getChildFile("thumbnails");
}

void runMessageLoopUntil(const std::function<bool()>& condition)
{
    while (!condition())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

class Lane : public juce::Component
{
};

/** The thumbnails of a project's tracks, opened at once and waited for until all are drawable. */
struct OpenProject
{
    OpenProject(engine::Engine& e, const juce::Array<juce::File>& files)
    {
        for (auto& file : files)
            thumbnails.push_back(
                std::make_unique<engine::SmartThumbnail>(e, engine::AudioFile(e, file), lane, nullptr));

        runMessageLoopUntil(
            [this]
            { return std::all_of(thumbnails.begin(), thumbnails.end(), [](auto& t) { return t->isFullyLoaded(); }); });
    }

    /** Every track as a lane of a 1920x1080 view showing the whole hour. */
    void drawInto(juce::Image& image)
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::white);
        auto laneHeight = image.getHeight() / (int) thumbnails.size();

        for (size_t track = 0; track < thumbnails.size(); ++track)
            for (int channel = 0; channel < 2; ++channel)
                thumbnails[track]->drawChannel(
                    g, {0, (int) track * laneHeight + channel * laneHeight / 2, image.getWidth(), laneHeight / 2},
                    false, {0.0, minutes * 60.0}, channel, 1.0f);
    }

    Lane lane;
    std::vector<std::unique_ptr<engine::SmartThumbnail>> thumbnails;
};

double getResidentMegabytes()
{
    auto status = juce::File("/proc/self/status").loadFileAsString();
    auto line = status.fromFirstOccurrenceOf("VmRSS:", false, false).upToFirstOccurrenceOf("\n", false, false);
    return line.trim().getDoubleValue() / 1024.0;
}

bool benchBuild(engine::Engine& e, const juce::File& recording)
{
    int round = 0;
    SideBySide build("Thumbnail of a 60-minute stereo 48 kHz 24-bit file",
                     {"SmartThumbnail from an empty cache",
                      [&]
                      {
                          // A path of its own each round, so nothing is found in the cache.
                          auto file = linkTo(recording, "build" + juce::String(round++) + ".wav");
                          OpenProject project(e, {file});
                      }},
                     {"sox FILE -n stat", [&] {
                          runCommand({"sox", recording.getFullPathName(), "-n", "stat"});
                      }});
    build.run(buildRounds);
    return build.report(buildAim);
}

bool benchReopen(const juce::Array<juce::File>& tracks)
{
    Timings reopen;

    for (int round = 0; round < reopenRounds; ++round)
    {
        auto fresh = makeEngine();
        reopen.seconds.push_back(timeOnce([&] { OpenProject project(*fresh, tracks); }));
    }

    std::cout << "Reopening a 12-track project of 60-minute files from the disk cache\n"
              << "  time until all 12 thumbnails are drawable: " << reopen.describe() << "; aim <= " << reopenAimSeconds
              << " s" << std::endl;
    return reportAim(reopen.median() <= reopenAimSeconds, "reopen in " + juce::String(reopen.median() * 1000.0, 1) +
                                                              " ms against an aim of at most " +
                                                              juce::String(reopenAimSeconds * 1000.0) + " ms");
}

bool benchResidentMemory(const juce::Array<juce::File>& tracks)
{
    auto fresh = makeEngine();
    OpenProject project(*fresh, tracks);
    juce::Image view(juce::Image::ARGB, 1920, 1080, true);
    project.drawInto(view);
    auto megabytes = getResidentMegabytes();

    std::cout << "Resident memory with 12 thumbnails built and drawn at 1920x1080: " << juce::String(megabytes, 1)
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
    auto recording = folder.getChildFile("recording.wav");
    writeRecording(recording);

    juce::Array<juce::File> tracks;
    for (int track = 0; track < numTracks; ++track)
        tracks.add(linkTo(recording, "track" + juce::String(track + 1) + ".wav"));

    bool allMet = true;
    {
        auto e = makeEngine();
        getEntryFolder(*e).deleteRecursively();
        runCommand({"sox", recording.getFullPathName(), "-n", "stat"}); // the file into the page cache
        allMet = benchBuild(*e, recording) && allMet;

        std::cout << "Building the 12 tracks' thumbnails once: "
                  << juce::String(timeOnce([&] { OpenProject project(*e, tracks); }), 2) << " s\n"
                  << std::endl;
    }

    allMet = benchReopen(tracks) && allMet;
    allMet = benchResidentMemory(tracks) && allMet;

    getEntryFolder(*makeEngine()).deleteRecursively();
    folder.deleteRecursively();
    std::cout << (allMet ? "All aims met." : "Some aims were MISSED (see above).") << std::endl;
    return 0;
}

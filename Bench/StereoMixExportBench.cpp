// The normalised MP3 export at 44.1 kHz, the export's defaults, of a 12-track, 10-minute edit
// over distinct 48 kHz 24-bit sources. Side by side in one run with separate tools doing the same
// work on the same files: `sox -m` renders the mix to 44.1 kHz 24-bit, libebur128 measures it,
// `sox vol` lowers it to the target and `lame` encodes it at the same bit rate.
// Aims: the export takes at most the tools' time; its peak memory above what the process held
// before is at most 1.1x the mix as stereo floats.
// Usage: halden_bench_stereomixexport [rounds] (5 by default).

#include "BenchEdit.h"
#include "SideBySide.h"

#include "Export/ExportJobFactory.h"

#include <ebur128.h>
#include <juce_events/juce_events.h>

#include <fstream>
#include <iostream>

namespace
{
using halden::bench::BenchEdit;

constexpr int numTracks = 12;
constexpr double sourceSeconds = 600.0;

Orvantis::ExportOption getExportOption()
{
    auto option = Orvantis::ExportOption::createInitial(-1);
    option.stereoMixFormat = Orvantis::ExportOption::mp3;
    option.normalize = true;
    return option;
}

/** Kilobytes of one line of /proc/self/status ("VmRSS", "VmHWM"); -1 when unreadable. */
juce::int64 readStatusKilobytes(const juce::String& key)
{
    for (auto& line : juce::StringArray::fromLines(juce::File("/proc/self/status").loadFileAsString()))
        if (line.startsWith(key + ":"))
            return line.fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();

    return -1;
}

/** Starts a new peak of the resident memory; false where the system does not allow it. */
bool resetPeakMemory()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return clearRefs.good();
}

/** Says so when a side left no output, so a failure never passes for speed. */
void checkWritten(const juce::File& file)
{
    if (file.getSize() == 0)
        std::cerr << "No output in " << file.getFullPathName() << std::endl;
}

struct MemoryUse
{
    std::vector<double> peakOverMix;
};

void runExport(BenchEdit& bench, MemoryUse& memory)
{
    auto canMeasure = resetPeakMemory();
    auto before = readStatusKilobytes("VmRSS");

    auto job = Orvantis::createExportJob(bench.edit.get(), juce::URL(bench.getChildFile("export.mp3")),
                                         getExportOption(), nullptr);
    bench.engine.getBackgroundJobManager().addJob(job.get(), false);

    while (!job->isFinished())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);

    bench.engine.getBackgroundJobManager().pool.removeJob(job.get(), false, 10000);

    if (job->getStatus() != Orvantis::exportDone)
        std::cerr << "The export failed: " << job->getErrorMessage() << std::endl;

    if (canMeasure && before >= 0)
    {
        auto mixBytes = std::ceil(bench.getLength() * getExportOption().sampleRate) * 2.0 * sizeof(float);
        memory.peakOverMix.push_back((double) (readStatusKilobytes("VmHWM") - before) * 1024.0 / mixBytes);
    }

    checkWritten(bench.getChildFile("export.mp3"));
    bench.getChildFile("export.mp3").deleteFile();
}

/** The integrated loudness of a file, measured with libebur128 in blocks. */
double measureLoudness(const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(new juce::FileInputStream(file), true));
    auto* state = ebur128_init(reader->numChannels, (unsigned long) reader->sampleRate, EBUR128_MODE_I);
    constexpr int blockFrames = 65536;
    juce::AudioBuffer<float> block((int) reader->numChannels, blockFrames);
    std::vector<float> interleaved((size_t) blockFrames * reader->numChannels);

    for (juce::int64 frame = 0; frame < reader->lengthInSamples; frame += blockFrames)
    {
        auto count = (int) std::min<juce::int64>(blockFrames, reader->lengthInSamples - frame);
        reader->read(&block, 0, count, frame, true, true);
        for (int i = 0; i < count; ++i)
            for (int channel = 0; channel < (int) reader->numChannels; ++channel)
                interleaved[(size_t) (i * (int) reader->numChannels + channel)] = block.getSample(channel, i);
        ebur128_add_frames_float(state, interleaved.data(), (size_t) count);
    }

    double loudness = 0.0;
    ebur128_loudness_global(state, &loudness);
    ebur128_destroy(&state);
    return loudness;
}

void runSeparateTools(BenchEdit& bench)
{
    auto option = getExportOption();
    auto mix = bench.getChildFile("tools-mix.wav"), lowered = bench.getChildFile("tools-lowered.wav");
    auto encoded = bench.getChildFile("tools.mp3");

    juce::StringArray render{"sox", "-m"};
    for (auto& source : bench.getSources())
        render.addArray({"-v", "1", source.getFullPathName()});
    render.addArray({"-b", "24", "-c", "2", mix.getFullPathName(), "rate", juce::String((int) option.sampleRate)});
    halden::bench::runCommand(render);

    // Like the export, only ever lower the mix.
    auto gain = juce::jmin(0.0, option.loudnessTarget - measureLoudness(mix));
    halden::bench::runCommand({"sox", mix.getFullPathName(), "-b", juce::String(option.bitDepth),
                               lowered.getFullPathName(), "vol", juce::String(gain, 3) + "dB"});
    halden::bench::runCommand({"lame", "--quiet", "--cbr", "-b", juce::String(option.mp3BitRate),
                               lowered.getFullPathName(), encoded.getFullPathName()});

    checkWritten(encoded);

    for (auto& file : {mix, lowered, encoded})
        file.deleteFile();
}

bool reportMemory(const MemoryUse& memory)
{
    if (memory.peakOverMix.empty())
        return halden::bench::reportAim(false, "peak memory could not be measured here (/proc/self/clear_refs)");

    halden::bench::Timings ratios{memory.peakOverMix};
    std::cout << "Peak memory of the normalised export over what the process held before, in mixes as stereo floats\n"
              << "  median " << juce::String(ratios.median(), 3) << " (" << juce::String(ratios.fastest(), 3) << " .. "
              << juce::String(ratios.slowest(), 3) << "); aim <= 1.1" << std::endl;
    return halden::bench::reportAim(ratios.slowest() <= 1.1, "largest peak " + juce::String(ratios.slowest(), 3) +
                                                                 " mixes against an aim of at most 1.1");
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto rounds = argc > 1 ? juce::jmax(1, juce::String(argv[1]).getIntValue()) : 5;
    auto allMet = true;
    {
        BenchEdit bench(numTracks, sourceSeconds, 1);
        auto lame = juce::File("/usr/bin/lame");
        bench.engine.getAudioFileFormatManager().addLameFormat(std::make_unique<juce::LAMEEncoderAudioFormat>(lame),
                                                               std::make_unique<juce::LAMEEncoderAudioFormat>(lame));
        MemoryUse memory;
        halden::bench::SideBySide sides("Normalised MP3 export at 44.1 kHz of 12 x 10 min",
                                        {"the stereo-mix export", [&] { runExport(bench, memory); }},
                                        {"sox -m, libebur128, sox vol, lame", [&] { runSeparateTools(bench); }});
        sides.run(rounds);
        allMet &= sides.report(1.0);
        allMet &= reportMemory(memory);
    }
    std::cout << (allMet ? "Every aim met." : "At least one aim MISSED (see above).") << std::endl;
    return allMet ? 0 : 1;
}

// The normalised MP3 export at 48 kHz and 192 kbps of a 12-track, 3-minute edit over distinct
// 48 kHz 24-bit sources. Side by side in one run with the encoder alone: `lame` encoding the
// already mixed and lowered 16-bit WAV of the same edit at the same rate.
// Aims: the export takes at most 1.25x the encoder's time, so mixing, measuring and lowering cost
// little beside it; its peak memory above what the process held before is at most 1.1x the mix as
// stereo floats.
// Usage: halden_bench_stereomixexport [rounds] (5 by default).

#include "BenchEdit.h"
#include "Core/StreamingLameEncoderFormat.h"
#include "SideBySide.h"

#include "Export/ExportJobFactory.h"

#include <juce_events/juce_events.h>

#include <fstream>
#include <iostream>

namespace
{
using halden::bench::BenchEdit;

constexpr int numTracks = 12;
constexpr double sourceSeconds = 180.0;
constexpr double encoderAim = 1.25;

Orvantis::ExportOption getExportOption()
{
    auto option = Orvantis::ExportOption::createInitial(-1);
    option.stereoMixFormat = Orvantis::ExportOption::mp3;
    option.normalize = true;
    option.sampleRate = 48000.0;
    option.mp3BitRate = 192;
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

void runExport(BenchEdit& bench, MemoryUse& memory, const juce::File& target,
               const Orvantis::ExportOption& option = getExportOption())
{
    auto canMeasure = resetPeakMemory();
    auto before = readStatusKilobytes("VmRSS");

    auto job = Orvantis::createExportJob(bench.edit.get(), juce::URL(target), option, nullptr);
    bench.engine.getBackgroundJobManager().addJob(job.get(), false);

    auto t0 = juce::Time::getMillisecondCounterHiRes();
    int last = -1;
    while (!job->isFinished())
    {
        int st = job->getStatus();
        if (st != last)
        {
            std::cerr << "status " << st << " at " << (juce::Time::getMillisecondCounterHiRes() - t0) << " progress "
                      << job->getCurrentTaskProgress() << "\n";
            last = st;
        }
        if (st == 2)
        {
            static double lp = -1;
            double p = job->getCurrentTaskProgress();
            if (std::abs(p - lp) > 0.05)
            {
                std::cerr << "  p " << p << " at " << (juce::Time::getMillisecondCounterHiRes() - t0) << "\n";
                lp = p;
            }
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }

    bench.engine.getBackgroundJobManager().pool.removeJob(job.get(), false, 10000);

    if (job->getStatus() != Orvantis::exportDone)
        std::cerr << "The export failed: " << job->getErrorMessage() << std::endl;

    if (canMeasure && before >= 0)
    {
        auto mixBytes = std::ceil(bench.getLength() * option.sampleRate) * 2.0 * sizeof(float);
        memory.peakOverMix.push_back((double) (readStatusKilobytes("VmHWM") - before) * 1024.0 / mixBytes);
    }

    checkWritten(target);
}

/** The same mix, lowered, as the 16-bit WAV that the encoder alone is given. */
juce::File makeEncoderInput(BenchEdit& bench)
{
    auto option = getExportOption();
    option.stereoMixFormat = Orvantis::ExportOption::wav;
    option.bitDepth = 16;
    MemoryUse ignored;
    auto mix = bench.getChildFile("encoder-input.wav");
    runExport(bench, ignored, mix, option);
    return mix;
}

void runEncoderAlone(BenchEdit& bench, const juce::File& mix)
{
    auto encoded = bench.getChildFile("encoder.mp3");
    halden::bench::runCommand({"lame", "--quiet", "--cbr", "-b", juce::String(getExportOption().mp3BitRate),
                               mix.getFullPathName(), encoded.getFullPathName()});
    checkWritten(encoded);
    encoded.deleteFile();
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
        bench.engine.getAudioFileFormatManager().addLameFormat(
            std::make_unique<Orvantis::StreamingLameEncoderFormat>(lame),
            std::make_unique<Orvantis::StreamingLameEncoderFormat>(lame));
        MemoryUse memory;
        const auto encoderInput = makeEncoderInput(bench);
        const auto exported = bench.getChildFile("export.mp3");
        halden::bench::SideBySide sides("Normalised MP3 export at 48 kHz, 192 kbps of 12 x 3 min",
                                        {"the stereo-mix export",
                                         [&]
                                         {
                                             runExport(bench, memory, exported);
                                             exported.deleteFile();
                                         }},
                                        {"lame alone on the same mix", [&] { runEncoderAlone(bench, encoderInput); }});
        sides.run(rounds);
        allMet &= sides.report(encoderAim);
        allMet &= reportMemory(memory);
    }
    std::cout << (allMet ? "Every aim met." : "At least one aim MISSED (see above).") << std::endl;
    return allMet ? 0 : 1;
}

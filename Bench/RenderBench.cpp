// The offline render as an export runs it: stereo 24-bit from an edit of 12 tracks, each over its
// own long 48 kHz source. Side by side in one run, with `sox -m` doing the same work on the same
// files (the 12 sources mixed at unity gain into a stereo 24-bit file):
// - 10 minutes to 44.1 kHz, the export's default rate: aim, at most the time of
//   `sox -m ... rate 44100`;
// - 10 minutes at the sources' rate: aim, at most the time of `sox -m`;
// and the hour-long edit (six 10-minute clips per track) to 44.1 kHz: aim, at least 100x real time.
// Usage: halden_bench_render [rounds] (5 by default).

#include "BenchEdit.h"
#include "SideBySide.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
using halden::bench::BenchEdit;

constexpr int numTracks = 12;
constexpr double sourceSeconds = 600.0;
constexpr int clipsPerTrack = 6;

void renderEdit(BenchEdit& bench, double rate, double seconds)
{
    auto options = engine::RenderOptions::forGeneralExporter(*bench.edit);
    options->setFilename(bench.getChildFile("engine.wav").getFullPathName(), false);
    options->setSampleRate(rate);
    options->setBitDepth(24);
    options->setStereo(true);
    auto parameters = options->getRenderParameters(*bench.edit);
    parameters.time = {0.0, seconds};

    engine::EditSnapshot::Options snapshotOptions;
    snapshotOptions.usePrivatePluginCopies = true;
    std::atomic<float> progress{0.0f};
    auto result = engine::Renderer::render(
        parameters, engine::EditSnapshot::create(*bench.edit, snapshotOptions), bench.engine, [] { return false; },
        progress);

    if (result.failed())
        std::cerr << "The render failed: " << result.getErrorMessage() << std::endl;

    parameters.destFile.deleteFile();
}

void mixWithSox(BenchEdit& bench, double rate)
{
    juce::StringArray arguments{"sox", "-m"};

    for (auto& source : bench.getSources())
        arguments.addArray({"-v", "1", source.getFullPathName()});

    auto output = bench.getChildFile("sox.wav");
    arguments.addArray({"-b", "24", "-c", "2", output.getFullPathName()});

    if (rate != BenchEdit::sourceRate)
        arguments.addArray({"rate", juce::String((int) rate)});

    halden::bench::runCommand(arguments);
    output.deleteFile();
}

bool compareWithSox(BenchEdit& bench, double rate, double aim, int rounds)
{
    auto rateText = juce::String(rate / 1000.0, 1) + " kHz";
    halden::bench::SideBySide sides(
        "12 x 10 min render, 48 kHz sources to " + rateText + " stereo 24-bit",
        {"engine render", [&] { renderEdit(bench, rate, sourceSeconds); }},
        {rate == BenchEdit::sourceRate ? "sox -m" : "sox -m ... rate " + juce::String((int) rate),
         [&] { mixWithSox(bench, rate); }});
    sides.run(rounds);
    return sides.report(aim);
}

bool renderTheHour(BenchEdit& bench, int rounds)
{
    halden::bench::Timings timings;

    for (int round = 0; round < rounds; ++round)
    {
        timings.seconds.push_back(halden::bench::timeOnce([&] { renderEdit(bench, 44100.0, bench.getLength()); }));
        std::cout << "  hour-long render, round " << round + 1 << ": " << timings.seconds.back() << " s" << std::endl;
    }

    return halden::bench::reportRealTimeFactor("12 tracks x 1 hour render, 48 kHz sources to 44.1 kHz stereo 24-bit",
                                               timings, bench.getLength(), 100.0);
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto rounds = argc > 1 ? juce::jmax(1, juce::String(argv[1]).getIntValue()) : 5;
    auto allMet = true;
    {
        BenchEdit bench(numTracks, sourceSeconds, clipsPerTrack);
        allMet &= compareWithSox(bench, 44100.0, 1.0, rounds);
        allMet &= compareWithSox(bench, BenchEdit::sourceRate, 1.0, rounds);
        allMet &= renderTheHour(bench, (rounds + 1) / 2);
    }
    std::cout << (allMet ? "Every aim met." : "At least one aim MISSED (see above).") << std::endl;
    return allMet ? 0 : 1;
}

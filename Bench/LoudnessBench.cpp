// How much the normaliser's measurement costs over libebur128 alone on the same hour of stereo
// audio: the difference is our interleaving through the scratch block and the progress lock.
// The aim is a ratio of at most 1.2.

#include "Export/LoudnessNormalizer.h"

#include <benchmark/benchmark.h>
#include <ebur128.h>
#include <juce_events/juce_events.h>

#include <iostream>
#include <map>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int numChannels = 2;
constexpr int blockFrames = 441000;
constexpr double seconds = 60.0 * 60.0;

/** One hour of deterministic noise, planar as the normaliser holds it. */
const juce::AudioBuffer<float>& getPlanarHour()
{
    static const juce::AudioBuffer<float> audio = []
    {
        juce::AudioBuffer<float> buffer(numChannels, (int) (sampleRate * seconds));
        for (int channel = 0; channel < numChannels; ++channel)
        {
            juce::Random random(channel + 1);
            auto* samples = buffer.getWritePointer(channel);
            for (int frame = 0; frame < buffer.getNumSamples(); ++frame)
                samples[frame] = 0.5f * (random.nextFloat() * 2.0f - 1.0f);
        }
        return buffer;
    }();
    return audio;
}

/** The same samples interleaved once, as libebur128 takes them. */
const std::vector<float>& getInterleavedHour()
{
    static const std::vector<float> samples = []
    {
        const auto& planar = getPlanarHour();
        std::vector<float> interleaved((size_t) planar.getNumSamples() * numChannels);
        for (int frame = 0; frame < planar.getNumSamples(); ++frame)
            for (int channel = 0; channel < numChannels; ++channel)
                interleaved[(size_t) frame * numChannels + (size_t) channel] = planar.getSample(channel, frame);
        return interleaved;
    }();
    return samples;
}

void libebur128Alone(benchmark::State& state)
{
    const auto& samples = getInterleavedHour();
    const auto numFrames = samples.size() / numChannels;
    for (auto _ : state)
    {
        auto* meter = ebur128_init(numChannels, (unsigned long) sampleRate, EBUR128_MODE_I);
        for (size_t first = 0; first < numFrames; first += blockFrames)
            ebur128_add_frames_float(meter, samples.data() + first * numChannels,
                                     std::min((size_t) blockFrames, numFrames - first));
        double loudness = 0.0;
        ebur128_loudness_global(meter, &loudness);
        benchmark::DoNotOptimize(loudness);
        ebur128_destroy(&meter);
    }
}

void normalizerMeasurement(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Copying the hour in and freeing it again are not part of the measurement.
        state.PauseTiming();
        auto normalizer =
            std::make_unique<Orvantis::LoudnessNormalizer>(juce::AudioBuffer<float>(getPlanarHour()), sampleRate);
        state.ResumeTiming();

        const auto result = normalizer->measure([] { return false; });
        benchmark::DoNotOptimize(result.status);

        state.PauseTiming();
        normalizer.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(libebur128Alone)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(normalizerMeasurement)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

/** Keeps each benchmark's time so that the ratio can be printed at the end. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
};
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    getInterleavedHour();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.seconds.find("normalizerMeasurement/iterations:3/real_time");
    const auto library = reporter.seconds.find("libebur128Alone/iterations:3/real_time");
    if (ours != reporter.seconds.end() && library != reporter.seconds.end() && library->second > 0.0)
        std::cout << "normaliser / libebur128 = " << ours->second / library->second << " (target <= 1.2)\n";
    return 0;
}

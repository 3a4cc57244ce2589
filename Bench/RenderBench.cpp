// The offline render of an hour-long, 12-track edit: every track holds sixty one-minute clips
// with fades, so the cost is the clip reading, the mix and the writing of the file. The aim is
// to render at least 50 times faster than real time at the sources' rate.

#include <Engine/engine.h>

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr double sourceRate = 48000.0;
constexpr int numTracks = 12, clipsPerTrack = 60, numSources = 3;
constexpr double clipSeconds = 60.0;

juce::File writeNoise(const juce::File& file, juce::int64 seed)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::FileOutputStream(file), sourceRate, 1, 16, {}, 0));
    juce::AudioBuffer<float> block(1, 48000);
    juce::Random random(seed);

    for (int second = 0; second < (int) clipSeconds; ++second)
    {
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample(0, i, 0.2f * (random.nextFloat() * 2.0f - 1.0f));

        writer->writeFromAudioSampleBuffer(block, 0, block.getNumSamples());
    }

    return file;
}

/** An engine, a folder of sources and the hour-long edit, built once. */
struct HourLongEdit
{
    HourLongEdit()
    {
        folder.createDirectory();
        juce::Array<juce::File> sources;

        for (int i = 0; i < numSources; ++i)
            sources.add(writeNoise(folder.getChildFile("source" + juce::String(i) + ".wav"), i + 1));

        edit->ensureNumberOfAudioTracks(numTracks);
        auto tracks = engine::getAudioTracks(*edit);

        for (int t = 0; t < numTracks; ++t)
            for (int c = 0; c < clipsPerTrack; ++c)
            {
                auto start = c * clipSeconds;
                auto clip = tracks[t]->insertWaveClip("clip", sources[(t + c) % numSources],
                                                      {{start, start + clipSeconds}, 0.0}, false);
                clip->setFadeIn(0.5);
                clip->setFadeOut(0.5);
            }
    }

    ~HourLongEdit()
    {
        edit.reset();
        folder.deleteRecursively();
    }

    juce::File folder{juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden-bench", {})};
    engine::Engine engine{std::make_unique<engine::PropertyStorage>("HaldenBench"), std::make_unique<engine::UIBehaviour>(),
                          std::make_unique<engine::EngineBehaviour>()};
    juce::ValueTree state{engine::createEmptyEdit(engine)};
    std::shared_ptr<engine::Edit> edit{std::make_shared<engine::Edit>(engine::Edit::Options{
        engine, state, engine::ProjectItemID(1, 0), engine::Edit::forEditing, nullptr, 30,
        [this] { return folder.getChildFile("Bench.vmq"); }, {}})};
};

// Made on first use and dropped before JUCE shuts down, since the engine needs the message thread.
std::unique_ptr<HourLongEdit> hourLongEdit;

HourLongEdit& getEdit()
{
    if (hourLongEdit == nullptr)
        hourLongEdit = std::make_unique<HourLongEdit>();

    return *hourLongEdit;
}

void renderHour(benchmark::State& state, int outputRate)
{
    auto& hour = getEdit();
    auto options = engine::RenderOptions::forGeneralExporter(*hour.edit);
    options->setFilename(hour.folder.getChildFile("render.wav").getFullPathName(), false);
    options->setSampleRate(outputRate);
    options->setBitDepth(16);
    options->setStereo(false);
    auto parameters = options->getRenderParameters(*hour.edit);
    std::atomic<float> progress{0.0f};

    for (auto _ : state)
    {
        engine::EditSnapshot::Options snapshotOptions;
        snapshotOptions.usePrivatePluginCopies = true;
        auto snapshot = engine::EditSnapshot::create(*hour.edit, snapshotOptions);
        auto result = engine::Renderer::render(parameters, snapshot, hour.engine, [] { return false; }, progress);

        if (result.failed())
            state.SkipWithError(result.getErrorMessage().toRawUTF8());
    }

    state.counters["realTimeFactor"] = benchmark::Counter(parameters.time.getLength() * (double) state.iterations(),
                                                          benchmark::Counter::kIsRate);
    parameters.destFile.deleteFile();
}

void renderAtTheSourceRate(benchmark::State& state) { renderHour(state, 48000); }
void renderResampled(benchmark::State& state) { renderHour(state, 44100); }
} // namespace

BENCHMARK(renderAtTheSourceRate)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(renderResampled)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hourLongEdit.reset();
    return 0;
}

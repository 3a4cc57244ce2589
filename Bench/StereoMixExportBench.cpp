// What the stereo-mix export costs for an hour-long MP3 with loudness normalisation, over the
// least any MP3 export must do: the engine's render of the mix plus the encoder on that WAV
// alone. The difference is reading the mix into memory, measuring and lowering it, writing it
// for the encoder and copying the result to the target. The aim is a ratio of at most 1.3.

#include "Export/ExportJobFactory.h"
#include "Export/MixAndTrackRenders.h"

#include <Engine/engine.h>
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int minutes = 60;
constexpr int mp3BitRate = 256;

/** An engine and an hour-long edit: sixty one-minute clips of a loud stereo sine. */
struct HourLongEdit
{
    HourLongEdit()
    {
        folder.createDirectory();
        const auto source = folder.getChildFile("minute.wav");
        juce::AudioBuffer<float> minute(2, (int) (sampleRate * 60.0));
        for (int channel = 0; channel < 2; ++channel)
            for (int frame = 0; frame < minute.getNumSamples(); ++frame)
                minute.setSample(channel, frame,
                                 0.5f * std::sin(juce::MathConstants<float>::twoPi * 440.0f * (float) frame /
                                                 (float) sampleRate + (float) channel));
        {
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer(
                wav.createWriterFor(new juce::FileOutputStream(source), sampleRate, 2, 16, {}, 0));
            writer->writeFromAudioSampleBuffer(minute, 0, minute.getNumSamples());
        }

        const auto lame = juce::File("/usr/bin/lame");
        engine.getAudioFileFormatManager().addLameFormat(std::make_unique<juce::LAMEEncoderAudioFormat>(lame),
                                                         std::make_unique<juce::LAMEEncoderAudioFormat>(lame));
        juce::ValueTree project(engine::IDs::PROJECT);
        project.appendChild(engine::createEmptyEdit(engine), nullptr);
        const auto projectFile = folder.getChildFile("Bench.vmq");
        edit = std::make_shared<engine::Edit>(engine::Edit::Options{
            engine, project.getChildWithName(engine::IDs::EDIT), engine::ProjectItemID(1, 0), engine::Edit::forEditing,
            nullptr, 0, [projectFile] { return projectFile; },
            [this](const juce::String& path) { return folder.getChildFile(path); }});
        edit->ensureNumberOfAudioTracks(1);
        auto* track = engine::getAudioTracks(*edit)[0];
        for (int index = 0; index < minutes; ++index)
            track->insertWaveClip("minute", source, {{index * 60.0, (index + 1) * 60.0}, 0.0}, false);
    }

    ~HourLongEdit()
    {
        edit.reset();
        folder.deleteRecursively();
    }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("halden_export_bench");
    engine::Engine engine{std::make_unique<engine::PropertyStorage>("HaldenExportBench"),
                          std::make_unique<engine::UIBehaviour>(), std::make_unique<engine::EngineBehaviour>()};
    std::shared_ptr<engine::Edit> edit;
};

// Made and dropped inside main, while JUCE is initialised.
std::unique_ptr<HourLongEdit> hourLongEdit;

HourLongEdit& getEdit()
{
    return *hourLongEdit;
}

void runMessageLoopUntil(const std::function<bool()>& condition)
{
    while (!condition())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
}

double exportSeconds = 0.0, baselineSeconds = 0.0;

void stereoMixMp3Export(benchmark::State& state)
{
    auto& hour = getEdit();
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto option = Orvantis::ExportOption::createInitial(-1);
        option.stereoMixFormat = Orvantis::ExportOption::mp3;
        option.mp3BitRate = mp3BitRate;
        option.normalize = true;
        auto job = Orvantis::createExportJob(hour.edit.get(), juce::URL(hour.folder.getChildFile("export.mp3")), option,
                                             nullptr);
        hour.engine.getBackgroundJobManager().addJob(job.get(), false);
        runMessageLoopUntil([&] { return job->isFinished(); });
        hour.engine.getBackgroundJobManager().pool.removeJob(job.get(), false, 10000);
        if (job->getStatus() != Orvantis::exportDone)
            state.SkipWithError(job->getErrorMessage().toRawUTF8());
        exportSeconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    }
}

void renderThenEncoderAlone(benchmark::State& state)
{
    auto& hour = getEdit();
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto rendered = hour.folder.getChildFile("render.wav");
        Orvantis::RenderingJobListener listener;
        auto render = Orvantis::renderAllTracksAs2MixWav(*hour.edit, rendered, sampleRate, 16);
        listener.listenTo(*render);
        runMessageLoopUntil([&] { return listener.hasFinished(); });
        render = nullptr;

        juce::ChildProcess lame;
        lame.start(juce::StringArray{"/usr/bin/lame", "--quiet", "--cbr", "-b", juce::String(mp3BitRate),
                                     rendered.getFullPathName(), hour.folder.getChildFile("alone.mp3").getFullPathName()});
        lame.readAllProcessOutput();
        lame.waitForProcessToFinish(-1);
        baselineSeconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    }
}
} // namespace

BENCHMARK(renderThenEncoderAlone)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(stereoMixMp3Export)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    hourLongEdit = std::make_unique<HourLongEdit>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hourLongEdit.reset();
    if (baselineSeconds > 0.0)
        std::cout << "export / (render + encoder alone) = " << exportSeconds / baselineSeconds << " (aim: <= 1.3)"
                  << std::endl;
    return 0;
}

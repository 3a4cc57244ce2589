// The timeline of a 12-track edit, each track holding one clip over a long stereo 48 kHz
// 24-bit recording: the time of a full repaint at 1920x1080 into an image once the waveforms
// are built, and the same after each zoom or scroll step. HALDEN_BENCH_MINUTES sets the
// recording's length (60 by default; the file is written once into the temporary folder);
// HALDEN_BENCH_SCREENSHOT names a PNG file that gets the first full repaint, to compare looks.

#include "Core/Project_.h"
#include "UI/Common/JuceDialogService.h"
#include "UI/Common/WebAddressLauncher.h"
#include "UI/Timeline/AudioClipComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackComponent.h"

#include "GuiBench.h"

#include <benchmark/benchmark.h>

namespace
{
using halden::bench::runLoopUntil;

constexpr int numTracks = 12;
constexpr double sampleRate = 48000.0;

double getMinutes()
{
    const auto text = juce::SystemStats::getEnvironmentVariable("HALDEN_BENCH_MINUTES", "60");
    return juce::jmax(1.0, text.getDoubleValue());
}

juce::File writeRecording(const juce::File& file, double minutes)
{
    if (file.existsAsFile())
        return file;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(file.createOutputStream().release(), sampleRate, 2, 24, {}, 0));
    juce::AudioBuffer<float> block(2, 48000);
    juce::Random random(1);
    const auto blocks = (int) (minutes * 60.0);

    for (int b = 0; b < blocks; ++b)
    {
        // Speech-like: loud and quiet seconds alternate.
        const auto level = (b % 3 == 0) ? 0.05f : 0.7f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample(c, i, level * (random.nextFloat() * 2.0f - 1.0f));
        writer->writeFromAudioSampleBuffer(block, 0, block.getNumSamples());
    }

    return file;
}

struct TimelineFixture
{
    TimelineFixture()
        : engine(std::make_unique<engine::PropertyStorage>("HaldenTimelineBench"),
                 std::make_unique<engine::UIBehaviour>(), std::make_unique<engine::EngineBehaviour>())
    {
        folder.getChildFile("Podcast").createDirectory();
        const auto minutes = getMinutes();
        const auto recording =
            writeRecording(juce::File::getSpecialLocation(juce::File::tempDirectory)
                               .getChildFile("halden-timeline-bench-" + juce::String(minutes) + "min.wav"),
                           minutes);
        project = std::make_shared<Orvantis::Project>(folder.getChildFile("Bench.vmq"), engine);
        project->createNewEdit(project->state, false);

        for (int t = 0; t < numTracks; ++t)
        {
            auto* track = engine::getAudioTracks(*project->edit)[t];
            track->hidden = false;
            track->insertWaveClip("Take", recording, {{0.0, minutes * 60.0}, 0.0}, false);
        }

        selection = std::make_unique<engine::SelectionManager>(engine);
        timeline = std::make_unique<Orvantis::EditComponent>(*project->edit, *selection, dialogs);
        timeline->setSize(1920, 1080);
        timeline->getEditViewState().setViewRange(0.0, minutes * 60.0);
        runLoopUntil([this] { return timeline->getClipComponents().size() == numTracks; }, 60.0);
        runLoopUntil([this] { return thumbnailsLoaded(); }, 3600.0);
    }

    ~TimelineFixture()
    {
        timeline.reset();
        selection.reset();
        project.reset();
        folder.deleteRecursively();
    }

    bool thumbnailsLoaded() const
    {
        for (auto* clip : timeline->getClipComponents())
            if (auto* audio = dynamic_cast<Orvantis::AudioClipComponent*>(clip);
                audio == nullptr || !audio->isThumbnailFullyLoaded())
                return false;
        return true;
    }

    double paintMilliseconds()
    {
        juce::Image image(juce::Image::ARGB, 1920, 1080, true);
        juce::Graphics g(image);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        timeline->paintEntireComponent(g, true);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        saveScreenshotOnce(image);
        return elapsed;
    }

    void saveScreenshotOnce(const juce::Image& image)
    {
        const auto path = juce::SystemStats::getEnvironmentVariable("HALDEN_BENCH_SCREENSHOT", {});

        if (screenshotSaved || path.isEmpty())
            return;

        juce::File file(path);
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(image, out);
        screenshotSaved = true;
    }

    bool screenshotSaved = false;

    engine::Engine engine;
    juce::File folder{
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden-timeline", {})};
    Orvantis::JuceDialogService dialogs{std::make_unique<Orvantis::RefusingWebAddressLauncher>()};
    std::shared_ptr<Orvantis::Project> project;
    std::unique_ptr<engine::SelectionManager> selection;
    std::unique_ptr<Orvantis::EditComponent> timeline;
};

TimelineFixture& fixture()
{
    static TimelineFixture instance;
    return instance;
}

void fullRepaint(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        state.SetIterationTime(f.paintMilliseconds() / 1000.0);
}

void zoomAndScroll(benchmark::State& state)
{
    auto& f = fixture();
    auto& slider = f.timeline->getZoomSlider();
    int step = 0;

    for (auto _ : state)
    {
        if (step++ % 2 == 0)
            slider.setValue(slider.getValue() + 1.0, juce::sendNotificationSync);
        else
        {
            auto& view = f.timeline->getEditViewState();
            view.setViewRange(view.viewX1.get() + view.getViewLength() * 0.1,
                              view.viewX2.get() + view.getViewLength() * 0.1);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        state.SetIterationTime(f.paintMilliseconds() / 1000.0);
    }
}

/** The whole hour in view (the slider's step nearest to it), first unchanged, then scrolled. */
void wholeHourInView(benchmark::State& state)
{
    auto& f = fixture();
    auto& slider = f.timeline->getZoomSlider();
    slider.setValue(std::round(std::log(60.0 / (getMinutes() * 60.0)) / std::log(1.1)), juce::sendNotificationSync);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    int step = 0;

    for (auto _ : state)
    {
        if (state.range(0) != 0)
        {
            auto& view = f.timeline->getEditViewState();
            const auto shift = view.getViewLength() * ((step++ % 2 == 0) ? 0.01 : -0.01);
            view.setViewRange(view.viewX1.get() + shift, view.viewX2.get() + shift);
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        }
        state.SetIterationTime(f.paintMilliseconds() / 1000.0);
    }
}

BENCHMARK(fullRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(zoomAndScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(wholeHourInView)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
} // namespace

int main(int argc, char** argv)
{
    return halden::bench::runGuiBenchmarks(argc, argv);
}

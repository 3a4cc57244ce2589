// The timeline of the edit window at 1920x1080 over a project of 12 tracks, each holding one
// clip over a distinct 60-minute mono 48 kHz 24-bit recording of speech-like noise. Once the
// thumbnails are built, each case times frames in which the view has just moved, so that every
// timed paint redraws the 12 waveforms from their thumbnails:
// - scrolling with the whole hour in view, and zooming in step by step from the whole hour to
//   one minute;
// - scrolling and zooming with one minute in view.
// Each case prints the median and 95th percentile of its frames against the aim of a 95th
// percentile under 16 ms (a frame at 60 Hz), and the benchmark exits non-zero when one misses.
// HALDEN_BENCH_MINUTES sets the recordings' length (60 by default); HALDEN_BENCH_SCREENSHOT
// names a PNG file that gets the first timed frame with the whole hour in view. It needs 6.3 GB
// in the temporary folder and removes all it wrote. Run it with a display (xvfb-run).

#include "BenchEdit.h"
#include "BenchStorage.h"
#include "GuiBench.h"
#include "SideBySide.h"

#include "Core/Project_.h"
#include "UI/Common/JuceDialogService.h"
#include "UI/Common/WebAddressLauncher.h"
#include "UI/Timeline/EditComponent.h"

#include <iostream>

namespace
{
using namespace halden::bench;

constexpr int numTracks = 12, width = 1920, height = 1080, framesPerCase = 120;
constexpr double frameAimSeconds = 0.016;

double getMinutes()
{
    const auto text = juce::SystemStats::getEnvironmentVariable("HALDEN_BENCH_MINUTES", "60");
    return juce::jmax(1.0, text.getDoubleValue());
}

struct Timeline
{
    explicit Timeline(const juce::File& folder) : engine(BenchStorage::makeEngine(folder.getChildFile("engine")))
    {
        const auto seconds = getMinutes() * 60.0;
        folder.getChildFile("Show/Podcast").createDirectory();
        std::cout << "Writing " << numTracks << " recordings of " << seconds / 60.0 << " min into "
                  << folder.getFullPathName() << std::endl;

        project = std::make_unique<Orvantis::Project>(folder.getChildFile("Show/Show.vmq"), *engine);
        project->createNewEdit(project->state, false);
        auto tracks = engine::getAudioTracks(*project->edit);

        for (int t = 0; t < numTracks; ++t)
        {
            auto recording = BenchEdit::writeSpeechLikeSource(
                folder.getChildFile("Show/Podcast/take" + juce::String(t + 1) + ".wav"), seconds, t + 1);
            tracks[t]->hidden = false;
            tracks[t]->insertWaveClip("Take " + juce::String(t + 1), recording, {{0.0, seconds}, 0.0}, false);
        }

        selection = std::make_unique<engine::SelectionManager>(*engine);
        component = std::make_unique<Orvantis::EditComponent>(*project->edit, *selection, dialogs);
        component->setSize(width, height);
        runLoopUntil([this] { return allWaveformsLoaded(*component, numTracks); }, 3600.0);
    }

    ~Timeline()
    {
        component.reset();
        selection.reset();
        project.reset();
        engine.reset();
    }

    Orvantis::EditViewState& view() { return component->getEditViewState(); }
    juce::Slider& zoom() { return component->getZoomSlider(); }

    /** Lets the timeline lay itself out for the view, as the message loop does between frames. */
    void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(1); }

    double paintSeconds(bool saveScreenshot)
    {
        juce::Image image(juce::Image::ARGB, width, height, true);
        double seconds;
        {
            juce::Graphics g(image);
            seconds = timeOnce([&] { component->paintEntireComponent(g, true); });
        }

        if (saveScreenshot)
            saveScreenshotIfAsked(image);

        return seconds;
    }

    static void saveScreenshotIfAsked(const juce::Image& image)
    {
        const auto path = juce::SystemStats::getEnvironmentVariable("HALDEN_BENCH_SCREENSHOT", {});

        if (path.isEmpty())
            return;

        juce::File file(path);
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(image, out);
    }

    std::unique_ptr<engine::Engine> engine;
    Orvantis::JuceDialogService dialogs{std::make_unique<Orvantis::RefusingWebAddressLauncher>()};
    std::unique_ptr<Orvantis::Project> project;
    std::unique_ptr<engine::SelectionManager> selection;
    std::unique_ptr<Orvantis::EditComponent> component;
    /** False once a view set from outside did not hold. */
    bool viewsKept = true;
};

/** One case: `start` sets its first view, `step` moves the view before frame n. */
struct Case
{
    juce::String name;
    std::function<void(Timeline&)> start;
    std::function<void(Timeline&, int frame)> step;
};

/** Times the paints of frames whose view differs from the previous one's; false (and says so)
    when the view did not move, so that no frame times an unchanged picture. */
bool timeFrames(Timeline& timeline, const Case& c, Timings& frames, bool saveScreenshot)
{
    c.start(timeline);
    timeline.settle();

    for (int frame = 0; frame < framesPerCase; ++frame)
    {
        const auto before = std::make_pair(timeline.view().viewX1.get(), timeline.view().viewX2.get());
        c.step(timeline, frame);
        timeline.settle();

        if (std::make_pair(timeline.view().viewX1.get(), timeline.view().viewX2.get()) == before)
        {
            std::cout << c.name << ": frame " << frame << " did not move the view" << std::endl;
            return false;
        }

        frames.seconds.push_back(timeline.paintSeconds(saveScreenshot && frame == 0));
    }

    return true;
}

/** The view set to [start, start + length], checked to hold once the timeline has laid out. */
void showRange(Timeline& timeline, double start, double length)
{
    timeline.view().setViewRange(start, start + length);
    timeline.settle();

    if (timeline.view().viewX1.get() != start || timeline.view().getViewLength() != length)
    {
        timeline.viewsKept = false;
        std::cout << "The view did not keep " << start << " .. " << start + length << " s but shows "
                  << timeline.view().viewX1.get() << " .. " << timeline.view().viewX2.get() << " s" << std::endl;
    }
}

/** Scrolls by a hundredth of the view per frame, forth for a while, then back. */
void scroll(Timeline& timeline, int frame)
{
    const auto shift = timeline.view().getViewLength() * ((frame / 30) % 2 == 0 ? 0.01 : -0.01);
    timeline.view().setViewRange(timeline.view().viewX1.get() + shift, timeline.view().viewX2.get() + shift);
}

/** The zoom step nearest to a view of `seconds`. */
double zoomStepFor(double seconds)
{
    return std::round(std::log(60.0 / seconds) / std::log(1.1));
}

std::vector<Case> makeCases()
{
    const auto hour = getMinutes() * 60.0;
    const auto wholeHour = [hour](Timeline& t) { showRange(t, 0.0, hour); };
    const auto oneMinuteInTheMiddle = [hour](Timeline& t) { showRange(t, hour / 2.0, 60.0); };
    const auto zoomSteps = (int) (zoomStepFor(60.0) - zoomStepFor(hour));

    return {{"scrolling with the whole hour in view", wholeHour, scroll},
            {"zooming in from the whole hour to one minute", wholeHour,
             [zoomSteps, wholeHour](Timeline& t, int frame)
             {
                 // From the hour a step at a time to one minute, then the hour again.
                 if ((frame + 1) % (zoomSteps + 1) == 0)
                     wholeHour(t);
                 else
                     t.zoom().setValue(t.zoom().getValue() + 1.0, juce::sendNotificationSync);
             }},
            {"scrolling with one minute in view", oneMinuteInTheMiddle, scroll},
            {"zooming in and out around one minute", oneMinuteInTheMiddle, [](Timeline& t, int frame) {
                 t.zoom().setValue(t.zoom().getValue() + ((frame / 4) % 2 == 0 ? 1.0 : -1.0),
                                   juce::sendNotificationSync);
             }}};
}

bool report(const Case& c, const Timings& frames)
{
    const auto median = frames.median() * 1000.0, p95 = frames.percentile(0.95) * 1000.0;
    std::cout << "  " << c.name << ": median " << juce::String(median, 2) << " ms, 95th percentile "
              << juce::String(p95, 2) << " ms, slowest " << juce::String(frames.slowest() * 1000.0, 2) << " ms ("
              << (int) frames.seconds.size() << " frames); aim: 95th percentile < " << frameAimSeconds * 1000.0 << " ms"
              << std::endl;
    return reportAim(!frames.seconds.empty() && frames.percentile(0.95) < frameAimSeconds,
                     c.name + ": 95th percentile " + juce::String(p95, 2) + " ms against an aim of under " +
                         juce::String(frameAimSeconds * 1000.0) + " ms");
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden-timeline-bench", {});
    bool allMet = true;
    {
        Timeline timeline(folder);
        std::cout << "Repaints of the 1920x1080 timeline of 12 x " << getMinutes()
                  << " min, each after the view moved:" << std::endl;
        bool first = true;

        for (auto& c : makeCases())
        {
            Timings frames;
            auto moved = timeFrames(timeline, c, frames, first);
            allMet = report(c, frames) && moved && allMet;
            first = false;
        }

        allMet = reportAim(timeline.viewsKept, "every view set from outside stays in view") && allMet;
    }

    folder.deleteRecursively();
    std::cout << (allMet ? "All aims met." : "Some aims were MISSED (see above).") << std::endl;
    return allMet ? 0 : 1;
}

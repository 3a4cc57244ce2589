/*
 * Builds and tears down what a test of the wave editor needs: a simulated sound card, a project
 * with one pad to work on, and the editor with its input harness. The constructor prepares the
 * card and the project; a test then adds a sound and calls openEditor, which must come before
 * setView, click or waitForStatus.
 */
#include "UI/Pads/WaveEditorFixture.h"

#include "Support/MessageLoop.h"

namespace halden::test
{

namespace
{
SimulatedDeviceSpec steppedCard()
{
    SimulatedDeviceSpec spec;
    spec.name = "Sim";
    spec.sampleRate = 48000.0;
    // At 48000 Hz, 480 samples make each block 10 ms long.
    spec.blockSize = 480;
    return spec;
}
} // namespace

WaveEditorTest::WaveEditorTest()
    : cardType(SimulatedAudioIODeviceType::install(engine.get().getDeviceManager().deviceManager, {steppedCard()}))
{
    card = cardType.open(engine.get().getDeviceManager().deviceManager, "Sim");
    // GoogleTest does not allow fatal assertions in a constructor, so failures here are recorded
    // and the code runs on.
    EXPECT_NE(card, nullptr);

    auto projects = wavs.getFolder().getChildFile("Projects");
    projects.createDirectory();
    auto made = projectManager.createProject("Show", projects.getFullPathName(), false);
    EXPECT_NE(made, nullptr);
    project = projectManager.openProject(made->file);
    EXPECT_NE(project, nullptr);
    pad = project->padAssign->banks[0]->pads[0];
}

// The harness was built on the editor and goes first. Settling then runs messages the editor left
// behind while the pad and project still exist; these are released last.
WaveEditorTest::~WaveEditorTest()
{
    UiHarness::waitUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });
    ui.reset();
    editor.reset();
    UiHarness::settle();
    pad.reset();
    projectManager.closeCurrentProject();
    project.reset();
}

juce::File WaveEditorTest::addSound(const juce::String& name, const WavSpec& spec) const
{
    auto file = soundPadFolder().getChildFile(name);
    EXPECT_TRUE(TestWavFiles::writeWav(file, spec));
    return file;
}

void WaveEditorTest::openEditor(const juce::String& fileName, Orvantis::WaveEditPane::RenderJobFactory factory)
{
    pad->filename = fileName;
    editor = std::make_unique<Orvantis::WaveEditPane>(pad, engine.get(), projectManager, std::move(factory));
    editor->setSize(WIDTH, HEIGHT);
    ui = std::make_unique<UiHarness>(*editor);
    ASSERT_NE(editor->getEdit(), nullptr);
    ASSERT_TRUE(waitForStatus());
}

void WaveEditorTest::setView(double seconds)
{
    // Each slider step zooms by a factor of 1.1 from 60 s at step 0. For 2.5 s that is log(24) /
    // log(1.1) = 33.3, rounded to 33, which stands for about 2.58 s; the exact range is therefore
    // set afterwards.
    editor->getZoomSlider().setValue(juce::roundToInt(std::log10(60.0 / seconds) / std::log10(1.1)),
                                     juce::sendNotificationSync);
    editor->getViewState()->setViewRange(0.0, seconds);
    UiHarness::settle();
}

bool WaveEditorTest::waitForStatus()
{
    return UiHarness::waitUntil([this] { return !editor->statusUpdatePending; });
}

void WaveEditorTest::click(juce::Button& button)
{
    ui->click(button);
    UiHarness::settle();
}

} // namespace halden::test

#include "Support/WholeApplication.h"

#include "Support/SimulatedAudioIODeviceType.h"
#include "Support/UiHarness.h"

#include "Core/FileUtilities.h"

#include <gtest/gtest.h>

namespace halden::test
{

namespace
{
// Card hand-overs at a fiftieth of their nominal length; answers may take five times the
// product's wait, so a loaded machine loses none.
constexpr double DEVICE_TIME_SCALE = 0.02;
constexpr int DEVICE_ANSWER_TIMEOUT_MS = 500;
} // namespace

Orvantis::MarluneManager::Seams WholeApplication::makeSeams(std::shared_ptr<LoopbackMidiPorts> ports,
                                                            std::shared_ptr<FakeVolumeSource> volumes)
{
    Orvantis::MarluneManager::Seams seams;
    seams.ports = std::move(ports);
    seams.volumes = std::move(volumes);
    seams.timeScale = DEVICE_TIME_SCALE;
    seams.answerTimeoutMs = DEVICE_ANSWER_TIMEOUT_MS;
    return seams;
}

WholeApplication::WholeApplication(Setup setup) : work(juce::String(), juce::TemporaryFile::useHiddenFile)
{
    work.getFile().createDirectory();
    // Each road starts as on a fresh account: no recent projects, an empty projects folder (the
    // test process's home is private, and roads may name their projects alike).
    Orvantis::ProjectManager::getRecentProjectsFile().deleteFile();
    Orvantis::getDefaultProjectsDirectory().deleteRecursively();

    // The helpers (the MP3 encoder) come from the built app folder, as for the program itself.
    core = std::make_unique<Orvantis::ApplicationCore>(
        setup.language, makeSeams(ports, volumes),
        juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("bin/velmor-halden"));
    device = std::make_unique<SimulatedDevice>(*ports, *volumes, core->getMarluneManager().getTiming(),
                                               setup.makeCard(work.getFile()));
    if (setup.plugDevice)
        device->plug();

    openSoundCard();
    showMainWindow();
}

WholeApplication::~WholeApplication()
{
    // Nothing may stay modal for the next test.
    while (auto* modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState(0);
    while (dialogs.getNumPendingBoxes() > 0)
        dialogs.answerPendingBox("OK");

    waitUntilIdle();
    core->releaseOpenProject();
    window = nullptr;
    UiHarness::settle(); // the window's last posts
    device = nullptr;
    core = nullptr;
    work.getFile().deleteRecursively();
}

void WholeApplication::openSoundCard()
{
    SimulatedDeviceSpec card;
    card.clock = SimulatedDeviceSpec::Clock::realTime;
    auto& audio = core->getEngine().getDeviceManager().deviceManager;
    EXPECT_NE(SimulatedAudioIODeviceType::install(audio, {card}).open(audio, card.name), nullptr);
}

void WholeApplication::showMainWindow()
{
    // As the application's start-up shows it, less the check for updates, which goes online.
    window = std::make_unique<Orvantis::MainWindow>(
        HALDEN_APPLICATION_NAME,
        juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
        juce::DocumentWindow::allButtons);
    window->setUsingNativeTitleBar(true);
    auto content = std::make_unique<Orvantis::MainComponent>(*core, dialogs);
    main = content.get();
    window->setMainComponent(main);
    window->setContentOwned(content.release(), true);
    window->setResizable(true, true);
    window->centreWithSize(1280, 800);
    window->setVisible(true);
    window->addToDesktop();
    window->toFront(true);

    EXPECT_TRUE(LiveInput::waitUntil([this] { return window->isShowing() && window->getPeer() != nullptr; }));
    EXPECT_TRUE(input.moveTo(*main, main->getLocalBounds().getCentre())) << "X input does not reach the window";
}

bool WholeApplication::waitForDeviceLink()
{
    return LiveInput::waitUntil([this] { return core->getMarluneManager().getConnectedProductIndex() >= 0; });
}

bool WholeApplication::waitForBox(const juce::String& message, int timeoutMs)
{
    return LiveInput::waitUntil(
        [&]
        {
            for (auto& box : dialogs.getShownBoxes())
                if (box.message == message)
                    return true;
            return false;
        },
        timeoutMs);
}

juce::String WholeApplication::describeShownBoxes() const
{
    juce::StringArray texts;
    for (auto& box : dialogs.getShownBoxes())
        texts.add("\"" + box.message + "\"");
    return "boxes shown: " + texts.joinIntoString(", ");
}

bool WholeApplication::waitUntilIdle(int timeoutMs)
{
    return LiveInput::waitUntil(
        [this]
        {
            return core->getEngine().getBackgroundJobManager().pool.getNumJobs() == 0 &&
                   juce::Component::getCurrentlyModalComponent() == nullptr;
        },
        timeoutMs);
}

} // namespace halden::test

/*
 * Builds the edit window on simulated hardware and takes it down again. The constructor installs
 * three sound cards and opens the six-input one, so the engine has its audio device before a test
 * starts. startWith then links the device, builds the window on top of the link and opens a new
 * project, while the helpers drive the menu and watch the scripted dialogs.
 */
#include "UI/Edit/EditPanelDeviceFixture.h"

namespace halden::test
{

EditPanelDeviceTest::EditPanelDeviceTest()
{
    SimulatedDeviceSpec card;
    card.name = SOUND_CARD_NAME;
    card.inputChannelNames = SimulatedDeviceSpec::makeInputNames(6);
    card.clock = SimulatedDeviceSpec::Clock::realTime;
    auto other = card;
    other.name = OTHER_CARD_NAME;
    other.inputChannelNames = SimulatedDeviceSpec::makeInputNames(2);
    auto playbackOnly = card;
    playbackOnly.name = PLAYBACK_CARD_NAME;
    playbackOnly.inputChannelNames = {};
    auto& audioDevices = engine.get().getDeviceManager().deviceManager;
    soundCards = &SimulatedAudioIODeviceType::install(audioDevices, {card, other, playbackOnly});
    soundCards->open(audioDevices, card.name);
    linkedAudio = &audioDevices;
}

// Takes things down from the outside in: the harness holds the panel, and the panel was built on
// the project manager and the device manager, so each goes before what it uses. The job context
// was made from the device manager and has to end before that is reset.
EditPanelDeviceTest::~EditPanelDeviceTest()
{
    waitForNoModalWindow(10000);
    ui.reset();
    editPanel.reset();
    projectManager.closeCurrentProject();
    jobContext.reset();
    // The manager closes the engine's audio devices: it goes before the engine.
    if (manager != nullptr)
        manager->removeListener(&listener);
    device.reset();
    manager.reset();
}

juce::File EditPanelDeviceTest::getCardParent() const
{
    auto parent = folder.getFile().getChildFile("sim");
    parent.createDirectory();
    return parent;
}

void EditPanelDeviceTest::startWithDefaultCard()
{
    startWith(SimCard::withDefaults(getCardParent()));
}

// Needs the device manager to exist once the device is plugged in, since the job context and the
// panel both dereference it. On return the panel holds an edit, which edit() relies on; a failed
// assertion leaves early without one.
void EditPanelDeviceTest::startWith(const SimCard& card)
{
    start(false, false);
    plugDeviceWith(card);

    jobContext = std::make_unique<Orvantis::DeviceJobContext::Scoped>(
        Orvantis::DeviceJobContext::forServices(*manager, engine.get(), projectManager));

    editPanel = std::make_unique<Orvantis::EditPanel>(engine.get(), projectManager, dialogs, icons, *manager);
    editPanel->setSize(1280, 800);
    ui = std::make_unique<UiHarness>(*editPanel);

    auto projects = folder.getFile().getChildFile("Projects");
    projects.createDirectory();
    auto made = projectManager.createProject("Show", projects.getFullPathName(), false);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(projectManager.openProject(made->file), nullptr);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return editPanel->getEdit() != nullptr; }));
    UiHarness::settle();
}

void EditPanelDeviceTest::chooseFromMenu(const juce::String& commandName)
{
    // A command chosen before closed the panel; its button comes back once the slide has ended.
    ASSERT_TRUE(UiHarness::waitUntil(
        [&] { return panel().getMenuButton().isShowing() && !panel().getSidePanel().isPanelShowing(); }));
    ui->click(panel().getMenuButton());
    // The panel reports itself showing while it still slides in from the left. Its x is negative
    // until it has arrived, and a click on a row before then could miss.
    ASSERT_TRUE(UiHarness::waitUntil(
        [&] { return panel().getSidePanel().isPanelShowing() && panel().getSidePanel().getX() >= 0; }));
    UiHarness::settle();

    auto& burger = panel().getBurgerMenu();
    const auto& rows = burger.getRows();
    // Rows marked as menus are skipped, so one with the same text as the command is not clicked by
    // mistake. Reaching the end of the loop means no row matched.
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].isMenu && rows[i].item.text == commandName)
        {
            auto& list = burger.getListBox();
            ui->click(list, list.getRowPosition(i, true).getCentre());
            return;
        }
    FAIL() << "no row " << commandName;
}

// Matches the whole text, not a part of it, and returns false when the wait runs out, so callers
// have to assert the result.
bool EditPanelDeviceTest::waitForBox(const juce::String& message) const
{
    return UiHarness::waitUntil(
        [&]
        {
            for (auto& box : dialogs.getShownBoxes())
                if (box.message == message)
                    return true;
            return false;
        });
}

} // namespace halden::test

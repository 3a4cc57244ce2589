/*
 * Exercises the pad page as a user would, with clicks, long presses, drops and drags, and compares
 * the result with the pad model, the project's sound folder and the simulated card. Apart from the
 * plain formatting test, each test begins with startWith(), which connects the device and opens a
 * project. The page follows changes through the message loop, so the tests wait for a text, a
 * selection or a file name before they go on. Scripted dialogs stand in for the message boxes, and
 * their list of shown boxes also proves that no question came up.
 */
#include "UI/Pads/PadPageFixture.h"

#include "Support/TestWavFiles.h"
#include "UI/Edit/FileListPanel.h"
#include "UI/Pads/BankPropertyComponent.h"

namespace halden::test
{

namespace
{
// Asks the external soxi tool for one property of a sound file, picked by the option, and returns
// the trimmed output. The result is empty when the tool cannot be started, so the comparison in
// the test then fails.
juce::String runSoxi(const juce::String& option, const juce::File& file)
{
    juce::ChildProcess soxi;

    if (!soxi.start(juce::StringArray{"soxi", option, file.getFullPathName()}))
        return {};

    // Reads until the output ends and only then waits for the process. The other way round, a
    // process blocked on a full pipe would not finish.
    auto output = soxi.readAllProcessOutput().trim();
    soxi.waitForProcessToFinish(10000);
    return output;
}

// Gives the first top-level component of the type, or null. Call-out boxes are looked up this way
// because they sit on the desktop and not inside the page.
template <typename ComponentType> ComponentType* findOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* found = dynamic_cast<ComponentType*>(desktop.getComponent(i)))
            return found;

    return nullptr;
}

// Searches depth first: a child, then all below it, then the next sibling. The parent itself is
// not tested, and null means no match.
juce::Component* findChildOfType(juce::Component& parent, const std::function<bool(juce::Component&)>& matches)
{
    for (auto* child : parent.getChildren())
    {
        if (matches(*child))
            return child;

        if (auto* found = findChildOfType(*child, matches))
            return found;
    }

    return nullptr;
}
} // namespace

TEST_F(PadPageTest, SDLabelFollowsTheDeviceFiguresAndConnection)
{
    startWith(SimCard::withDefaults(getCardParent()));
    device->capacity(32000000000ull);
    device->used(1ull << 30);
    tick();
    // 32000000000 / 1048576 is 30517.58, shown as a total of 30517 without decimals. Less the 1024
    // MB in use, 29493.58 are free, shown as 29493.6.
    EXPECT_TRUE(
        UiHarness::waitUntil([this] { return getPage().getSDInfoLabel().getText() == "SD[29493.6MB/30517MB]"; }))
        << getPage().getSDInfoLabel().getText();

    device->unplug();
    tick();
    tick();
    EXPECT_TRUE(UiHarness::waitUntil([this] { return getPage().getSDInfoLabel().getText() == "SD[--MB/--MB]"; }))
        << "a disconnect resets the label: " << getPage().getSDInfoLabel().getText();

    // Changed while the device is unplugged, so the old figures cannot satisfy the check below:
    // 30517.58 less 2048 is 28469.58, shown as 28469.6.
    device->used(2ull << 30);
    device->plug();
    tick();
    tick();
    EXPECT_TRUE(
        UiHarness::waitUntil([this] { return getPage().getSDInfoLabel().getText() == "SD[28469.6MB/30517MB]"; }))
        << "the figures follow the next report: " << getPage().getSDInfoLabel().getText();
}

TEST(PadPageSDInfo, FreeSizeNeverWrapsBelowZero)
{
    // More in use than the card holds: 1024 less 2048 has to give 0.0, where a plain unsigned
    // subtraction would wrap to a huge number.
    EXPECT_EQ(Orvantis::PadPanel::formatSDInfo(1ull << 30, 2ull << 30), "SD[0.0MB/1024MB]");
    EXPECT_EQ(Orvantis::PadPanel::formatSDInfo(0, 0), "SD[0.0MB/0MB]");
    // Free space keeps one decimal and the total has none: 3 MB less half a megabyte is 2.5.
    EXPECT_EQ(Orvantis::PadPanel::formatSDInfo(3ull << 20, 1ull << 19), "SD[2.5MB/3MB]");
}

TEST_F(PadPageTest, WriteProtectedCardRefusesWritesAndAllowsReading)
{
    // Reads the card once while it is still writable, which also gives the first pad a sound
    // before the protected part begins.
    startWith(SimCard::withPads(getCardParent(), {{1, "one.wav"}}));
    runCardButton(getPage().getSyncFromSDButton());
    EXPECT_EQ(pad(0, 0)->filename.get(), "one.wav");
    EXPECT_TRUE(getSoundPadFolder().getChildFile("one.wav").existsAsFile());

    device->writeProtect(true);
    tick();
    // The manager has to know of the protection before the clicks, or a button would start a real
    // transfer instead of refusing.
    ASSERT_TRUE(runLoopUntil([this] { return manager->isSDWriteProtected(); }));

    // Both of these buttons write to the card, so both have to refuse with the same message and
    // start no job.
    for (auto* button : {&getPage().getSyncToSDButton(), &getPage().getDefaultSoundsButton()})
    {
        ui->click(*button);
        EXPECT_EQ(takeShownMessage(dialogs),
                  "Cannot access SD card. Please check if the SD card is not locked and inserted properly.")
            << button->getButtonText();
        EXPECT_FALSE(getPage().isCardJobRunning()) << button->getButtonText();
    }

    // Compares with the count at this point, so the boxes of the refusals above do not matter.
    const auto boxesBefore = dialogs.getShownBoxes().size();
    runCardButton(getPage().getSyncFromSDButton());
    EXPECT_EQ(dialogs.getShownBoxes().size(), boxesBefore) << "reading a protected card is allowed";
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
    expectNoViolations();
}

TEST_F(PadPageTest, WithoutDeviceEveryCardButtonRefuses)
{
    startWith(SimCard::withDefaults(getCardParent()));
    device->unplug();
    tick();
    tick();
    // A negative index means that no product is connected. The clicks wait for this, because
    // unplugging reaches the manager only through its own updates.
    ASSERT_TRUE(runLoopUntil([this] { return manager->getConnectedProductIndex() < 0; }));

    for (auto* button :
         {&getPage().getSyncToSDButton(), &getPage().getSyncFromSDButton(), &getPage().getDefaultSoundsButton()})
    {
        ui->click(*button);
        EXPECT_EQ(takeShownMessage(dialogs), "Marlune is not connected.");
        EXPECT_FALSE(getPage().isCardJobRunning());
    }
}

TEST_F(PadPageTest, SyncToAndFromSDMovesAllPadsThroughTheCard)
{
    startWith(SimCard::withDefaults(getCardParent()));
    assignAllPads();

    // The way out: all 64 sounds, from "pad 1-1.wav" to "pad 8-8.wav", have to be on the card as
    // files and also be named in its list. Afterwards the device is idle and its card no longer
    // mounted.
    runCardButton(getPage().getSyncToSDButton());
    EXPECT_TRUE(dialogs.getShownBoxes().empty()) << "a success shows nothing";
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
    EXPECT_FALSE(device->isMounted());

    const auto list = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 8; ++p)
        {
            const auto name = juce::String::formatted("pad %d-%d.wav", b + 1, p + 1);
            EXPECT_TRUE(cardFile("SOUNDPAD/" + name).existsAsFile()) << name;
            EXPECT_TRUE(list.contains(name)) << name;
        }

    // Forget everything locally, then bring it back from the card.
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 8; ++p)
            pad(b, p)->filename = juce::String();
    // With the local sounds deleted as well, the file checks further down can only pass if the
    // sounds were copied back from the card.
    for (auto& file : getSoundPadFolder().findChildFiles(juce::File::findFiles, false, "*.wav"))
        file.deleteFile();

    runCardButton(getPage().getSyncFromSDButton());
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
    EXPECT_FALSE(device->isMounted());

    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 8; ++p)
        {
            const auto name = juce::String::formatted("pad %d-%d.wav", b + 1, p + 1);
            EXPECT_EQ(pad(b, p)->filename.get(), name);
            EXPECT_TRUE(getSoundPadFolder().getChildFile(name).existsAsFile()) << name;
        }

    // The button shows the file name without its extension, and it is updated some time after the
    // model, hence the wait.
    EXPECT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadButton(0).getButtonText() == "pad 1-1"; }));
    ASSERT_NE(getPage().getPadPropertyComponent(), nullptr) << "the pane comes back after the transfer";
    EXPECT_EQ(getPage().getPadPropertyComponent()->getFileNameEditor().getText(), "pad 1-1");
    expectNoViolations();
}

// A card with an unreadable list has to end the job like any other: the progress window closes,
// the device returns to idle, and the job's own text appears in a warning.
TEST_F(PadPageTest, FailedSyncFromSDShowsTheJobsText)
{
    startWith(SimCard::brokenList(getCardParent()));
    runCardButton(getPage().getSyncFromSDButton());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !dialogs.getShownBoxes().empty(); }));
    EXPECT_EQ(dialogs.getShownBoxes().back().message, "Invalid file format 'Marlune.ppl'.");
    EXPECT_EQ(dialogs.getShownBoxes().back().icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
}

TEST_F(PadPageTest, DefaultSoundsRefillTheFirstBankAndSelectItsFirstPad)
{
    startWith(SimCard::withDefaults(getCardParent()));
    // Selects another pad first, so that finding pad 0 selected after the transfer proves that the
    // job moved the selection.
    ui->click(getPage().getPadButton(5));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadViewState()->currentPad.get() == 5; }));

    runCardButton(getPage().getDefaultSoundsButton());
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
    EXPECT_EQ(getPage().getPadViewState()->currentPad.get(), 0);

    for (int p = 0; p < 8; ++p)
    {
        // The names come from the job and not from the test, so each is read from the pad and then
        // looked up both in the project and on the card.
        const auto name = pad(0, p)->filename.get();
        EXPECT_TRUE(name.isNotEmpty()) << p;
        EXPECT_TRUE(getSoundPadFolder().getChildFile(name).existsAsFile()) << name;
        EXPECT_TRUE(cardFile("SOUNDPAD/" + name).existsAsFile()) << name;
    }

    EXPECT_TRUE(pad(1, 0)->filename.get().isEmpty()) << "the other banks stay as they were";
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
    EXPECT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadButton(0).getToggleState(); }));
}

TEST_F(PadPageTest, BankAndPadClicksWriteTheSelection)
{
    startWith(SimCard::withDefaults(getCardParent()));
    EXPECT_FALSE(getProject().hasUnsavedChanges()) << "making the view state is no change";

    ui->click(getPage().getPadButton(6));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadViewState()->currentPad.get() == 6; }));
    // The selection belongs to what the project saves, so a click alone counts as an unsaved
    // change.
    EXPECT_TRUE(getProject().hasUnsavedChanges());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadButton(6).getToggleState(); }));

    ui->click(getPage().getBankButton(3));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadViewState()->currentBank.get() == 3; }));
    // Changing the bank puts the pad selection back to the first pad; it was 6 before.
    EXPECT_EQ(getPage().getPadViewState()->currentPad.get(), 0);
    ASSERT_TRUE(UiHarness::waitUntil(
        [this]
        {
            // Fetched anew at each poll, since the pane can be missing for a while or be replaced.
            // The label counts from one: bank 3, pad 0 reads "Bank4-1".
            auto* pane = getPage().getPadPropertyComponent();
            return pane != nullptr && pane->getBankLabel().getText() == "Bank4-1";
        }));

    ui->rightClick(getPage().getPadButton(2), {40, 40});
    EXPECT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadViewState()->currentPad.get() == 2; }))
        << "a right click on a pad is a plain click";
}

TEST_F(PadPageTest, RightClickOnABankOpensItsCallOutWithoutSelecting)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("kick.wav");
    pad(2, 0)->filename = "kick.wav";
    UiHarness::settle(); // the page rebuilds its buttons after every change of the pads

    ui->rightClick(getPage().getBankButton(2), {15, 15});
    ASSERT_TRUE(UiHarness::waitUntil([] { return findOnDesktop<juce::CallOutBox>() != nullptr; }));
    // The click was on bank 2, yet bank 0 stays selected: a right click only opens the call-out.
    EXPECT_EQ(getPage().getPadViewState()->currentBank.get(), 0);

    auto* box = findOnDesktop<juce::CallOutBox>();
    // The list is nested somewhere inside the call-out box, so it is searched by type. The pointer
    // is good only until the box is dismissed.
    auto* list = dynamic_cast<Orvantis::BankPropertyComponent*>(findChildOfType(
        *box, [](juce::Component& c) { return dynamic_cast<Orvantis::BankPropertyComponent*>(&c) != nullptr; }));
    ASSERT_NE(list, nullptr);
    // Lines count from one, so index 0 starts with "1 : " and index 7 with "8 : ". Nothing follows
    // the colon for a pad without a sound.
    EXPECT_EQ(list->getPadLine(0).getText(), "1 : kick.wav") << pad(2, 0)->filename.get();
    EXPECT_EQ(list->getPadLine(7).getText(), "8 : ");

    ui->click(list->getDeleteButton());
    EXPECT_TRUE(UiHarness::waitUntil([this] { return pad(2, 0)->filename.get().isEmpty(); }));
    // The open list has to show the deletion by itself, without being opened again.
    EXPECT_EQ(list->getPadLine(0).getText(), "1 : ");
    box->dismiss();
    ASSERT_TRUE(UiHarness::waitUntil([] { return findOnDesktop<juce::CallOutBox>() == nullptr; }));
}

TEST_F(PadPageTest, LongPressOnABankOpensItsCallOutWithoutAClick)
{
    startWith(SimCard::withDefaults(getCardParent()));
    // The button is held down until the box opens by itself and released only then. The release
    // must not count as a click, so the selected bank stays 0.
    ui->press(getPage().getBankButton(4), {15, 15});
    ASSERT_TRUE(UiHarness::waitUntil([] { return findOnDesktop<juce::CallOutBox>() != nullptr; }));
    ui->release(getPage().getBankButton(4), {15, 15});
    UiHarness::settle();
    EXPECT_EQ(getPage().getPadViewState()->currentBank.get(), 0);
    findOnDesktop<juce::CallOutBox>()->dismiss();
    ASSERT_TRUE(UiHarness::waitUntil([] { return findOnDesktop<juce::CallOutBox>() == nullptr; }));
}

TEST_F(PadPageTest, DroppedFileIsConvertedAndAssigned)
{
    // The source is mono at 44100 Hz, so neither its rate nor its channel count matches the 48000
    // Hz and two channels expected of the copy. A plain copy would fail the checks.
    startWith(SimCard::withDefaults(getCardParent()));
    juce::TemporaryFile sourceHolder(".wav");
    WavSpec spec;
    spec.numChannels = 1;
    spec.sampleRate = 44100.0;
    spec.lengthSeconds = 0.5;
    ASSERT_TRUE(TestWavFiles::writeWav(sourceHolder.getFile(), spec));

    dropFromSystem({sourceHolder.getFile().getFullPathName()}, getPage().getPadButton(3));
    // The pad gets its file name only when the conversion is done, which makes the name the sign
    // to wait for, with a long limit.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return pad(0, 3)->filename.get().isNotEmpty(); }, 30000));
    waitForNoModalWindow();

    const auto converted = getSoundPadFolder().getChildFile(pad(0, 3)->filename.get());
    ASSERT_TRUE(converted.existsAsFile());
    EXPECT_EQ(runSoxi("-r", converted), "48000");
    EXPECT_EQ(runSoxi("-c", converted), "2");
    EXPECT_EQ(runSoxi("-b", converted), "16");
    EXPECT_TRUE(dialogs.getShownBoxes().empty()) << "an empty pad takes the drop without a question";
    EXPECT_TRUE(UiHarness::waitUntil(
        [&] { return getPage().getPadButton(3).getButtonText() == converted.getFileNameWithoutExtension(); }));
}

TEST_F(PadPageTest, DropOntoAPadWithASoundOrEffectAsksFirst)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("old.wav");
    pad(0, 1)->filename = "old.wav";
    // This pad has an effect but no sound, the second reason for the question besides a sound that
    // is already there.
    pad(0, 2)->advanced = PAD_ADVANCED_BLEEP;
    // The source already lies in the project's sound folder, so its own name is taken there and
    // the assigned copy becomes "new sound(2).wav".
    auto source = addProjectSound("new sound.wav", 2, 48000.0);
    // Waits until the effect shows on its button, so that the buttons have caught up with the
    // model before one of them becomes a drop target.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadButton(2).getButtonText() == "Bleep"; }));

    // The answer is queued before the drop, ready for the question that the drop will raise.
    dialogs.answerNextBox("Cancel");
    dropFromSystem({source.getFullPathName()}, getPage().getPadButton(1));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return dialogs.getShownBoxes().size() == 1; }));
    EXPECT_EQ(dialogs.getShownBoxes()[0].message, "Overwrite the current file. Are you sure?");
    // Leaves time for a wrong overwrite to happen; checking at once would pass even if the cancel
    // were ignored.
    UiHarness::settle();
    EXPECT_EQ(pad(0, 1)->filename.get(), "old.wav");

    dialogs.answerNextBox("OK");
    dropFromSystem({source.getFullPathName()}, getPage().getPadButton(2));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return pad(0, 2)->filename.get().isNotEmpty(); }, 30000));
    EXPECT_TRUE(pad(0, 2)->advanced.get().isEmpty()) << "the sound replaces the effect";
    EXPECT_EQ(pad(0, 2)->filename.get(), "new sound(2).wav") << "a taken name gets the next free number";
}

TEST_F(PadPageTest, FileDraggedFromTheBrowserIsAssignedAndReplacesOnlyAfterAsking)
{
    startWith(SimCard::withDefaults(getCardParent()));

    // The browser over the page's right side, in one window, as the edit window holds them.
    ui.reset();
    // Local to this test, while the page belongs to the fixture and lives longer, so the page has
    // to be taken out again before the test ends.
    juce::Component window;
    window.setSize(PAGE_WIDTH + 400, PAGE_HEIGHT);
    Orvantis::FileListPanel browser(projectManager, engine.get(), dialogs);
    window.addAndMakeVisible(*page);
    window.addAndMakeVisible(browser); // it folds out at the window's right
    browser.setExpanded(true);
    ui = std::make_unique<UiHarness>(window);
    // The browser did not exist when startWith() opened the project, so it is opened again with
    // the browser in place. From here on, project points to the result of this second opening.
    project = projectManager.openProject(project->file);
    ASSERT_NE(project, nullptr);
    // The drag works with positions on the screen, so it has to wait until the browser has
    // unfolded to its final place.
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return browser.getBounds() == browser.getTargetBounds(window.getLocalBounds()); }));

    const auto podcast = project->getProjectDirectory().getChildFile("Podcast");
    for (auto name : {"first take.wav", "second take.wav"})
        ASSERT_TRUE(TestWavFiles::writeWav(podcast.getChildFile(name), {}));

    auto& tree = browser.getFileTree();
    // Finds the row by its identifier, scrolls it into view and drags it onto the first pad. A
    // failed ASSERT in here only leaves the lambda, and the wait after the call then fails too.
    auto dragOntoPad = [&](const juce::String& name)
    {
        // The last drag's picture fades out first; no drag starts while one is still on the desktop.
        UiHarness::waitUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); });
        juce::TreeViewItem* row = nullptr;
        // Built anew at each poll, because the tree can still be without a root. The row's
        // identifier is the root's own followed by "/Podcast/" and the file name.
        const auto id = [&]
        {
            return tree.getRootItem() != nullptr ? tree.getRootItem()->getItemIdentifierString() + "/Podcast/" + name
                                                 : juce::String();
        };
        ASSERT_TRUE(UiHarness::waitUntil([&] { return (row = tree.findItemFromIdentifierString(id())) != nullptr; }));
        tree.scrollToKeepItemVisible(row);
        UiHarness::settle();
        auto* viewport = tree.getViewport();
        auto from =
            viewport->getBounds().getPosition() + row->getItemPosition(true).getCentre() - viewport->getViewPosition();
        auto& target = getPage().getPadButton(0);
        // Also in the tree's coordinates, although the pad lies outside the tree, because the drag
        // takes both points relative to the tree.
        auto to = tree.getLocalPoint(&target, target.getLocalBounds().getCentre());
        ui->drag(tree, from, to, 20);
        UiHarness::settle();
    };

    dragOntoPad("first take.wav");
    ASSERT_TRUE(UiHarness::waitUntil([this] { return pad(0, 0)->filename.get() == "first take.wav"; }, 30000));
    waitForNoModalWindow();
    EXPECT_TRUE(dialogs.getShownBoxes().empty()) << "an empty pad takes the file at once";

    // Queued only after the first drag, which was not to ask anything. The count of one below
    // therefore belongs to this second drag.
    dialogs.answerNextBox("OK");
    dragOntoPad("second take.wav");
    ASSERT_TRUE(UiHarness::waitUntil([this] { return pad(0, 0)->filename.get() == "second take.wav"; }, 30000))
        << pad(0, 0)->filename.get() << " after " << dialogs.getShownBoxes().size() << " questions";
    ASSERT_EQ(dialogs.getShownBoxes().size(), 1u) << "replacing a sound asks first";
    EXPECT_EQ(dialogs.getShownBoxes()[0].message, "Overwrite the current file. Are you sure?");
    waitForNoModalWindow();

    UiHarness::waitUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); });
    // The harness refers to the local window and the window still holds the page, so both ties are
    // cut before the window goes out of scope.
    ui.reset();
    window.removeAllChildren();
}

TEST_F(PadPageTest, DestroyedPageHearsNothingMore)
{
    startWith(SimCard::withDefaults(getCardParent()));
    ui.reset();
    page.reset();

    // Stirs both sources that the page was listening to, the device's reports and the project
    // manager. The test passes by getting through this without touching the page that is gone.
    device->used(2ull << 30);
    tick();
    tick();
    projectManager.closeCurrentProject();
    runLoopFor(50);
    SUCCEED() << "no callback reached the destroyed page";
}

TEST_F(PadPageTest, PageWithColouredNamedPads)
{
    startWith(SimCard::withDefaults(getCardParent()));
    assignAllPads();
    // These pads already have a sound from assignAllPads(). The effect takes precedence on the
    // button: pad 7 is expected to read "Effect" and not its file name.
    pad(0, 6)->advanced = PAD_ADVANCED_BLEEP;
    pad(0, 7)->advanced = PAD_ADVANCED_REVERB;
    pad(0, 5)->filename = "a very long pad name that does not fit.wav";
    addProjectSound("a very long pad name that does not fit.wav");
    device->capacity(32000000000ull);
    device->used(1ull << 30);
    tick();
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadButton(7).getButtonText() == "Effect"; }));
    // The free space of 29493.6 MB starts with a 2, while the label without figures starts with
    // "SD[--", so this waits for real figures.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getSDInfoLabel().getText().startsWith("SD[2"); }));
    ui->click(getPage().getPadButton(1));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadButton(1).getToggleState(); }));
    // Takes the pointer off the page so that no button is drawn as hovered. The picture is only
    // saved here, not compared with another.
    ui->moveMouseAway();
    UiHarness::settle();
    UiHarness::saveSnapshot(getPage(), "pad-page");
}

} // namespace halden::test

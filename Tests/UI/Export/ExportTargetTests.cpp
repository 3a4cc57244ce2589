/*
 * Drives the export dialog from a click on Execute to the point where an option and a target URL
 * are handed on, and checks what may stop it on the way. Most tests script the dialogs: an answer
 * is queued first, the click uses it up, and the test then reads the recorded choosers and boxes,
 * the files on disk and the list in executed. The device tests also watch the state of a simulated
 * device, which has to give its card back when a hand-over comes to nothing. The last tests open
 * the dialog in its modal window, the final one with the framework's own file choosers.
 */
#include "ExportDialogFixture.h"

#include "Export/SyncStatus.h"
#include "UI/Export/ExportEditFigures.h"
#include "Support/WholeApplication.h"
#include "Core/Utilities.h"
#include "UI/Common/JuceDialogService.h"
#include "UI/Export/PolyFileSetting.h"
#include "UI/Export/StereoMixMP4Setting.h"
#include "UI/Export/StereoMixSetting.h"

using namespace halden::test;
using Orvantis::ExportOption;

namespace
{

class ExportTargets : public ExportDialogTest
{
protected:
    // The count is the total of boxes shown since the test began, not of new ones. Without an
    // argument this returns the first box, even after later ones have appeared, so a test
    // expecting a second message must pass 2.
    const ScriptedDialogService::ShownBox& waitForBox(size_t count = 1)
    {
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // timeout the at() below throws, which also fails the test.
        EXPECT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownBoxes().size() >= count; }));
        return dialogs.getShownBoxes().at(count - 1);
    }
};

TEST_F(ExportTargets, TheStereoMixChooserOffersTheProjectNameWithTheFormatsExtension)
{
    struct Case
    {
        int formatTab;
        const char* name;
        const char* pattern;
    };
    openDialog();
    // The second pass goes back to tab 0, so a name or pattern left over from the mp3 pass would
    // show up.
    for (auto c : {Case{1, "Show.mp3", "*.mp3"}, Case{0, "Show.wav", "*.wav"}})
    {
        clickFormatTab(c.formatTab);
        // Queued before the click, because the chooser takes its answer when it opens.
        dialogs.cancelNextChooser();
        clickExecute();
        // Once the queued answer is used up, the last recorded chooser is the one from this pass,
        // not the previous one.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getNumPendingChoosers() == 0; }));
        const auto& request = dialogs.getShownChoosers().back();
        EXPECT_EQ(request.title, "Export Stereo Mix");
        EXPECT_EQ(request.mode, Orvantis::FileChooserRequest::Mode::saveFile);
        EXPECT_EQ(request.initialFileOrDirectory, out.getChildFile(c.name));
        EXPECT_EQ(request.patterns, c.pattern);
        EXPECT_TRUE(request.warnAboutOverwriting);
    }
    // Lets outstanding callbacks run first; otherwise the checks that nothing happened could pass
    // too early.
    UiHarness::settle();
    EXPECT_TRUE(executed.empty()) << "a cancelled chooser hands nothing on";
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
}

TEST_F(ExportTargets, AStereoMixTargetMustBeAWritableFile)
{
    openDialog();
    // The folder carries a .wav name, so only a look at the disk can tell that it is no file.
    const auto folder = out.getChildFile("folder.wav");
    folder.createDirectory();
    dialogs.chooseNextFile(folder);
    clickExecute();
    EXPECT_EQ(waitForBox().message, "Target path is not a file.");
    EXPECT_EQ(waitForBox().icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ(waitForBox().title, "");
    // No answer was queued for this box, so it is answered here before Execute is clicked again.
    dialogs.answerPendingBox("OK");

    const auto readOnly = out.getChildFile("locked");
    readOnly.createDirectory();
    // Show.wav does not exist in here, and JUCE answers hasWriteAccess for a missing file from its
    // parent folder. Locking the folder is therefore enough.
    readOnly.setReadOnly(true);
    // Root writes anywhere; the refusal can only be seen as another user.
    if (!readOnly.getChildFile("Show.wav").hasWriteAccess())
    {
        dialogs.chooseNextFile(readOnly.getChildFile("Show.wav"));
        clickExecute();
        EXPECT_EQ(waitForBox(2).message, "Cannot write to the file.");
    }
    readOnly.setReadOnly(false);
    UiHarness::settle();
    EXPECT_TRUE(executed.empty());

    // The accepting counterpart: a file that does not exist yet, in a writable folder, passes both
    // checks and is handed on unchanged.
    const auto handedOn = executeChoosing(out.getChildFile("new.wav"));
    ASSERT_TRUE(handedOn.has_value());
    EXPECT_EQ(handedOn->second, juce::URL(out.getChildFile("new.wav")));
}

TEST_F(ExportTargets, AnEmptyEditIsRefusedBeforeAnyChooser)
{
    // Takes the first clip until none is left instead of walking the list, because each removal
    // changes the list being read.
    for (auto* track : engine::getAudioTracks(*edit))
        while (!track->getClips().isEmpty())
            track->getClips().getFirst()->removeFromParentTrack();
    openDialog();
    clickExecute();
    EXPECT_EQ(waitForBox().message, "There's no data to export");
    // No chooser answer was queued either; the refusal has to come before the user is asked for a
    // target.
    EXPECT_TRUE(dialogs.getShownChoosers().empty());
}

TEST_F(ExportTargets, TheFragmentQuestionListsExistingFilesInOrder)
{
    const auto folder = out.getChildFile("fragments");
    folder.createDirectory();
    // Two files with fragment names, with a gap at 02, and one unrelated file that must be neither
    // listed nor deleted.
    for (auto name : {"Show_01.wav", "Show_03.wav", "Other.wav"})
        folder.getChildFile(name).replaceWithText("old");
    // A folder takes the name of the missing fragment. The file inside it shows later whether the
    // clean-up went by name alone.
    folder.getChildFile("Show_02.wav").createDirectory();
    folder.getChildFile("Show_02.wav").getChildFile("keep.txt").replaceWithText("mine");

    openDialog();
    clickTab(1);
    // Fragments of a few seconds, as the poly-file job can be told to write them.
    dialog->getTargetSelector().setBytesPerFragment(1024 * 1024);
    // Cancel has to come first: it leaves the files in place, so the second pass meets the same
    // question. After OK they are gone.
    for (auto answer : {"Cancel", "OK"})
    {
        dialogs.chooseNextFile(folder);
        dialogs.answerNextBox(answer);
        // Boxes add up over both passes, so the wait looks for one more than before; a fixed count
        // of 1 would already hold in the second pass.
        const auto boxesBefore = dialogs.getShownBoxes().size();
        clickExecute();
        ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownBoxes().size() > boxesBefore; }));
        UiHarness::settle();
        EXPECT_EQ(dialogs.getShownChoosers().back().mode, Orvantis::FileChooserRequest::Mode::chooseFolder);
        // The message names 01 and 03 in that order, each on its own indented line, and leaves out
        // both the Show_02.wav folder and Other.wav.
        const auto& box = dialogs.getShownBoxes().back();
        EXPECT_EQ(box.icon, juce::MessageBoxIconType::QuestionIcon);
        EXPECT_EQ(box.message, "Are you sure you want to overwrite or delete these files?\n  " +
                                   folder.getChildFile("Show_01.wav").getFullPathName() + "\n  " +
                                   folder.getChildFile("Show_03.wav").getFullPathName() + "\n");
        EXPECT_EQ(box.buttons, juce::StringArray({"OK", "Cancel"}));
    }
    ASSERT_EQ(executed.size(), 1u) << "Cancel hands nothing on";
    // The user picks a folder, but what is handed on is a file URL inside it with the plain
    // project name and no fragment number.
    EXPECT_EQ(executed[0].second, juce::URL(folder.getChildFile("Show.wav")));
    // Agreeing to the question deletes the old fragments before any export writes, so none can
    // remain from a longer earlier run.
    EXPECT_FALSE(folder.getChildFile("Show_01.wav").exists());
    EXPECT_FALSE(folder.getChildFile("Show_03.wav").exists());
    EXPECT_TRUE(folder.getChildFile("Show_02.wav").getChildFile("keep.txt").existsAsFile())
        << "a folder of a fragment's name is no fragment";
    EXPECT_TRUE(folder.getChildFile("Other.wav").existsAsFile());
}

TEST_F(ExportTargets, WavFilesAreCheckedForWritingBeforeTheOverwriteQuestion)
{
    openDialog();
    clickTab(2);
    // The expected paths come from the program's own function, so the test does not repeat its
    // naming rule. Only the first file is created: it triggers the question, while the second
    // stays missing for the write check below.
    const auto paths = Orvantis::getWavFilesExportPaths(*edit, juce::URL(out.getFolder()));
    ASSERT_EQ(paths.size(), 2);
    paths[0].getLocalFile().replaceWithText("old");

    dialogs.answerNextBox("Cancel");
    dialogs.chooseNextFile(out.getFolder());
    clickExecute();
    const auto& question = waitForBox();
    EXPECT_EQ(question.message,
              "Are you sure you want to overwrite these files?\n  " + paths[0].getLocalFile().getFullPathName() + "\n");
    UiHarness::settle();
    EXPECT_TRUE(executed.empty());

    // The file is still there after Cancel, so the question comes up again and its answer must be
    // queued before the folder is chosen.
    dialogs.answerNextBox("OK");
    const auto handedOn = executeChoosing(out.getFolder());
    ASSERT_TRUE(handedOn.has_value());
    EXPECT_EQ(handedOn->second, juce::URL(out.getFolder()));
    // Unlike the poly-file fragments, existing WAV files are left in place at this stage.
    EXPECT_TRUE(paths[0].getLocalFile().existsAsFile()) << "the export overwrites it";

    // The second path does not exist, so its write access follows the folder's, which the next
    // line tests; a user who can write anywhere skips the check.
    out.getFolder().setReadOnly(true);
    if (!paths[1].getLocalFile().hasWriteAccess())
    {
        dialogs.chooseNextFile(out.getFolder());
        clickExecute();
        // Box 3 follows the two overwrite questions. The first file still exists, so if the
        // question were asked before the write check, box 3 would be that question instead.
        EXPECT_TRUE(waitForBox(3).message.startsWith("Cannot write to the path:\n"));
    }
    out.getFolder().setReadOnly(false);
}

TEST_F(ExportTargets, TheCardNeedsTheModelOfThePolyFormat)
{
    // The connected model differs from the format chosen below, so a device is present but not the
    // one the file is meant for.
    connectDevice(SimulatedDevice::Model::Marlune2);
    openDialog();
    clickTab(1);
    auto& poly = pane<Orvantis::PolyFileSetting>(1);
    ui->click(poly.noButton);
    chooseItem(poly.formatBox, "Marlune4");
    auto option = dialog->getOption();
    // Only this copy of the option is changed. It goes straight to selectFileOrDirectoryPath,
    // without Execute, so the test supplies its own callback to fill executed.
    option.playbackOnDevice = true;
    dialog->selectFileOrDirectoryPath(option,
                                      [&](const ExportOption& o, const juce::URL& u) { executed.emplace_back(o, u); });
    EXPECT_EQ(waitForBox().message, "Marlune 4 is not connected.");
    EXPECT_FALSE(dialog->getTargetSelector().isHandingOverCard());
}

TEST_F(ExportTargets, WithoutADeviceTheCardIsRefused)
{
    openDialog();
    auto option = dialog->getOption();
    // Setting the type on the copy stands in for a click on the poly-file tab. With no device at
    // all the message names no model, unlike the one for a mismatch.
    option.exportType = ExportOption::polyFile;
    option.playbackOnDevice = true;
    dialog->selectFileOrDirectoryPath(option,
                                      [&](const ExportOption& o, const juce::URL& u) { executed.emplace_back(o, u); });
    EXPECT_EQ(waitForBox().message, "Marlune is not connected.");
}

TEST_F(ExportTargets, AWriteProtectedCardIsRefusedBeforeItIsAskedFor)
{
    // The link is built step by step here because the write protection has to be set between
    // starting the device and connecting to it.
    link = std::make_unique<DeviceLinkAccess>();
    link->start(true, true, SimulatedDevice::Model::Marlune4);
    link->device->writeProtect(true);
    link->connect();
    // The manager learns of the protection only through the link, so clicking before it reports
    // this would test an unprotected card.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return link->manager->isSDWriteProtected(); }, 30000));
    openDialog();
    clickTab(1);
    // Taken before the click, so that requests sent while connecting do not count; the comparison
    // below then shows that Execute added none.
    const auto requestsBefore = link->device->countRequests(SimulatedDevice::Kind::StateSet);
    clickExecute();
    EXPECT_EQ(waitForBox().message,
              "Cannot access SD card. Please check if the SD card is not locked and inserted properly.");
    EXPECT_EQ(waitForBox().icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_FALSE(dialog->getTargetSelector().isHandingOverCard());
    EXPECT_EQ(link->device->countRequests(SimulatedDevice::Kind::StateSet), requestsBefore)
        << "the card is never asked for";
    EXPECT_TRUE(executed.empty());
}

TEST_F(ExportTargets, AFailedHandOverGivesTheCardBackAndHandsNothingOn)
{
    connectDevice(SimulatedDevice::Model::Marlune4);
    // The device never arrives at the state the hand-over waits for, so the request for the card
    // is made but cannot succeed.
    link->device->neverReach(Orvantis::SD_STATUS_APP_WRITE);
    openDialog();
    clickTab(1);
    clickExecute();
    EXPECT_EQ(waitForBox().message, "Cannot write to the file.");
    // The box can appear while the card is still on its way back, so the state is read only after
    // the hand-over has ended.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !dialog->getTargetSelector().isHandingOverCard(); }, 30000));
    EXPECT_TRUE(executed.empty());
    EXPECT_EQ(link->device->getState(), Orvantis::SD_STATUS_IDLE);
    // A lower bound, since only the request and the return are required and repeated requests are
    // allowed.
    EXPECT_GE(link->device->countRequests(SimulatedDevice::Kind::StateSet), 2)
        << "asked for the card, then gave it back";
}

TEST_F(ExportTargets, AHandOverWhoseDialogHasGoneGivesTheCardBack)
{
    connectDevice(SimulatedDevice::Model::Marlune4);
    openDialog();
    clickTab(1);
    clickExecute();
    // The hand-over must still be running when the dialog closes; otherwise the case under test
    // would not arise.
    ASSERT_TRUE(dialog->getTargetSelector().isHandingOverCard());
    closeDialog();
    // Waiting for the write state first matters: an idle reading could otherwise date from before
    // the device acted on the request, and the next check would prove nothing.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return link->device->getState() == Orvantis::SD_STATUS_APP_WRITE; }, 30000));
    EXPECT_TRUE(UiHarness::waitUntil([&] { return link->device->getState() == Orvantis::SD_STATUS_IDLE; }, 30000))
        << "nobody will export onto it";
    EXPECT_TRUE(executed.empty());
}

} // namespace

namespace
{

TEST_F(ExportTargets, ASuccessfulExecuteInTheModalWindowHandsOnOnceAndClosesIt)
{
    services.reset(new Orvantis::ExportDialogServices{dialogs, *settings, nullptr, clock, out.getFolder()});
    int calls = 0;
    // showModal returns while the window is still open, so the test goes on to find and click it.
    // The callback refers to the local calls, which must outlive the window.
    Orvantis::TabbedExportDialogComponent::showModal(*edit, *services,
                                                     [&](const ExportOption&, const juce::URL&) { ++calls; });
    auto* window = dynamic_cast<juce::DialogWindow*>(juce::Component::getCurrentlyModalComponent());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Export");
    // Becomes null when the window is deleted, so closing can be detected without touching a dead
    // component.
    juce::Component::SafePointer<juce::Component> shown(window);
    Orvantis::TabbedExportDialogComponent* exportDialog = nullptr;
    // A std::function rather than auto, because the lambda calls itself and needs a name to do so.
    std::function<void(juce::Component&)> find = [&](juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* found = dynamic_cast<Orvantis::TabbedExportDialogComponent*>(child))
                exportDialog = found;
            find(*child);
        }
    };
    find(*window);
    ASSERT_NE(exportDialog, nullptr);
    UiHarness::saveSnapshot(*window, "modal-window");

    // Clicks go to the target's own window; the harness's window only anchors it.
    juce::Component anchor;
    UiHarness harness(anchor);
    dialogs.chooseNextFile(out.getChildFile("Show.wav"));
    harness.click(exportDialog->getCommonControls().executeButton);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return shown == nullptr; })) << "the window closes";
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace
{

/** The export dialog in its modal window, as the edit window opens it, with the program's own
    dialog service: the framework's choosers open over it and take the user's keys and clicks. */
class ExportRealChoosers : public ExportTargets
{
protected:
    // A failed ASSERT leaves only this function, but gtest then skips the test body, so tests may
    // use window and exportDialog without checking them.
    void SetUp() override
    {
        services.reset(new Orvantis::ExportDialogServices{realDialogs, *settings, nullptr, clock, out.getFolder()});
        Orvantis::TabbedExportDialogComponent::showModal(*edit, *services,
                                                         [](const ExportOption&, const juce::URL&) {});
        window = dynamic_cast<juce::DialogWindow*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(window, nullptr);
        exportDialog = WholeApplication::findIn<Orvantis::TabbedExportDialogComponent>(*window);
        ASSERT_NE(exportDialog, nullptr);
        UiHarness::settle();
    }

    void TearDown() override
    {
        // A chooser may still be open above the dialog. Each pass ends the topmost modal
        // component, and the loop runs until none is left.
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState(0);
        // Lets the closed windows be cleaned up while the dialog service and the other members
        // still exist.
        UiHarness::settle();
    }

    /** Waits for a chooser over the dialog; null when none opened. */
    juce::FileChooserDialogBox* waitForChooser()
    {
        juce::FileChooserDialogBox* box = nullptr;
        EXPECT_TRUE(UiHarness::waitUntil(
            [&]
            {
                // Looked up again on every poll, because the chooser may not exist yet. It counts
                // only when it is visible and modal, as before that it would not receive the
                // test's keys and clicks.
                box = WholeApplication::findIn<juce::FileChooserDialogBox>(*window);
                return box != nullptr && box->isShowing() && box->isCurrentlyModal();
            }))
            << "no chooser";
        UiHarness::settle();
        return box;
    }

    Orvantis::JuceDialogService realDialogs{std::make_unique<Orvantis::RefusingWebAddressLauncher>()};
    juce::Component anchor; // clicks go to the target's own window; the harness's only anchors it
    // Declared after anchor, which it is built on: members are created in this order and destroyed
    // in reverse.
    UiHarness harness{anchor};
    // Set in SetUp and not owned here; both pointers are valid only while the modal window is
    // open.
    juce::DialogWindow* window = nullptr;
    Orvantis::TabbedExportDialogComponent* exportDialog = nullptr;
};

TEST_F(ExportRealChoosers, ThePictureChooserOpensLikeTheSaveChooserAndTakesATypedPath)
{
    // A platform chooser would not be a component inside the window, so waitForChooser could never
    // find it.
    ASSERT_FALSE(juce::FileChooser::isPlatformDialogAvailable()) << "a chooser program would show its own window";
    harness.click(exportDialog->getCommonControls().executeButton);
    auto* save = waitForChooser();
    ASSERT_NE(save, nullptr);
    // Copied now, because this chooser is gone by the time the picture chooser is compared with
    // it.
    const auto saveBounds = save->getScreenBounds();
    UiHarness::saveSnapshot(*window, "save-chooser");
    harness.click(*Orvantis::findButtonWithText(*save, "Cancel"));
    // Without this wait, the next waitForChooser could return the save chooser that is just
    // closing.
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return WholeApplication::findIn<juce::FileChooserDialogBox>(*window) == nullptr; }));

    auto& stereoMix = dynamic_cast<Orvantis::StereoMixSetting&>(exportDialog->getPane(0));
    harness.click(*stereoMix.formatTabBar.impl->getTabButton(2));
    auto& mp4 = dynamic_cast<Orvantis::StereoMixMP4Setting&>(stereoMix.getFormatPane(2));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return mp4.imagePicker.isShowing(); }));
    harness.click(mp4.imagePicker);
    auto* picture = waitForChooser();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getScreenBounds(), saveBounds) << "the size and place of the save chooser";
    EXPECT_GE(picture->getWidth(), 500);
    EXPECT_GE(picture->getHeight(), 400);
    EXPECT_TRUE(window->getScreenBounds().contains(picture->getScreenBounds()));
    // Allows two pixels, since centring an odd width in an even one has to round.
    EXPECT_NEAR(picture->getScreenBounds().getCentreX(), exportDialog->getScreenBounds().getCentreX(), 2);

    const auto file = out.getChildFile("cover.png");
    ASSERT_TRUE(writePicture(file, 320, 180, juce::Colours::teal));
    auto* fileName = WholeApplication::findIn<juce::TextEditor>(*picture);
    ASSERT_NE(fileName, nullptr);
    harness.click(*fileName);
    ASSERT_TRUE(fileName->hasKeyboardFocus(true)) << "the chooser takes the keys";
    harness.typeText(file.getFullPathName());
    harness.pressKey(juce::KeyPress(juce::KeyPress::returnKey));
    UiHarness::saveSnapshot(*window, "picture-chooser");
    auto* browser = WholeApplication::findIn<juce::FileBrowserComponent>(*picture);
    ASSERT_NE(browser, nullptr);
    // The button's label is asked of the browser, so the test does not depend on its wording.
    harness.click(*Orvantis::findButtonWithText(*picture, browser->getActionVerb()));

    ASSERT_TRUE(UiHarness::waitUntil([&] { return exportDialog->getOption().pictureUrl == juce::URL(file); }))
        << "the typed picture is the MP4's";
    EXPECT_EQ(WholeApplication::findIn<juce::FileChooserDialogBox>(*window), nullptr) << "the chooser closed";
    // The picture is a single colour, so its centre pixel is teal however the picker scales it.
    const auto shown = UiHarness::snapshot(mp4.imagePicker);
    EXPECT_EQ(shown.getPixelAt(shown.getWidth() / 2, shown.getHeight() / 2), juce::Colours::teal)
        << "the picker shows the picture";
    UiHarness::saveSnapshot(*window, "picture-chosen");
}

} // namespace

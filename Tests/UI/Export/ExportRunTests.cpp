/*
 * Runs real exports from the dialog and checks the files, the messages and the state left behind.
 * The usual path is to choose options, queue the chooser's answer, click Execute, and wait until
 * the handler reports the end and its last message. Some tests call the handler directly to reach
 * cases the dialog would not produce. Solo and mute, the undo history and a linked device's card
 * must return to their earlier state whether the export succeeds, fails or is cancelled. Waits run
 * the message loop, because progress and completion arrive through it.
 */
#include "ExportDialogFixture.h"

#include "Export/SyncStatus.h"
#include "Support/CaseNames.h"
#include "Support/ExportProbe.h"
#include "Support/PoolBlocker.h"
#include "UI/Export/ExportEditFigures.h"
#include "UI/Export/PolyFileSetting.h"
#include "UI/Export/StereoMixMP3Setting.h"
#include "UI/Export/StereoMixMP4Setting.h"

using namespace halden::test;
using Orvantis::ExportOption;

namespace
{

class ExportFromTheDialog : public ExportDialogTest
{
protected:
    /** Executes with the next chooser answered by `chosen` and waits for the export's outcome. */
    juce::String exportTo(const juce::File& chosen)
    {
        // Queued before the click, so the answer is ready when the chooser is asked for.
        dialogs.chooseNextFile(chosen);
        clickExecute();
        EXPECT_TRUE(UiHarness::waitUntil([&] { return !executed.empty(); })) << "nothing was handed on";
        return waitForExportEnd();
    }

    juce::File writePicture()
    {
        const auto file = out.getChildFile("cover.png");
        juce::Image picture(juce::Image::RGB, 320, 180, true);
        juce::Graphics(picture).fillAll(juce::Colours::teal);
        // The stream is closed when the function returns, so the picture is complete on disk
        // before a caller uses it.
        juce::FileOutputStream stream(file);
        juce::PNGImageFormat().writeImageToStream(picture, stream);
        return file;
    }
};

TEST_F(ExportFromTheDialog, TheWavEstimateMatchesTheFileWritten)
{
    openDialog(true);
    // Both figures are taken before the export, as the user would see them. The text comes from
    // the label and the number from the function, and each is compared with the finished file.
    const auto estimateText = dialog->getCommonControls().sizeLabel.getText();
    const auto estimate = Orvantis::calculateEstimatedFileSize(*edit, dialog->getOption());
    const auto target = out.getChildFile("Show.wav");
    EXPECT_EQ(exportTo(target), "Complete");
    ASSERT_TRUE(target.existsAsFile());
    EXPECT_NEAR((double) target.getSize(), (double) estimate, 1024.0) << "the estimate leaves out only the header";
    EXPECT_EQ(Orvantis::CommonControlComponent::formatEstimatedSize(target.getSize()), estimateText);
}

TEST_F(ExportFromTheDialog, ThePolyFileEstimateMatchesTheFileWritten)
{
    openDialog(true);
    clickTab(1);
    const auto estimate = Orvantis::calculateEstimatedFileSize(*edit, dialog->getOption());
    const auto target = out.getChildFile("Show.wav");
    EXPECT_EQ(exportTo(target), "Complete");
    // Looked up by pattern, since the written name need not be exactly the chosen one and a long
    // edit could be split into several files.
    const auto written = out.getFolder().findChildFiles(juce::File::findFiles, false, "Show*.wav");
    ASSERT_EQ(written.size(), 1) << "a short edit fits one file";
    // The allowance is 65536 bytes, wider than for the plain WAV, to leave room for the cue
    // points.
    EXPECT_NEAR((double) written[0].getSize(), (double) estimate, 64.0 * 1024.0) << "headers and cue points only";
}

TEST_F(ExportFromTheDialog, ANormalisedMp3MeetsItsLoudnessTarget)
{
    openDialog(true);
    clickFormatTab(1);
    auto& mp3 = dynamic_cast<Orvantis::StereoMixMP3Setting&>(formatPane(1));
    chooseItem(mp3.bitRateBox, "192kbps");
    auto& slider = mp3.loudnessSetting.levelSlider;
    // Sent synchronously, so the option already holds the new target on the next line.
    slider.setValue(70.0, juce::sendNotificationSync); // -18.0 LUFS, as typed into its box
    ASSERT_EQ(dialog->getOption().loudnessTarget, -18.0);

    const auto target = out.getChildFile("Show.mp3");
    EXPECT_EQ(exportTo(target), "Complete");
    const auto probe = probeMedia(target);
    const auto audio = getStreams(probe, "audio");
    ASSERT_EQ(audio.size(), 1);
    EXPECT_EQ(audio[0]["codec_name"].toString(), "mp3");
    // Accepts 184000 to 200000 bits per second, as a measured rate need not match the nominal one
    // exactly.
    EXPECT_NEAR(audio[0]["bit_rate"].toString().getDoubleValue(), 192000.0, 8000.0);
    // Measured on the finished file, so normalisation and encoding are both covered. Anything from
    // -19 to -17 LUFS passes.
    EXPECT_NEAR(measureIntegratedLoudness(target), -18.0, 1.0);
}

TEST_F(ExportFromTheDialog, AnMp4CarriesThePictureAndTheNormalisedSound)
{
    openDialog(true);
    clickFormatTab(2);
    auto& mp4 = dynamic_cast<Orvantis::StereoMixMP4Setting&>(formatPane(2));
    chooseItem(mp4.videoSizeBox, "480p");

    // The first try has no picture. It has to be refused with a message before a target is even
    // asked for.
    clickExecute();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownBoxes().size() == 1; }));
    EXPECT_EQ(dialogs.getShownBoxes()[0].message, "Image file is not found.");
    EXPECT_TRUE(dialogs.getShownChoosers().empty());
    // The box is still pending and must be answered before the dialog can be used again.
    dialogs.answerPendingBox("OK");

    const auto picture = writePicture();
    // Drops the file onto the picker the way the desktop would, at a point inside it.
    mp4.imagePicker.filesDropped({picture.getFullPathName()}, 5, 5);
    EXPECT_EQ(dialog->getOption().pictureUrl, juce::URL(picture));
    UiHarness::saveSnapshot(*dialog, "mp4-with-picture");

    const auto target = out.getChildFile("Show.mp4");
    EXPECT_EQ(exportTo(target), "Complete");
    const auto probe = probeMedia(target);
    const auto video = getStreams(probe, "video");
    ASSERT_EQ(video.size(), 1);
    // The frame size follows the chosen 480p, not the 320 by 180 picture.
    EXPECT_EQ((int) video[0]["width"], 720);
    EXPECT_EQ((int) video[0]["height"], 480);
    ASSERT_EQ(getStreams(probe, "audio").size(), 1);
    // The level was left alone, so the default of -15 LUFS is the target.
    EXPECT_NEAR(measureIntegratedLoudness(target), -15.0, 1.0);
}

TEST_F(ExportFromTheDialog, APolyFileGoesOntoTheDevicesCardAndTheCardIsIdleAfterwards)
{
    connectDevice(SimulatedDevice::Model::Marlune4);
    // The export's target lies in this folder of the simulated card, so it is made before the
    // dialog opens.
    link->device->getCardFolder().getChildFile("PODCAST").createDirectory();
    openDialog(true);
    clickTab(1);
    ASSERT_TRUE(pane<Orvantis::PolyFileSetting>(1).yesButton.getToggleState());

    clickExecute();
    // The card has to be handed over to the computer before the option is passed on, hence the
    // longer limit of 30 seconds.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !executed.empty(); }, 30000)) << "the card was not handed over";
    EXPECT_TRUE(dialogs.getShownChoosers().empty()) << "no chooser for the card";
    EXPECT_EQ(executed[0].second.getFileName(), "Show.wav");
    EXPECT_EQ(executed[0].second.getParentURL().getFileName(), "PODCAST");
    EXPECT_EQ(waitForExportEnd(), "Complete");

    // The card is given back on a pool thread and may still be busy after the message was shown,
    // so its state is polled.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return link->device->getState() == Orvantis::SD_STATUS_IDLE; }, 30000));
    const auto written =
        link->device->getCardFolder().getChildFile("PODCAST").findChildFiles(juce::File::findFiles, false, "*.wav");
    EXPECT_EQ(written.size(), 1) << "one fragment of a short edit";
}

TEST_F(ExportFromTheDialog, SoloAndMuteAreClearedWhileExportingAndComeBackWithoutAnUndoStep)
{
    audioTrack(0).setSolo(true);
    audioTrack(4).setMute(true);
    // Taken after the test's own solo and mute changes, so a difference at the end can only come
    // from the export.
    const auto undoSteps = edit->getUndoManager().getNumberOfUnitsTakenUpByStoredCommands();
    const auto canUndo = edit->getUndoManager().canUndo();
    openDialog(true);
    dialogs.chooseNextFile(out.getChildFile("Show.wav"));
    clickExecute();
    // The flags are checked while the export runs, since that is the only time they are cleared.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return handler->isExportRunning(); }));
    EXPECT_FALSE(audioTrack(0).isSolo(false));
    EXPECT_FALSE(audioTrack(4).isMuted(false));
    EXPECT_EQ(waitForExportEnd(), "Complete");
    UiHarness::settle();
    EXPECT_TRUE(audioTrack(0).isSolo(false));
    EXPECT_TRUE(audioTrack(4).isMuted(false));
    // Restoring the flags must not be something the user can undo, so both the size of the history
    // and the ability to undo have to stay the same.
    EXPECT_EQ(edit->getUndoManager().getNumberOfUnitsTakenUpByStoredCommands(), undoSteps);
    EXPECT_EQ(edit->getUndoManager().canUndo(), canUndo);
    EXPECT_FALSE(edit->isUndoRecordingSuspended());
}

/** Tracks muted and soloed before an export; the file holds the edit as if none were. */
struct SoloMuteCase
{
    const char* name;
    std::vector<int> muted, soloed;
};

// GoogleTest calls this to describe the parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const SoloMuteCase& soloMuteCase, std::ostream* os)
{
    *os << soloMuteCase.name;
}

// Tracks 0, 1 and 4 are the ones this fixture puts clips on, so the last row mutes everything that
// sounds.
const SoloMuteCase soloMuteCases[] = {
    {"first track muted, second soloed", {0}, {1}},
    {"one track muted and nothing else", {0}, {}},
    {"the stereo track soloed", {}, {4}},
    {"every track with a clip muted", {0, 1, 4}, {}},
};

class ExportOfSoloAndMute : public ExportFromTheDialog, public testing::WithParamInterface<SoloMuteCase>
{
protected:
    ExportOfSoloAndMute()
    {
        // A tone of its own on a second microphone, so a missing track shows in the sum.
        WavSpec spec;
        spec.frequencyHz = 1000.0f;
        addClip(1, "mic2", 0.5, 3.0, spec);
    }

    // Opens and closes a dialog for each export, so the second starts from the same defaults as
    // the first. The name keeps the two files apart.
    juce::AudioBuffer<float> exportWav(const juce::String& name)
    {
        openDialog(true);
        const auto target = out.getChildFile(name + ".wav");
        EXPECT_EQ(exportTo(target), "Complete");
        closeDialog();
        return readAudioFile(target);
    }
};

TEST_P(ExportOfSoloAndMute, TheFileHoldsEveryTrackAndTheTracksComeBack)
{
    // Has to be exported before any flag is set, as it is what the second file is measured
    // against.
    const auto reference = exportWav("neither");
    ASSERT_GT(reference.getNumSamples(), 0);
    // Two silent files would match as well, so the reference has to contain sound for the
    // comparison to mean anything.
    ASSERT_GT(reference.getRMSLevel(0, 0, reference.getNumSamples()), 0.01f) << "the edit sounds";

    for (auto index : GetParam().muted)
        audioTrack(index).setMute(true);
    for (auto index : GetParam().soloed)
        audioTrack(index).setSolo(true);
    const auto exported = exportWav("muted and soloed");

    ASSERT_EQ(exported.getNumChannels(), reference.getNumChannels());
    ASSERT_EQ(exported.getNumSamples(), reference.getNumSamples());
    for (int channel = 0; channel < reference.getNumChannels(); ++channel)
    {
        // Keeps the worst sample, so a broken channel gives one failure and not thousands. The
        // limit of 0.0001 is about three steps of a 16-bit file, one step being 1/32768 or roughly
        // 0.00003.
        float largestDifference = 0.0f;
        for (int i = 0; i < reference.getNumSamples(); ++i)
            largestDifference = juce::jmax(largestDifference,
                                           std::abs(exported.getSample(channel, i) - reference.getSample(channel, i)));
        EXPECT_LT(largestDifference, 1.0e-4f) << "channel " << channel << " differs from the edit with neither";
    }

    UiHarness::settle();
    // Goes through all twelve tracks, so a flag set on the wrong track is found too. In the first
    // case only track 0 may be muted and only track 1 soloed.
    for (int index = 0; index < 12; ++index)
    {
        const auto& cases = GetParam();
        EXPECT_EQ(audioTrack(index).isMuted(false),
                  std::find(cases.muted.begin(), cases.muted.end(), index) != cases.muted.end())
            << index;
        EXPECT_EQ(audioTrack(index).isSolo(false),
                  std::find(cases.soloed.begin(), cases.soloed.end(), index) != cases.soloed.end())
            << index;
    }
}

// The case names contain spaces, which GoogleTest does not accept in a test name, so they go
// through caseName first.
INSTANTIATE_TEST_SUITE_P(States, ExportOfSoloAndMute, ::testing::ValuesIn(soloMuteCases),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(ExportFromTheDialog, CancellingTheProgressShowsNothingAndRestoresTheTracks)
{
    audioTrack(0).setSolo(true);
    openDialog(true);
    dialogs.chooseNextFile(out.getChildFile("Show.mp3"));
    clickFormatTab(1);

    // Every pool thread busy, so the export waits in the queue until it has been cancelled,
    // however fast the machine is.
    PoolBlocker blocker(testEngine.get().getBackgroundJobManager().pool);

    clickExecute();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return handler->getProgressDialog() != nullptr; }));
    auto* progress = handler->getProgressDialog();
    // The dialog exists before it becomes modal, as that is done by a posted call. Clicking
    // earlier would reach it before it is ready.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return progress->isCurrentlyModal(); }));
    UiHarness::saveSnapshot(*progress, "progress");
    ui->click(progress->getContent().cancelButton);
    EXPECT_FALSE(progress->getContent().cancelButton.isEnabled());
    // Only after the cancel, so the export meets the request before it has done any work.
    blocker.release();
    EXPECT_EQ(waitForExportEnd(), "") << "a cancelled export shows nothing";
    // A cancelled export has to restore the solo just like a finished one.
    EXPECT_TRUE(audioTrack(0).isSolo(false));
}

TEST_F(ExportFromTheDialog, AJobThatFailsAtCreationShowsItsTextWithoutAProgressDialog)
{
    // Only an empty track: the WAV-files job refuses in its preparation.
    openDialog(true);
    // Built by hand and passed straight to the handler, which leaves the dialog's own checks out
    // of the way.
    auto option = ExportOption::createInitial(-1);
    option.exportType = ExportOption::wavFiles;
    for (auto* track : engine::getAudioTracks(*edit))
        while (!track->getClips().isEmpty())
            track->getClips().getFirst()->removeFromParentTrack();
    audioTrack(0).setSolo(true);
    (*handler)(option, juce::URL(out.getFolder()));
    // Checked without running the message loop: the refusal happens within the call itself.
    EXPECT_EQ(handler->getProgressDialog(), nullptr);
    EXPECT_FALSE(handler->isExportRunning());
    ASSERT_FALSE(dialogs.getShownBoxes().empty());
    EXPECT_EQ(dialogs.getShownBoxes().back().message, "Failed\n\nThere's no tracks to export.");
    EXPECT_EQ(dialogs.getShownBoxes().back().icon, juce::MessageBoxIconType::WarningIcon);
    // The solo has to be back even though no job ever ran.
    EXPECT_TRUE(audioTrack(0).isSolo(false));
}

TEST_F(ExportFromTheDialog, AKindWithoutAJobIsRefusedAndTheCardGoesBack)
{
    connectDevice(SimulatedDevice::Model::Marlune4);
    openDialog(true);
    // The dialog would hand the card over before passing the option on. The handler is called
    // directly here, so the test does that itself, on the link's worker.
    ASSERT_TRUE(link->onWorker([&] { return link->manager->setAndWaitForSDStatusToWrite(0); }));
    auto option = dialog->getOption();
    // The cast makes a kind for which the handler has no job. Together with the card as target,
    // this shows that a refusal also gives the card back.
    option.exportType = static_cast<ExportOption::ExportType>(5);
    option.playbackOnDevice = true;
    (*handler)(option, link->manager->getStorageRootUrl());
    EXPECT_FALSE(handler->isExportRunning());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownBoxes().size() == 1; }));
    EXPECT_EQ(dialogs.getShownBoxes()[0].message, "Failed");

    // The message can come before the card is back, so the state is waited for separately.
    EXPECT_TRUE(UiHarness::waitUntil([&] { return link->device->getState() == Orvantis::SD_STATUS_IDLE; }, 30000))
        << "the card handed over for it goes back";
}

TEST_F(ExportFromTheDialog, ASecondExportCannotStartUnderARunningOne)
{
    openDialog(true);
    dialogs.chooseNextFile(out.getChildFile("Show.wav"));
    clickExecute();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return handler->isExportRunning(); }));
    // Comparing this pointer later shows that the second call neither replaced nor closed the
    // running export's dialog.
    auto* first = handler->getProgressDialog();
    (*handler)(dialog != nullptr ? dialog->getOption() : ExportOption::createInitial(-1),
               juce::URL(out.getChildFile("Second.wav")));
    EXPECT_EQ(handler->getProgressDialog(), first) << "the running export keeps its dialog";
    EXPECT_EQ(waitForExportEnd(), "Complete");
    // The second target must not exist even after the first export has finished, so the call was
    // refused and not queued.
    EXPECT_FALSE(out.getChildFile("Second.wav").exists());
}

} // namespace

namespace
{

// Unlike the cancel test with the blocked pool, this one lets the export run, so it may finish
// before the click takes effect. Both outcomes are accepted; what must hold either way is that the
// card ends up idle.
TEST_F(ExportFromTheDialog, CancellingAnExportOntoTheCardGivesTheCardBack)
{
    connectDevice(SimulatedDevice::Model::Marlune4);
    link->device->getCardFolder().getChildFile("PODCAST").createDirectory();
    openDialog(true);
    clickTab(1);
    clickExecute();
    // Handing over the card comes before the progress dialog, which is why this wait gets 30
    // seconds.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return handler->getProgressDialog() != nullptr; }, 30000));
    auto* progress = handler->getProgressDialog();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return progress->isCurrentlyModal(); }));
    ui->click(progress->getContent().cancelButton);
    const auto message = waitForExportEnd();
    EXPECT_TRUE(message.isEmpty() || message == "Complete") << "a cancel shows nothing: " << message;
    EXPECT_TRUE(UiHarness::waitUntil([&] { return link->device->getState() == Orvantis::SD_STATUS_IDLE; }, 30000));
}

} // namespace

namespace
{

TEST_F(ExportFromTheDialog, AnExportOutlivesItsHandlerSafely)
{
    openDialog(true);
    dialogs.chooseNextFile(out.getChildFile("Show.wav"));
    clickExecute();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return handler->getProgressDialog() != nullptr; }));
    // Kept apart from the handler, so the dialog can still be watched once the handler is gone.
    juce::Component::SafePointer<juce::Component> progress(handler->getProgressDialog());
    // Destroyed while its progress dialog is still open. The job and the dialog have to finish
    // without it, and the fixture's teardown then skips the wait that needs a handler.
    handler.reset();
    EXPECT_TRUE(UiHarness::waitUntil([&] { return progress == nullptr; }, 180000)) << "the dialog still ends";
    // The file must still be written, so dropping the handler does not count as a cancel.
    EXPECT_TRUE(out.getChildFile("Show.wav").existsAsFile());
}

} // namespace

/*
 * Drives the pad page with simulated mouse input to check the wave editor it shows for the
 * selected pad. startWithTone puts a three-second file on the first pad, and waitForEditorOn polls
 * until the page has an editor of that length. One test compares pads with and without a sound;
 * the other cuts out a second, applies the edit and reads the written file back. The page updates
 * asynchronously, so steps wait for a visible result before the next one starts.
 */
#include "UI/Pads/PadPageFixture.h"

#include "Edit/EditHelper.h"
#include "Support/SignalFiles.h"
#include "Support/TestWavFiles.h"
#include "UI/Pads/PadClipComponent.h"

namespace halden::test
{

namespace
{
/** The page with every pad given a sound and the first pad a tone of three seconds. */
class PadPageWaveEditorTest : public PadPageTest
{
protected:
    void startWithTone()
    {
        startWith(SimCard::withDefaults(getCardParent()));
        assignAllPads();

        WavSpec spec;
        spec.numChannels = 2;
        spec.bitsPerSample = 16;
        spec.lengthSeconds = 3.0;
        spec.signal = WavSpec::Signal::noise;
        spec.amplitude = 0.3f;
        ASSERT_TRUE(TestWavFiles::writeWav(getSoundPadFolder().getChildFile("tone.wav"), spec));
        // Set after the file has been written, because the page answers the new name by opening
        // that file in the editor.
        pad(0, 0)->filename = "tone.wav";
        ASSERT_TRUE(waitForEditorOn(3.0));
    }

    /** Waits until the page shows an editor whose sound is that long. */
    bool waitForEditorOn(double seconds)
    {
        return UiHarness::waitUntil(
            [this, seconds]
            {
                auto* editor = getPage().getWaveEditPane();
                // The pane or its edit can be missing while the page switches, so both are tested
                // before use. The tolerance of 1e-6 s is far below one sample, about 2.1e-5 s at
                // 48 kHz.
                return editor != nullptr && editor->getEdit() != nullptr && !editor->statusUpdatePending &&
                       std::abs(editor->getEdit()->getLength() - seconds) < 1e-6;
            });
    }

    // Looks the pane up on each call and needs one to exist, so call it only once waitForEditorOn
    // has succeeded.
    Orvantis::WaveEditPane& editor() { return *getPage().getWaveEditPane(); }
};
} // namespace

TEST_F(PadPageWaveEditorTest, APadWithASoundHasAnEditorBelowThePadsAndOneWithoutHasNone)
{
    startWithTone();
    // 64 pixels stay free on each side, 128 in all, and 488 - 449 = 39 below.
    EXPECT_EQ(editor().getBounds(), juce::Rectangle<int>(64, 449, PAGE_WIDTH - 128, PAGE_HEIGHT - 488));
    ASSERT_NE(editor().getLane(), nullptr);
    // The waveform thumbnail loads in the background; without this wait the snapshot could show it
    // half drawn.
    ASSERT_TRUE(UiHarness::waitUntil(
        [this]
        {
            auto* clip = dynamic_cast<Orvantis::PadClipComponent*>(editor().getLane()->getClipComponent(0));
            return clip != nullptr && clip->isThumbnailFullyLoaded();
        }));
    ui->moveMouseAway();
    UiHarness::saveSnapshot(UiHarness::snapshot(getPage()), "pad-page-wave-editor",
                            UiHarness::getScreensFolder("pads"));

    pad(0, 1)->filename = "";
    ASSERT_TRUE(UiHarness::waitUntil([this] { return getPage().getPadButton(1).getButtonText().isEmpty(); }));
    ui->click(getPage().getPadButton(1));
    EXPECT_TRUE(UiHarness::waitUntil([this] { return getPage().getWaveEditPane() == nullptr; }))
        << "a pad without a sound has no editor";
    EXPECT_NE(getPage().getPadPropertyComponent(), nullptr);

    ui->click(getPage().getPadButton(0));
    EXPECT_TRUE(waitForEditorOn(3.0));
}

TEST_F(PadPageWaveEditorTest, ApplyEditGivesThePadItsTrimmedSoundAndTheEditorFollows)
{
    startWithTone();
    auto& lane = *editor().getLane();
    editor().getViewState()->setViewRange(0.0, 3.0 * lane.getWidth() / 600.0); // 200 pixels a second
    UiHarness::settle();

    ui->drag(lane, {200, 60}, {400, 60}, 8); // 1 s to 2 s
    const auto range = Orvantis::EditHelper::getSelectedRange(*editor().getEdit());
    ASSERT_NEAR(range.getLength(), 1.0, 1e-9);
    ui->click(editor().getCutButton());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return editor().getApplyButton().isEnabled(); }));

    ui->click(editor().getApplyButton());
    // The edit lands in a file of a new name, so the pad's changed name tells that rendering is
    // over. Rendering takes time, hence the long limit.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return pad(0, 0)->filename.get() == "tone(2).wav"; }, 60000));
    ASSERT_TRUE(waitForNoModalWindow());
    EXPECT_TRUE(waitForEditorOn(2.0)) << "the page shows the new sound";

    const auto info = runSoxi(getSoundPadFolder().getChildFile("tone(2).wav"));
    ASSERT_TRUE(info.ok);
    // Three seconds less the cut second leaves 2 s, and 2 x 48000 = 96000 samples per channel.
    EXPECT_EQ(info.numSamples, 96000);
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_TRUE(
        getProject().usedInUndoFiles.contains(getSoundPadFolder().getChildFile("tone(2).wav").getFullPathName()));
}

} // namespace halden::test

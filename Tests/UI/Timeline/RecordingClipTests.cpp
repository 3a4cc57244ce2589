/*
 * Checks the bounds and the drawing of the component that stands for a take while it is being
 * recorded. A simulated audio card drives the transport: startRecordingAt() arms the first track,
 * begins recording and creates the component, and recordUntil() steps the card until the wanted
 * time is reached. The tests then call updatePosition() themselves and compare the bounds with the
 * view's own conversion from time to pixels.
 */
#include "Support/LiveInputEdit.h"
#include "Support/SimulatedAudioIODevice.h"
#include "Support/UiHarness.h"

#include "UI/Timeline/RecordingClipComponent.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::LiveInputEdit;
using halden::test::UiHarness;
using namespace Orvantis;

constexpr int laneWidth = 1200, laneHeight = 73;

/** A lane-sized parent for the recording clip, as the track lane holds it. */
class RecordingClipTest : public testing::Test
{
protected:
    RecordingClipTest()
    {
        lane.setSize(laneWidth, laneHeight);
        EXPECT_TRUE(live.open("Sim"));
        // Null if the current device is not the simulated one. The tests need this pointer,
        // because stepping the card is what moves the transport on.
        card = dynamic_cast<halden::test::SimulatedAudioIODevice*>(
            live.getEngine().getDeviceManager().deviceManager.getCurrentAudioDevice());
        // As the edit window opens an edit: the loop end far away, so it never limits a take.
        transport().loopPoint2 = engine::Edit::maximumLength;
    }

    ~RecordingClipTest() override
    {
        // The component goes first, so that it no longer shows the take when the transport is
        // stopped.
        clip.reset();
        transport().stop(true, true);
    }

    engine::TransportControl& transport() const { return live.getEdit().getTransport(); }

    void armFirstTrack()
    {
        auto& devices = live.getEngine().getDeviceManager();
        auto* device = devices.getWaveInDevice(0);
        // Takes are written into the temporary folder instead of a place that outlasts the test.
        device->setFilenameMask(folder.getFullPathName() + "/%edit%_%track%_Take_%take%");
        auto* input = live.inputs()[0];
        input->setTargetTrack(live.track(0), 0, true);
        input->setRecordingEnabled(live.track(0), true);
        // Lets the arming take effect before the caller starts recording.
        UiHarness::settle();
    }

    void startRecordingAt(double time)
    {
        armFirstTrack();
        transport().setCurrentPosition(time);
        ASSERT_TRUE(transport().record(false, false));
        clip = std::make_unique<RecordingClipComponent>(&live.track(0), view);
        lane.addAndMakeVisible(*clip);
    }

    /** Steps the card until the play position reaches `time`. */
    void recordUntil(double time)
    {
        // The transport advances by the card's steps, so the loop may end somewhat past `time`. A
        // failed step leaves the loop instead of spinning forever.
        while (transport().getCurrentPosition() < time)
            ASSERT_TRUE(card->step());
    }

    juce::TemporaryFile takeFolder;
    juce::File folder = takeFolder.getFile();
    LiveInputEdit live{{LiveInputEdit::card("Sim", 2)}, 2};
    halden::test::SimulatedAudioIODevice* card = nullptr;
    engine::SelectionManager selection{live.getEngine()};
    EditViewState view{live.getEdit(), selection, nullptr};
    juce::Component lane;
    std::unique_ptr<RecordingClipComponent> clip;
};

TEST_F(RecordingClipTest, HasNoSizeWithoutAPlaybackContext)
{
    RecordingClipComponent idle(&live.track(1), view);
    lane.addAndMakeVisible(idle);
    transport().freePlaybackContext();
    idle.updatePosition();

    EXPECT_TRUE(idle.getBounds().isEmpty());
}

TEST_F(RecordingClipTest, CoversThePunchInToThePlayPosition)
{
    // TemporaryFile only picks a name, so the directory for the takes is made here, before
    // recording starts.
    folder.createDirectory();
    startRecordingAt(10.0);
    recordUntil(25.0);
    // Read back instead of assuming 25.0, since the last step may overshoot.
    const auto position = transport().getCurrentPosition();
    clip->updatePosition();

    EXPECT_EQ(clip->getX(), view.timeToPixel(10.0, laneWidth));
    EXPECT_EQ(clip->getRight(), view.timeToPixel(position, laneWidth));
    EXPECT_EQ(clip->getY(), 6);
    EXPECT_EQ(clip->getBottom(), laneHeight - 6);

    // A folded lane uses a larger inset: the clip shrinks from 73 - 12 = 61 to 73 - 20 = 53 pixels
    // in height.
    live.track(0).hidden = true;
    clip->updatePosition();
    EXPECT_EQ(clip->getY(), 10);
    EXPECT_EQ(clip->getBottom(), laneHeight - 10);

    live.track(0).hidden = false;
    // The take runs from 10 s to at least 25 s, so it reaches past both ends of this view and is
    // clipped to the lane.
    view.setViewRange(12.0, 20.0);
    clip->updatePosition();
    EXPECT_EQ(clip->getX(), 0) << "a take that began before the view starts at its left edge";
    EXPECT_EQ(clip->getRight(), laneWidth) << "and ends at its right edge";
}

TEST_F(RecordingClipTest, DrawsTheRedBlockAndTheLiveWaveform)
{
    folder.createDirectory();
    // Four seconds on 1200 pixels make 300 pixels a second, so the take spans about x = 150 to
    // 1050.
    view.setViewRange(0.0, 4.0);
    startRecordingAt(0.5);
    recordUntil(3.5);
    clip->updatePosition();
    ASSERT_TRUE(UiHarness::waitUntil(
        [this]
        {
            // The waveform arrives some time after the audio. The pixel at (5, 2) stands for the
            // plain block, so a centre of another colour means that the waveform is drawn.
            auto image = UiHarness::snapshot(*clip);
            return image.getPixelAt(image.getWidth() / 2, image.getHeight() / 2) != image.getPixelAt(5, 2);
        }));

    auto image = UiHarness::snapshot(lane);
    UiHarness::saveSnapshot(image, "recording");
    const auto blockCorner = image.getPixelAt(clip->getX() + 3, clip->getY() + 3);
    EXPECT_GT(blockCorner.getRed(), 100);
    EXPECT_EQ(blockCorner.getGreen(), 0);

    // With waveforms off the centre matches the corner again, which shows that the difference
    // above came from the waveform.
    view.drawWaveforms = false;
    auto blockOnly = UiHarness::snapshot(*clip);
    EXPECT_EQ(blockOnly.getPixelAt(blockOnly.getWidth() / 2, blockOnly.getHeight() / 2), blockOnly.getPixelAt(5, 2));
}

} // namespace

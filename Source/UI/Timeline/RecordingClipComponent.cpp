/*
 * Places and paints the block of a running take. The constructor looks up the punch-in time and
 * the thumbnail once; from then on the timer calls updatePosition, which fits the block between
 * take start and play position, and paint adds the waveform. Times are converted against the width
 * of the parent lane, so the component has to be a child of the lane before it can be placed.
 * Looping and punch recording each change which part of the take is shown, in updatePosition and
 * drawWaveform alike.
 */
#include "UI/Timeline/RecordingClipComponent.h"

namespace Orvantis
{

namespace
{
const juce::Colour blockColour(juce::Colour(0xffff0000).withAlpha((juce::uint8) 0x80));
const juce::Colour waveformColour(juce::Colours::black.withAlpha((juce::uint8) 0x80));
constexpr int maximumDrawnWidth = 9999;
} // namespace

RecordingClipComponent::RecordingClipComponent(engine::Track::Ptr t, EditViewState& evs)
    : track(std::move(t)), editViewState(evs)
{
    startTimer(timerMilliseconds);
    findRecordingInput();
}

RecordingClipComponent::~RecordingClipComponent() = default;

void RecordingClipComponent::findRecordingInput()
{
    if (dynamic_cast<engine::AudioTrack*>(track.get()) == nullptr)
        return;

    auto& edit = editViewState.edit;

    // With several inputs on the track, the last one sets the punch-in time. The thumbnail comes
    // from the last one whose file already exists.
    for (auto* input : edit.getEditInputDevices().getDevicesForTargetTrack(*track))
    {
        punchInTime = input->getPunchInTime();
        const auto file = input->getRecordingFile();

        if (file.existsAsFile())
            thumbnail = edit.engine.getRecordingThumbnailManager().getThumbnailFor(file);
    }
}

int RecordingClipComponent::getLaneWidth() const
{
    auto* lane = getParentComponent();
    return lane != nullptr ? lane->getWidth() : 0;
}

int RecordingClipComponent::laneX(double time) const
{
    return editViewState.timeToPixel(time, getLaneWidth());
}

double RecordingClipComponent::laneTime(int x) const
{
    return editViewState.pixelToTime(x, getLaneWidth());
}

void RecordingClipComponent::updatePosition()
{
    auto& transport = editViewState.edit.getTransport();
    auto* context = transport.getCurrentPlaybackContext();
    auto* lane = getParentComponent();

    // Without a playback context or a lane there is nothing to measure against, so the block
    // shrinks to nothing until a later tick finds both.
    if (context == nullptr || lane == nullptr)
    {
        setBounds({});
        return;
    }

    auto& playHead = context->getPlayHead();
    // A negative punch-in time means that no input supplied one, and the transport's start time
    // stands in. The end is held at or after the start, so the block is never inverted here.
    auto t1 = punchInTime >= 0.0 ? punchInTime : transport.getTimeWhenStarted();
    auto t2 = std::max(t1, playHead.getUnloopedPosition());

    if (playHead.isLooping())
    {
        const auto loop = playHead.getLoopTimes();

        // Once the take has passed the loop end, the block fills the loop. With a loop of 4 to 8 s
        // and a punch-in at 5 s, an unlooped position of 7 s gives 5 to 7, and 9 s gives 4 to 8.
        if (t2 >= loop.getEnd())
        {
            t1 = std::min(loop.getStart(), t1);
            t2 = loop.getEnd();
        }
    }
    else if (editViewState.edit.recordingPunchInOut.get())
    {
        // The loop range serves as the punch range. With 4 to 8 s, a take started at 2 s has no
        // width until the position passes 4 s.
        const auto loop = transport.getLoopRange();
        t1 = juce::jlimit(loop.getStart(), loop.getEnd(), t1);
        t2 = juce::jlimit(loop.getStart(), loop.getEnd(), t2);
    }

    const auto x1 = laneX(std::max(editViewState.viewX1.get(), t1));
    const auto x2 = laneX(std::min(editViewState.viewX2.get(), t2));
    const auto folded = track->hidden.get() ? 1 : 0;
    // The margins are those TrackComponent::resized gives to clips, 6 pixels or 10 when folded, so
    // the block lines up with its neighbours; change both together.
    setBounds(x1, 6 + 4 * folded, x2 - x1, lane->getHeight() - 12 - 8 * folded);
}

void RecordingClipComponent::paint(juce::Graphics& g)
{
    g.setColour(blockColour);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 5.0f);

    // drawWaveform uses the playback context without testing it, so this condition has to stay in
    // front of the call.
    if (editViewState.drawWaveforms.get() && thumbnail != nullptr &&
        editViewState.edit.getTransport().getCurrentPlaybackContext() != nullptr)
        drawWaveform(g);
}

void RecordingClipComponent::drawWaveform(juce::Graphics& g)
{
    const auto& transport = editViewState.edit.getTransport();
    const auto& playHead = transport.getCurrentPlaybackContext()->getPlayHead();
    const auto loop = playHead.getLoopTimes();

    // The take's place in a loop divides by the loop's length; without a loop there is none.
    if (loop.getLength() <= 0.0)
        return;

    const auto p = thumbnail->punchInTime;
    const auto rate = thumbnail->sampleRate;
    // The length comes from the samples counted so far: 96000 at a rate of 48000 are 2 s. A rate
    // of 0 counts as no length, which avoids the division.
    const auto recordedLength = rate > 0.0 ? (double) thumbnail->nextSampleNum.load() / rate : 0.0;
    const auto u = p + recordedLength;
    auto t1 = p, t2 = u;

    // After the first wrap only the current pass is drawn, up to the looped play position.
    if (playHead.isLooping() && u >= loop.getEnd())
    {
        t1 = std::max(editViewState.viewX1.get(), std::min(p, loop.getStart()));
        t2 = std::min(editViewState.viewX2.get(), playHead.getPosition());
    }
    else if (editViewState.edit.recordingPunchInOut.get())
    {
        // The upper limit is never below p, because jlimit needs its limits in order even if the
        // loop ends before the take starts.
        t1 = juce::jlimit(p, std::max(p, loop.getEnd()), t1);
        t2 = juce::jlimit(p, std::max(p, loop.getEnd()), t2);
    }

    // Lane pixels become pixels of this component, cut to its bounds.
    const auto x1 = std::max(0, laneX(t1) - getX());
    const auto x2 = laneX(t2) - getX();
    const auto drawnWidth = std::max(0, std::min(x2, getWidth()) - x1);

    if (drawnWidth < 1 || drawnWidth > maximumDrawnWidth)
        return;

    // Adds the finished passes to turn a looped time into a place in the take. With a loop of 4 to
    // 8 s, p = 4 and u = 13, two passes are complete and the shift is 8 s, so the pixel at 5 s
    // shows second 9 of the take.
    const auto loopShift = std::trunc((u - loop.getStart()) / loop.getLength()) * loop.getLength();
    const auto start = laneTime(getX() + x1) + loopShift - p;
    const auto end = std::max(start, laneTime(getX() + x1 + drawnWidth) + loopShift - p);
    const auto h = getHeight();
    const auto channels = thumbnail->thumb.getNumChannels();

    g.setColour(waveformColour);

    for (int c = 0; c < channels; ++c)
    {
        // Each height is the difference of two rounded edges, so the channels meet without a gap:
        // a height of 41 splits into 0 to 20 and 20 to 41.
        const auto top = h * c / channels;
        thumbnail->thumb.drawChannel(g, {x1, top, drawnWidth, h * (c + 1) / channels - top}, start, end, c, 1.0f);
    }
}

} // namespace Orvantis

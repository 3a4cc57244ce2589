/*
 * Draws an audio clip on top of the coloured block of ClipComponent: first the waveform, then
 * either the level line or the selection frame with its fade handles. The constructor prepares the
 * thumbnail, which can stay null, for example for a clip that is not a wave clip; only the
 * waveform is left out then. Line and handle positions come from getAreaBounds, the same
 * rectangles the base class hit-tests, so what is drawn is what the mouse can grab.
 */
#include "UI/Timeline/AudioClipComponent.h"

namespace Orvantis
{

namespace
{
const juce::Colour waveformColour(juce::Colours::white.withAlpha((juce::uint8) 0xe6));
const juce::Colour levelLineColour(0x80044a78);
} // namespace

AudioClipComponent::AudioClipComponent(EditViewState& evs, engine::Clip::Ptr c) : ClipComponent(evs, std::move(c))
{
    updateThumbnail();
}

AudioClipComponent::~AudioClipComponent() = default;

void AudioClipComponent::updateThumbnail()
{
    auto* wave = dynamic_cast<engine::WaveAudioClip*>(clip.get());

    if (wave == nullptr)
        return;

    const auto sourceFile = wave->getAudioFile();

    if (!sourceFile.getFile().existsAsFile() && wave->usesSourceFile())
        return;

    if (!sourceFile.isValid())
    {
        thumbnail.reset();
        return;
    }

    // While takes are shown the source file is drawn, otherwise the playback file, whose time base
    // can differ; drawWaveform allows for that.
    const auto toDraw = wave->hasAnyTakes() && wave->isShowingTakes() ? sourceFile : wave->getPlaybackFile();

    if (thumbnail == nullptr)
        thumbnail = std::make_unique<engine::SmartThumbnail>(clip->edit.engine, toDraw, *this, &clip->edit);
    else
    {
        thumbnail->setNewFile(toDraw);
        repaint();
    }
}

void AudioClipComponent::paint(juce::Graphics& g)
{
    ClipComponent::paint(g);

    if (clip->getTrack() == nullptr || isTrackFolded())
        return;

    if (auto* audio = dynamic_cast<engine::AudioClipBase*>(clip.get());
        audio != nullptr && editViewState.drawWaveforms.get() && thumbnail != nullptr)
        drawWaveform(g, *audio);

    // enterLevelAdjustMode also selects the clip, so the mode is tested first; otherwise the frame
    // and fade handles would be drawn instead of the level line.
    if (levelAdjustMode)
        drawLevelLine(g);
    else if (isSelected())
        drawSelection(g);
}

void AudioClipComponent::drawWaveform(juce::Graphics& g, engine::AudioClipBase& audio)
{
    const auto laneWidth = getLaneWidth();
    const auto span = editViewState.getViewLength();
    const auto position = audio.getPosition();
    // The area is the whole visible view in this component's coordinates, not the clip's bounds.
    // With a lane of 1000 pixels showing 10 to 20 s and a clip starting at 12 s, it runs from -200
    // to 800; painting is clipped to the component.
    const auto left = juce::roundToInt(laneWidth * (editViewState.viewX1.get() - position.getStart()) / span);
    const auto right = juce::roundToInt(laneWidth * (editViewState.viewX2.get() - position.getStart()) / span);
    const juce::Rectangle<int> area(left, 5, right - left, getHeight() - 10);

    if (thumbnail->isGeneratingProxy())
    {
        g.setColour(waveformColour);
        g.drawText(TRANS("Updating..."), getLocalBounds().getIntersection(area), juce::Justification::centred, false);
        return;
    }

    // Taken back from the rounded pixels, so the time range matches the area exactly: -200 and 800
    // above give -2 and 8 s from the clip's start.
    const auto leftTime = left * span / laneWidth, rightTime = right * span / laneWidth;
    engine::EditTimeRange time;

    // A stretched proxy already runs at clip speed from the clip's start. An unlooped file needs
    // offset and speed applied: -2 to 8 s with offset 3 and speed 2 reads 2 to 22 s of the file.
    if (audio.usesTimeStretchedProxy())
        time = {leftTime, rightTime};
    else if (audio.getLoopLength() <= 0.0)
        time = {(leftTime + position.getOffset()) * audio.getSpeedRatio(),
                (rightTime + position.getOffset()) * audio.getSpeedRatio()};
    else
        return;

    const auto gain = juce::Decibels::decibelsToGain(audio.getGainDB(), -100.0f);
    const auto pan = thumbnail->getNumChannels() == 1 ? 0.0f : audio.getPan();
    g.setColour(waveformColour);
    drawChannels(g, *thumbnail, area, time, audio.isLeftChannelActive(), audio.isRightChannelActive(),
                 gain * (1.0f - pan), gain * (1.0f + pan));
}

void AudioClipComponent::drawChannels(juce::Graphics& g, engine::SmartThumbnail& thumb, juce::Rectangle<int> area,
                                      engine::EditTimeRange time, bool useLeft, bool useRight, float leftGain,
                                      float rightGain)
{
    if (useLeft && useRight && thumb.getNumChannels() > 1)
    {
        // removeFromTop also shrinks `area` to the lower half, which the right channel then uses;
        // an odd pixel goes there.
        auto top = area.removeFromTop(area.getHeight() / 2);
        thumb.drawChannel(g, top, false, time, 0, leftGain);
        thumb.drawChannel(g, area, false, time, 1, rightGain);
    }
    else if (useLeft)
        thumb.drawChannel(g, area, false, time, 0, leftGain);
    else if (useRight)
        thumb.drawChannel(g, area, false, time, 1, rightGain);
}

void AudioClipComponent::drawLevelLine(juce::Graphics& g)
{
    g.setColour(levelLineColour);
    g.fillRect(getAreaBounds(areaLevelLine));

    if (levelHandleImage.isValid())
        g.drawImage(levelHandleImage, getAreaBounds(areaLevelHandle).toFloat());
}

void AudioClipComponent::drawSelection(juce::Graphics& g)
{
    const auto frame = getClipFrameColour(getAudioTrackIndex());
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(juce::Colours::white);
    // The white line covers the outer 5 pixels and the frame colour then overpaints the outer 2,
    // leaving a white band of 3 inside.
    g.drawRoundedRectangle(bounds.reduced(2.5f), 4.0f, 5.0f);
    g.setColour(frame);
    g.drawRoundedRectangle(bounds.reduced(1.0f), 4.0f, 2.0f);

    // The line from the clip's bottom corner to the handle's outer top corner shows the slope of
    // the fade.
    auto drawHandle = [&](juce::Rectangle<int> handle, juce::Point<float> corner, juce::Point<float> handleCorner)
    {
        g.setColour(frame);
        g.drawLine({corner, handleCorner}, 1.5f);
        g.setColour(juce::Colours::white);
        g.fillRect(handle);
        g.setColour(frame);
        g.drawRect(handle, 1);
        g.drawRect(handle.reduced(1), 1);
    };

    const auto fadeIn = getAreaBounds(areaFadeIn), fadeOut = getAreaBounds(areaFadeOut);
    drawHandle(fadeIn, bounds.getBottomLeft(), fadeIn.getTopLeft().toFloat());
    drawHandle(fadeOut, bounds.getBottomRight(), fadeOut.getTopRight().toFloat());
}

} // namespace Orvantis

/*
 * Draws a clip as a block with its waveform on top. The constructor makes the thumbnail once, and
 * each paint maps the visible time window to pixels, then those pixels back to times in the audio.
 * Without a thumbnail the paint stops after the block.
 */
#include "UI/Pads/PadClipComponent.h"

#include "UI/Timeline/AudioClipComponent.h"

namespace Orvantis
{

namespace
{
const juce::Colour WAVEFORM_COLOUR(juce::Colours::white.withAlpha((juce::uint8) 0x80));
} // namespace

PadClipComponent::PadClipComponent(EditViewState& evs, engine::Clip::Ptr c) : _ClipComponent(evs, std::move(c))
{
    makeThumbnail();
}

PadClipComponent::~PadClipComponent() = default;

void PadClipComponent::makeThumbnail()
{
    auto* wave = dynamic_cast<engine::WaveAudioClip*>(clip.get());

    if (wave == nullptr)
        return;

    const auto audioFile = wave->getAudioFile();

    // A missing file rules the clip out only while it plays from its source file; an invalid audio
    // file does so in either case.
    if ((!audioFile.getFile().existsAsFile() && wave->usesSourceFile()) || !audioFile.isValid())
        return;

    const auto toDraw = wave->hasAnyTakes() && wave->isShowingTakes() ? audioFile : wave->getPlaybackFile();
    thumbnail = std::make_unique<engine::SmartThumbnail>(clip->edit.engine, toDraw, *this, &clip->edit);
}

void PadClipComponent::paint(juce::Graphics& g)
{
    paintBlock(g);

    if (auto* audio = dynamic_cast<engine::AudioClipBase*>(clip.get());
        audio != nullptr && editViewState.drawWaveforms.get() && thumbnail != nullptr)
        drawWaveform(g, *audio);
}

void PadClipComponent::drawWaveform(juce::Graphics& g, engine::AudioClipBase& audio)
{
    auto* lane = getParentComponent();
    const auto laneWidth = lane != nullptr ? lane->getWidth() : getWidth();
    const auto span = editViewState.getViewLength();

    // Both values are divisors below, so an unsized lane or an empty view window must stop here.
    if (laneWidth <= 0 || span <= 0.0)
        return;

    const auto position = audio.getPosition();
    // In an 800 pixel lane showing 0 to 4 s, a clip starting at 1 s gets left = 800 * (0 - 1) / 4
    // = -200 and right = 600.
    const auto left = juce::roundToInt(laneWidth * (editViewState.viewX1.get() - position.getStart()) / span);
    const auto right = juce::roundToInt(laneWidth * (editViewState.viewX2.get() - position.getStart()) / span);
    const juce::Rectangle<int> area(left, 0, right - left, getHeight());

    const auto gain = (float) std::pow(10.0, audio.getGainDB() * 0.05);
    const auto pan = thumbnail->getNumChannels() == 1 ? 0.0f : audio.getPan();
    g.setColour(WAVEFORM_COLOUR);

    // Taken back from the rounded pixels, so the times match the drawn area exactly: -200 and 600
    // give -1 s and 3 s.
    const auto leftTime = span * left / laneWidth, rightTime = span * right / laneWidth;
    engine::EditTimeRange time;

    if (audio.usesTimeStretchedProxy())
        time = {leftTime, rightTime};
    else if (audio.getLoopLength() == 0.0)
        time = {(position.getOffset() + leftTime) * audio.getSpeedRatio(),
                (position.getOffset() + rightTime) * audio.getSpeedRatio()};
    else
        return; // a looped clip draws no waveform

    if (thumbnail->isGeneratingProxy())
    {
        g.drawText(juce::translate("Updating..."), area, juce::Justification::centred, true);
        return;
    }

    AudioClipComponent::drawChannels(g, *thumbnail, area, time, audio.isLeftChannelActive(),
                                     audio.isRightChannelActive(), gain - pan * gain, gain + pan * gain);
}

} // namespace Orvantis

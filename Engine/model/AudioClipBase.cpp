/*
 * Reads and writes an audio clip's settings straight from its state tree, with no cached copies.
 * Getters bring stored values into range, so a tree loaded with odd values still gives usable
 * ones, while most setters limit what they store. The clip also listens to its own tree: a change
 * to source, speed or stretch mode, from a setter or elsewhere, asks the proxy manager for a
 * matching stretched file.
 */
#include "Engine/model/AudioClipBase.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/model/StoredValues.h"

namespace engine
{

namespace
{
constexpr double speedTolerance = 1.0e-5;
}

AudioClipBase::AudioClipBase(ClipTrack& t, const juce::ValueTree& v) : Clip(t, v)
{
    state.addListener(this);
    // Loading changes no property, so the listener would not fire; the first request is made here.
    requestProxyIfNeeded();
}

AudioClipBase::~AudioClipBase()
{
    state.removeListener(this);
}

double AudioClipBase::getFadeIn() const
{
    auto in = StoredValues::readTime(state[IDs::fadeIn]);
    auto out = StoredValues::readTime(state[IDs::fadeOut]);
    auto length = getPosition().getLength();
    // Fades of 3 s and 2 s on a 4 s clip become 2.4 s and 1.6 s. The stored lengths stay, so
    // lengthening the clip brings the full fades back.
    return in + out > length && in + out > 0.0 ? in * length / (in + out) : in;
}

double AudioClipBase::getFadeOut() const
{
    auto in = StoredValues::readTime(state[IDs::fadeIn]);
    auto out = StoredValues::readTime(state[IDs::fadeOut]);
    auto length = getPosition().getLength();
    return in + out > length && in + out > 0.0 ? out * length / (in + out) : out;
}

void AudioClipBase::setFadeIn(double length)
{
    // NaN and infinity are dropped, leaving the old fade in place; a negative length becomes 0.
    if (std::isfinite(length))
        setClipProperty(IDs::fadeIn, std::max(0.0, length));
}

void AudioClipBase::setFadeOut(double length)
{
    if (std::isfinite(length))
        setClipProperty(IDs::fadeOut, std::max(0.0, length));
}

float AudioClipBase::getGainDB() const
{
    return (float) juce::jlimit((double) minimumGainDb, (double) maximumGainDb, StoredValues::readNumber(state[IDs::gain], 0.0));
}

void AudioClipBase::setGainDB(float dB)
{
    if (std::isfinite(dB))
        setClipProperty(IDs::gain, juce::jlimit(minimumGainDb, maximumGainDb, dB));
}

float AudioClipBase::getPan() const
{
    return (float) juce::jlimit(-1.0, 1.0, StoredValues::readNumber(state[IDs::pan], 0.0));
}

bool AudioClipBase::isLeftChannelActive() const
{
    auto channels = juce::StringArray::fromTokens(state[IDs::channels].toString(), " ,", "");
    // A side is off only when the other is named alone: "R" mutes the left, while an empty list or
    // "L R" plays both.
    return channels.contains("L") || !channels.contains("R");
}

bool AudioClipBase::isRightChannelActive() const
{
    auto channels = juce::StringArray::fromTokens(state[IDs::channels].toString(), " ,", "");
    return channels.contains("R") || !channels.contains("L");
}

double AudioClipBase::getSpeedRatio() const
{
    auto ratio = StoredValues::readNumber(state[IDs::speed], 1.0);
    // Zero and negative ratios mean normal speed, but a small positive one is clamped: 0.05 gives
    // 0.1.
    return ratio > 0.0 ? juce::jlimit(minimumSpeedRatio, maximumSpeedRatio, ratio) : 1.0;
}

void AudioClipBase::setSpeedRatio(double ratio)
{
    if (std::isfinite(ratio) && ratio > 0.0)
        setClipProperty(IDs::speed, juce::jlimit(minimumSpeedRatio, maximumSpeedRatio, ratio));
}

TimeStretcher::Mode AudioClipBase::getTimeStretchMode() const
{
    // A stored mode other than the two listed counts as disabled, so such a clip plays its source
    // file.
    auto mode = (int) StoredValues::readNumber(state[IDs::timeStretchMode], 0.0);

    if (mode == TimeStretcher::soundtouchNormal || mode == TimeStretcher::soundtouchBetter)
        return (TimeStretcher::Mode) mode;

    return TimeStretcher::disabled;
}

void AudioClipBase::setTimeStretchMode(TimeStretcher::Mode mode)
{
    setClipProperty(IDs::timeStretchMode, (int) mode);
}

bool AudioClipBase::usesTimeStretchedProxy() const
{
    // The tolerance keeps rounding in a stored ratio, such as 1.000001, from calling for a
    // stretched file.
    return std::abs(getSpeedRatio() - 1.0) > speedTolerance && getTimeStretchMode() != TimeStretcher::disabled;
}

SourceFileReference AudioClipBase::getSourceFileReference() const
{
    return {edit, state, IDs::source};
}

juce::File AudioClipBase::getCurrentSourceFile() const
{
    return getSourceFileReference().getFile();
}

AudioFile AudioClipBase::getAudioFile() const
{
    return {edit.engine, getCurrentSourceFile()};
}

AudioFile AudioClipBase::getPlaybackFile() const
{
    if (!usesTimeStretchedProxy())
        return getAudioFile();

    auto& proxies = edit.engine.getAudioFileManager().getProxyManager();
    // Source, ratio and mode must be the same three that requestProxyIfNeeded() passes, or
    // playback would look for a file nobody asked for.
    return {edit.engine, proxies.getProxyFile(getCurrentSourceFile(), getSpeedRatio(), getTimeStretchMode())};
}

void AudioClipBase::requestProxyIfNeeded() const
{
    if (usesTimeStretchedProxy())
        edit.engine.getAudioFileManager().getProxyManager().requestProxy(getCurrentSourceFile(), getSpeedRatio(),
                                                                         getTimeStretchMode());
}

void AudioClipBase::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener also hears changes in child trees, so the tree is compared first. Fades, gain,
    // pan and channels are left out because the proxy does not depend on them.
    if (tree == state && (property == IDs::speed || property == IDs::timeStretchMode || property == IDs::source))
        requestProxyIfNeeded();
}

} // namespace engine

#pragma once

#include "Engine/stretch/TimeStretcher.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace engine
{

/** Writes the time-stretched copy of a whole source file with SoundTouch: the tempo changes by
    the speed ratio and the pitch stays. The copy has the source's rate and (at most two)
    channels, and exactly round(length / speed) frames, so that timeline offset o of a clip
    plays proxy time o. Runs on whichever thread calls it (the proxy thread or a render thread).
*/
class ProxyGenerator
{
public:
    /** The number of frames a proxy of that many source frames has. */
    static juce::int64 getProxyLength(juce::int64 sourceLength, double speedRatio);

    /** The channels a proxy of a source with that many channels has. */
    static int getProxyChannels(int sourceChannels) { return juce::jmin(2, sourceChannels); }

    /** Writes the proxy as a 32-bit float WAV into `destination` (replacing it). A failure or a
        stop request deletes what was written.
    */
    static juce::Result generate(juce::AudioFormatReader& source, const juce::File& destination, double speedRatio,
                                 TimeStretcher::Mode, juce::AudioFormat& wavFormat,
                                 const std::function<bool()>& shouldStop);
};

} // namespace engine

#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

/** One group of clips to be rendered into one new file and replaced by a clip of it: the clips
    of one audio track, in track order, and the file that the render writes. The references keep
    the track and the clips alive for as long as the render takes.
*/
struct ClipsCombineInfo
{
    engine::AudioTrack::Ptr track;
    juce::Array<engine::Clip::Ptr> clips;
    juce::File file;
};

} // namespace Orvantis

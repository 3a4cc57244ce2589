/*
 * Leaves the work of a wave clip to AudioClipBase.
 */
#include "Engine/model/WaveAudioClip.h"

namespace engine
{

WaveAudioClip::WaveAudioClip(ClipTrack& t, const juce::ValueTree& v) : AudioClipBase(t, v) {}

WaveAudioClip::~WaveAudioClip() = default;

} // namespace engine

/*
 * Builds a marker clip through Clip alone, adding no set-up.
 */
#include "Engine/model/MarkerClip.h"

namespace engine
{

MarkerClip::MarkerClip(ClipTrack& t, const juce::ValueTree& v) : Clip(t, v) {}

MarkerClip::~MarkerClip() = default;

} // namespace engine

/*
 * Hands track and tree to Clip; the sequence starts empty.
 */
#include "Engine/model/MidiClip.h"

namespace engine
{

MidiClip::MidiClip(ClipTrack& t, const juce::ValueTree& v) : Clip(t, v) {}

MidiClip::~MidiClip() = default;

} // namespace engine

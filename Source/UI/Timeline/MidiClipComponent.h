#pragma once

#include "UI/Timeline/ClipComponent.h"

namespace Orvantis
{

/** A MIDI clip read from a document: its notes as short lines by pitch and velocity. */
class MidiClipComponent : public ClipComponent
{
public:
    using ClipComponent::ClipComponent;

    void paint(juce::Graphics&) override;
};

} // namespace Orvantis

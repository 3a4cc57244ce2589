#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A translucent black veil that takes every click landing on it; its owner decides what a click
    closes. */
class ModalBackground : public juce::DrawableButton
{
public:
    ModalBackground();

    static constexpr juce::uint32 VEIL_COLOUR = 0x59000000;

    void paint(juce::Graphics&) override;
};

} // namespace Orvantis

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The edit window's side-panel menu: draws nothing itself, so only its title and its content show,
    and lets clicks through to them. */
class MySidePanel : public juce::SidePanel
{
public:
    MySidePanel();

    void paint(juce::Graphics&) override {}
};

} // namespace Orvantis

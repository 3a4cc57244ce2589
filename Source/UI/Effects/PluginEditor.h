#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** What a plug-in window shows: the plug-in's own editor or one of ours. */
class PluginEditor : public juce::Component
{
public:
    /** Whether the user may resize the window around this editor. */
    virtual bool allowWindowResizing() = 0;

    /** The limits of the editor's size; not owned, may be null. */
    virtual juce::ComponentBoundsConstrainer* getBoundsConstrainer() = 0;
};

} // namespace Orvantis

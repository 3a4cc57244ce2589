#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The icons of the widgets, by asset path ("Icons/Edit_Play_Normal.png"), each loaded once from
    the asset folder. A missing icon gives a null image and is looked for again next time, so an
    asset folder that appears later is picked up. Message thread only. */
class IconStore
{
public:
    IconStore() = default;

    juce::Image get(const juce::String& assetPath);

    /** Forgets every loaded icon. */
    void clear() { icons.clear(); }

private:
    std::map<juce::String, juce::Image> icons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IconStore)
};

} // namespace Orvantis

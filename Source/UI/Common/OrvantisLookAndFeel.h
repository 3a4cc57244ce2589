#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The look-and-feel of every window: a scheme of 24 colours and the Noto typefaces of the
    asset folder. The start-up makes it the desktop's default before any window exists.
*/
class OrvantisLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** 24 ARGB colours, counted from 0. */
    class ColourScheme
    {
    public:
        static constexpr int NUM_COLOURS = 24;

        ColourScheme(juce::String name, const std::array<juce::uint32, NUM_COLOURS>& argb);

        const juce::String& getName() const { return name; }
        juce::Colour getColour(int index) const;

    private:
        juce::String name;
        std::array<juce::Colour, NUM_COLOURS> colours;
    };

    /** Builds the scheme and loads the six Noto typefaces; the CJK regular one becomes the
        default sans-serif typeface, since it covers Latin and Japanese text alike. */
    OrvantisLookAndFeel();

    /** The default scheme, "Main Colour". */
    static const ColourScheme& getMainColourScheme();

    const ColourScheme& getCurrentColourScheme() const { return currentScheme; }

private:
    ColourScheme currentScheme;
    std::vector<juce::Typeface::Ptr> typefaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvantisLookAndFeel)
};

} // namespace Orvantis

#pragma once

#include "IconCatalogue.h"

#include <juce_graphics/juce_graphics.h>

namespace Orvantis
{
/** Draws the app folder's button images in one style.

    An icon's look follows from its name: the part before the last underscore chooses the glyph
    and the surface the user interface puts it on (the light header bar, the dark edit toolbar,
    a light text button, a track header toggle...), the last part chooses the button state
    ("Normal", "Over", "Down", "On", "OverOn", "DownOn", with the program's own spellings
    "Orver" and "NormalOn"). Every glyph is a vector drawing on a 24-unit grid, scaled to the
    entry's pixel size, so lines keep one weight across the set. Normal is the resting look,
    Over a brighter backdrop, Down a pressed one, the On states the accent colour.
*/
class IconPainter
{
public:
    /** The bold face draws the letters and numbers that some icons carry. */
    explicit IconPainter(juce::Typeface::Ptr boldTypeface);

    /** Draws one entry; fails for a name whose look is unknown, so that a new icon name cannot
        slip through undrawn. */
    juce::Result paint(const IconEntry& entry, juce::Image& result) const;

private:
    juce::Typeface::Ptr boldTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IconPainter)
};
} // namespace Orvantis

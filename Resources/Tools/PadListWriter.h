#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace Orvantis
{
/** Writes a pad list ("marlune.ppl") for the factory sounds, in the device's layout: root "ppl"
    with "head" and "body", one "item" per pad, no XML declaration, two-space indentation, CR LF
    line ends and only the double quote and the angle brackets escaped. No element carries
    attributes, so line wrapping never comes into play.

    It knows only what the build needs; the program reads and writes pad lists with its own
    markup classes.
*/
class PadListWriter
{
public:
    struct Item
    {
        int padNumber; // 1 to 64: bank index x 8 + pad index + 1
        juce::String fileName, colour, playMethod, specialEffect;
        float volume;
    };

    /** The head's date and time are given, not read from the clock, so the build's output is
        the same on every run. */
    PadListWriter(juce::String date, juce::String time);

    juce::String write(const std::vector<Item>&) const;

private:
    struct Element
    {
        juce::String tag;
        std::optional<juce::String> text; // an empty text still gives an opening and a closing tag
        std::vector<Element> children;
    };

    Element makeHead(size_t itemCount) const;
    static Element makeItem(const Item&);
    static void writeElement(juce::MemoryOutputStream&, const Element&, int indentation);
    static juce::String escape(const juce::String&);

    juce::String date, time;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadListWriter)
};
} // namespace Orvantis

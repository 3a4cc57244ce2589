#pragma once

#include "Core/Pad.h"
#include "Pads/PplmlElement.h"

#include <memory>

namespace Orvantis
{

/** One item of the device's pad list "marlune.ppl", as read from the card.

    The list's root "ppl" holds "head" and "body"; "body" holds one "item" per pad, whose
    "outnumber" ("A001" to "A064") places it: number n is bank (n - 1) / 8, pad (n - 1) % 8.
    Items are written by createPplItem and read by getPadInfo; the whole file is written with
    getPadListTextFormat().
*/
struct PadInfo
{
    juce::String fname;      // a plain file name inside the card's "SOUNDPAD" folder; empty: no sound
    juce::String playmethod; // a play-method id
    juce::String advanced;   // the special effect, empty for none
    juce::String color;      // the colour id, as read (not checked against Pad::getColors)
    float volume = 0.0f;
};

/** Reads an item; fields it lacks keep their defaults (the first play method, empty, 0).

    A file name that holds a path is reduced to its last component, and one that would name the
    folder itself or its parent becomes empty, so that a card's list can never make us read or
    write outside the sound folders; each such reduction is reported on the standard error stream.
*/
PadInfo getPadInfo(const pplml::PplmlElement* item);

/** Makes the item for this pad as the parent's last child. When keepInParent is false the item is
    unlinked again and the caller owns it; otherwise the parent does. The parent may be null, in
    which case the caller owns the item.
*/
pplml::PplmlElement* createPplItem(pplml::PplmlElement* parent, const std::shared_ptr<Pad>& pad, bool keepInParent);

/** The number of an item: the text of its first "outnumber" child (name compared ignoring case)
    without its first character, read as a C integer; 0 when there is nothing to read. Values
    far outside 1 to 64 are clamped so that arithmetic on them cannot overflow.
*/
int getPadNumber(const pplml::PplmlElement& item);

/** The pad's number in the list: bank index * 8 + pad index + 1. */
int getPadNumber(const Pad& pad);

/** The one format every pad list is written in: no header, wrap length 60, CR LF. */
pplml::PplmlElement::TextFormat getPadListTextFormat();

/** The plain file name a name read from the card stands for (see getPadInfo). */
juce::String toPlainPadFileName(const juce::String& nameFromCard);

} // namespace Orvantis

/*
 * Turns pads into the items of a pad list and reads such items back into plain records.
 * createPplItem takes its values from a live Pad and derives the number from the pad's place in
 * its bank and the bank's place in the PadAssign; getPadInfo goes the other way and fills a
 * PadInfo without touching a pad. The two getPadNumber overloads are the two ends of the
 * "outnumber" field. Volumes are written and read without the C locale, and an unreadable number
 * becomes 0 instead of failing the item.
 */
#include "Pads/PadInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

namespace Orvantis
{

namespace
{
constexpr int NUM_PADS_PER_BANK = 8;
// Low enough that number * 10 + 9 still fits a long long before the clamp, and that the clamped
// value fits an int with either sign.
constexpr long long PAD_NUMBER_LIMIT = 1000000000;

template <typename Container, typename Item> int indexIn(const Container& container, const Item* item)
{
    // Compares addresses, not contents, so two pads with equal values stay distinct; -1 means the
    // item is not in this container.
    for (size_t i = 0; i < container.size(); ++i)
        if (container[i].get() == item)
            return (int) i;

    return -1;
}

struct PadPosition
{
    int bankIndex;
    int padIndex;
};

PadPosition positionOf(const Pad& pad)
{
    // The pad must be linked to both its bank and its PadAssign, as both pointers are followed
    // here unchecked.
    return {indexIn(pad.padAssign->banks, pad.bank), indexIn(pad.bank->pads, &pad)};
}

// "%.1f" without the C library's locale: the device always reads a full stop.
juce::String formatVolume(float volume)
{
    // The largest float needs 39 digits, a sign, the point and one decimal, 42 characters, so the
    // conversion cannot run out of room.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), volume, std::chars_format::fixed, 1);
    return juce::String(buffer, (size_t) (result.ptr - buffer));
}

// Like scanning "%f": leading white space, an optional sign, then a number; anything
// unreadable, and anything that is not a finite number, gives 0.
float parseVolume(const juce::String& text)
{
    auto utf8 = text.toStdString();
    const char* p = utf8.c_str();
    const char* end = p + utf8.size();

    while (p < end && juce::CharacterFunctions::isWhitespace(*p))
        ++p;

    // std::from_chars accepts a minus sign but not a plus, so the plus has to be stepped over by
    // hand.
    if (p < end && *p == '+')
        ++p;

    float value = 0.0f;
    auto result = std::from_chars(p, end, value, std::chars_format::general);

    // from_chars also reads "inf" and "nan", hence the second test. Text behind the number is
    // ignored: "12.5x" gives 12.5, and "0,5" gives 0 because reading stops at the comma.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0f;

    return value;
}

pplml::PplmlElement* addTextChild(pplml::PplmlElement& parent, const juce::String& tagName, const juce::String& text)
{
    auto* child = parent.createNewChildElement(tagName);
    child->addTextElement(text);
    return child;
}

juce::String subTextOf(const pplml::PplmlElement& item, juce::StringRef childName)
{
    if (auto* child = item.getChildByNameIgnoreCase(childName))
        return child->getAllSubText();

    return {};
}
} // namespace

//==============================================================================
juce::String toPlainPadFileName(const juce::String& nameFromCard)
{
    // Both separators are cut, one after the other: "x/y\z.wav" becomes "y\z.wav" and then
    // "z.wav". A name ending in a separator becomes empty.
    auto plain = nameFromCard.fromLastOccurrenceOf("/", false, false).fromLastOccurrenceOf("\\", false, false);

    if (plain == "." || plain == "..")
        plain = {};

    return plain;
}

PadInfo getPadInfo(const pplml::PplmlElement* item)
{
    PadInfo info;
    // This default survives only when the "_06playmethod" child is missing; a child that is there
    // but empty replaces it with an empty id.
    info.playmethod = Pad::getPlayMethods().front().id;

    if (item == nullptr)
        return info;

    auto fname = subTextOf(*item, "fname");
    info.fname = toPlainPadFileName(fname);

    if (info.fname != fname)
        std::cerr << "pad list: file name \"" << fname << "\" reduced to \"" << info.fname << "\"\n";

    info.color = subTextOf(*item, "_06color");
    info.volume = parseVolume(subTextOf(*item, "_06volume"));

    if (auto* playmethod = item->getChildByNameIgnoreCase("_06playmethod"))
        info.playmethod = playmethod->getAllSubText();

    if (auto* advanced = item->getChildByNameIgnoreCase("_06advanced"))
        info.advanced = advanced->getAllSubText();

    std::cerr << subTextOf(*item, "comment") << std::endl;
    return info;
}

pplml::PplmlElement* createPplItem(pplml::PplmlElement* parent, const std::shared_ptr<Pad>& pad, bool keepInParent)
{
    auto* item = new pplml::PplmlElement("item");

    if (parent != nullptr)
        parent->addChildElement(item);

    auto position = positionOf(*pad);

    // With bank index 1 and pad index 2 the number is 1 * 8 + 2 + 1 = 11, written "A011", and the
    // comment below reads "Bank2_3".
    addTextChild(*item, "outnumber", juce::String::formatted("A%03d", getPadNumber(*pad)));
    addTextChild(*item, "fname", pad->filename.get());
    item->createNewChildElement("sname");
    addTextChild(*item, "_06color", pad->color.get());
    addTextChild(*item, "_06volume", formatVolume(pad->volume.get()));
    addTextChild(*item, "_06playmethod", pad->playmethod.get());
    addTextChild(*item, "_06advanced", pad->advanced.get());
    addTextChild(*item, "comment",
                 "Bank" + juce::String(position.bankIndex + 1) + "_" + juce::String(position.padIndex + 1));

    if (parent != nullptr && !keepInParent)
        parent->removeChildElement(item, false);

    return item;
}

int getPadNumber(const pplml::PplmlElement& item)
{
    // The first character is dropped whatever it is: "A012" leaves "012", which reads as 12. A
    // missing child leaves an empty string, whose terminating zero ends the loops below and gives
    // 0.
    auto text = subTextOf(item, "outnumber").substring(1).toStdString();
    const char* p = text.c_str();

    while (juce::CharacterFunctions::isWhitespace(*p))
        ++p;

    bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    long long number = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        number = std::min(number * 10 + (*p - '0'), PAD_NUMBER_LIMIT);

    return (int) (negative ? -number : number);
}

int getPadNumber(const Pad& pad)
{
    auto position = positionOf(pad);
    return position.bankIndex * NUM_PADS_PER_BANK + position.padIndex + 1;
}

pplml::PplmlElement::TextFormat getPadListTextFormat()
{
    pplml::PplmlElement::TextFormat format;
    format.addDefaultHeader = false;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return format;
}

} // namespace Orvantis

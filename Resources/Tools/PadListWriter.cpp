/*
 * Turns a list of pad items into the text of a pad list by building a small tree of elements and
 * then printing it recursively. write() joins the head and one element per item under a root, and
 * writeElement() walks that tree depth first. An element carries either text or children; when
 * text is present, the children are not printed.
 */
#include "PadListWriter.h"

namespace Orvantis
{
namespace
{
constexpr const char* NEW_LINE = "\r\n";
}

PadListWriter::PadListWriter(juce::String dateText, juce::String timeText)
    : date(std::move(dateText)), time(std::move(timeText))
{
}

juce::String PadListWriter::write(const std::vector<Item>& items) const
{
    Element body{"body", {}, {}};
    for (const auto& item : items)
        body.children.push_back(makeItem(item));

    const Element root{"ppl", {}, {makeHead(items.size()), body}};

    juce::MemoryOutputStream out;
    writeElement(out, root, 0);
    out << NEW_LINE;
    // The stream holds UTF-8 bytes, which are decoded back into a string here; the caller encodes
    // them again when saving.
    return out.toUTF8();
}

// The empty strings here still count as text, so "title" prints as <title></title>, not as
// <title/>.
PadListWriter::Element PadListWriter::makeHead(size_t itemCount) const
{
    // No device is connected while the build writes the list, so "product" stays empty.
    return {"head",
            {},
            {{"language", juce::String("UTF-8"), {}},
             {"version", juce::String("1.0"), {}},
             {"date", date, {}},
             {"time", time, {}},
             {"items", juce::String((int) itemCount), {}},
             {"title", juce::String(), {}},
             {"marker", juce::String("ZARN"), {}},
             {"product", juce::String(), {}}}};
}

PadListWriter::Element PadListWriter::makeItem(const Item& item)
{
    // Pad numbers start at 1, so 1 is taken off before dividing: pad 8 gives bank 1, pad 8, while
    // pad 9 gives bank 2, pad 1 and the comment "Bank2_1".
    const auto bank = (item.padNumber - 1) / 8 + 1;
    const auto pad = (item.padNumber - 1) % 8 + 1;
    return {"item",
            {},
            {{"outnumber", juce::String::formatted("A%03d", item.padNumber), {}},
             {"fname", item.fileName, {}},
             {"sname", std::nullopt, {}},
             {"_06color", item.colour, {}},
             {"_06volume", juce::String::formatted("%.1f", (double) item.volume), {}},
             {"_06playmethod", item.playMethod, {}},
             {"_06advanced", item.specialEffect, {}},
             {"comment", juce::String::formatted("Bank%d_%d", bank, pad), {}}}};
}

void PadListWriter::writeElement(juce::MemoryOutputStream& out, const Element& element, int indentation)
{
    out << juce::String::repeatedString(" ", indentation) << "<" << element.tag;

    // Tests for presence, not for length: "sname" has no text and no children, so it falls through
    // to the self-closing form below.
    if (element.text.has_value())
    {
        out << ">" << escape(*element.text) << "</" << element.tag << ">";
        return;
    }

    if (element.children.empty())
    {
        out << "/>";
        return;
    }

    out << ">";
    for (const auto& child : element.children)
    {
        // The line break comes before each child, so an element never ends with one; write() adds
        // the last.
        out << NEW_LINE;
        writeElement(out, child, indentation + 2);
    }
    out << NEW_LINE << juce::String::repeatedString(" ", indentation) << "</" << element.tag << ">";
}

juce::String PadListWriter::escape(const juce::String& text)
{
    return text.replace("\"", "&quot;").replace("<", "&lt;").replace(">", "&gt;");
}
} // namespace Orvantis

/*
 * Checks the exact bytes the writer produces and the editing operations of the element tree behind
 * it. The writing tests build a small tree, turn it into bytes with the shared helpers and compare
 * the whole result, so indentation, line ends and escapes all count. One test reads attributes
 * back through the parser to show that escaping loses nothing. The last two work on the tree
 * alone, without writing it.
 */
#include <Pads/PadInfo.h>
#include <Pads/PplmlDocument.h>
#include <Pads/PplmlElement.h>
#include <gtest/gtest.h>

#include "PadListText.h"

namespace
{
using pplml::PplmlElement;

using halden::test::writeDocumentBytes;
using halden::test::writePadListBytes;

// Calls the escape function directly, once per text for each of its two modes, so a failure points
// at the escaping and not at the layout around it.
TEST(PplmlWriter, EscapesTheDoubleQuoteTheAngleBracketsAndInAttributesTheAmpersand)
{
    struct Case
    {
        const char* text;
        const char* writtenAsText;
        const char* writtenAsAttribute;
    };

    // The two columns differ where an ampersand occurs. Attributes are decoded on reading, so
    // "&amp; stays" must be written as "&amp;amp; stays" there; text is not decoded, so its
    // ampersands go out untouched. Control characters and multi-byte characters pass through in
    // both modes.
    const Case cases[] = {
        {"Tom & Jerry's.wav", "Tom & Jerry's.wav", "Tom &amp; Jerry's.wav"},
        {"a<b>c", "a&lt;b&gt;c", "a&lt;b&gt;c"},
        {"say \"hi\"", "say &quot;hi&quot;", "say &quot;hi&quot;"},
        {"&amp; stays", "&amp; stays", "&amp;amp; stays"},
        {"tab\there\r\nline", "tab\there\r\nline", "tab\there\r\nline"},
        {"\xC3\xA9\xE3\x81\x82\xF0\x9F\x8E\xB5", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x8E\xB5",
         "\xC3\xA9\xE3\x81\x82\xF0\x9F\x8E\xB5"},
        {"!#$%'()*+,-./:;=?[\\]_{|}~@", "!#$%'()*+,-./:;=?[\\]_{|}~@", "!#$%'()*+,-./:;=?[\\]_{|}~@"},
    };

    for (auto& c : cases)
    {
        for (bool isAttribute : {false, true})
        {
            const std::string expected = isAttribute ? c.writtenAsAttribute : c.writtenAsText;
            juce::MemoryOutputStream out;
            auto written =
                pplml::PplmlOutputFunctions::escapeIllegalXmlChars(out, juce::String::fromUTF8(c.text), isAttribute);
            // Compared as raw bytes with their length, so no string conversion can hide a
            // difference.
            EXPECT_EQ(std::string(static_cast<const char*>(out.getData()), out.getDataSize()), expected) << c.text;
            // The return value counts bytes written after escaping: "a<b>c" gives 11, and the
            // three characters of the last but one case give 9.
            EXPECT_EQ(written, expected.size());
        }
    }
}

TEST(PplmlWriter, AttributeValuesReadBackAsTheyWereWritten)
{
    // Values that already look like entities matter most: "&lt;" has to come back as four
    // characters, which works because its ampersand is written as "&amp;".
    const char* values[] = {"&&", "Tom & Jerry", "&amp;", "&lt;", "a;b&c", "\"<>'", "&#65;"};

    for (auto* value : values)
    {
        PplmlElement root("item");
        root.setAttribute("name", value);
        auto readBack = pplml::parsePplml(juce::String::fromUTF8(writePadListBytes(root).c_str()));
        // Ends the whole test at the first value that does not parse, since the next line needs
        // the element.
        ASSERT_NE(readBack, nullptr) << value;
        EXPECT_EQ(readBack->getStringAttribute("name"), juce::String::fromUTF8(value));
    }
}

TEST(PplmlWriter, EmptyTextChildGivesOpenAndCloseTagsAndNoChildTheShortForm)
{
    PplmlElement root("item");
    // A text child holding nothing still counts as a child, and that alone decides between
    // `<fname></fname>` and the short `<sname/>`.
    root.createNewChildElement("fname")->addTextElement({});
    root.createNewChildElement("sname");
    root.createNewChildElement("comment")->addTextElement("Bank1_1");

    EXPECT_EQ(writePadListBytes(root), "<item>\r\n"
                                       "  <fname></fname>\r\n"
                                       "  <sname/>\r\n"
                                       "  <comment>Bank1_1</comment>\r\n"
                                       "</item>\r\n");
}

// The length is checked before an attribute is added, not after, so a line may run past the limit
// by one attribute. Following lines are indented to the first attribute: 2 spaces of indentation
// plus the 4 characters of "<el " make 6.
TEST(PplmlWriter, AttributesWrapOnceTheLineHoldsMoreThanTheWrapLength)
{
    PplmlElement root("root");
    auto* child = root.createNewChildElement("el");
    child->setAttribute("first", juce::String::repeatedString("a", 50)); // 59 bytes with its punctuation
    child->setAttribute("second", "b");                                  // still on the line: 59 is not above 60
    child->setAttribute("third", "c");                                   // the line now holds 71 bytes
    child->setAttribute("second", "B");                                  // replaced in place

    EXPECT_EQ(writePadListBytes(root), "<root>\r\n"
                                       "  <el first=\"" +
                                           std::string(50, 'a') +
                                           "\" second=\"B\"\r\n"
                                           "      third=\"c\"/>\r\n"
                                           "</root>\r\n");
}

TEST(PplmlWriter, HeaderDtdAndSingleLineForms)
{
    PplmlElement root("ppl");
    root.createNewChildElement("head")->addTextElement("x");
    root.createNewChildElement("body");

    // Left at its defaults apart from the two fields set below, so the standard XML declaration
    // appears, followed by an empty line.
    PplmlElement::TextFormat withHeader;
    withHeader.newLineChars = "\n";
    withHeader.dtd = "<!DOCTYPE ppl>";
    EXPECT_EQ(writeDocumentBytes(root, withHeader), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
                                                    "<!DOCTYPE ppl>\n"
                                                    "<ppl>\n  <head>x</head>\n  <body/>\n</ppl>\n");

    PplmlElement::TextFormat singleLine;
    singleLine.customHeader = "<?xml version=\"1.0\"?>";
    // A null line end puts the document on one line: no indentation, one space after the header
    // and nothing after the last tag.
    singleLine.newLineChars = nullptr;
    EXPECT_EQ(writeDocumentBytes(root, singleLine), "<?xml version=\"1.0\"?> <ppl><head>x</head><body/></ppl>");
}

// Indentation restarts from the element that follows the text: `<c/>` gets two spaces although it
// is two levels deep, and `</b>` gets none.
TEST(PplmlWriter, AnElementAfterTextStartsAtIndentationZero)
{
    PplmlElement root("a");
    root.addTextElement("text");
    root.createNewChildElement("b")->createNewChildElement("c");

    EXPECT_EQ(writePadListBytes(root), "<a>text<b>\r\n  <c/>\r\n</b>\r\n</a>\r\n");
}

TEST(PplmlElementTree, EditingOperations)
{
    PplmlElement body("body");
    body.createNewChildElement("one");
    auto* two = body.createNewChildElement("two");
    body.addTextElement("text");
    body.insertChildElement(new PplmlElement("zero"), 0);
    // An index past the end appends.
    body.insertChildElement(new PplmlElement("last"), 99);

    // Captures the body by reference, so each call lists the children as they are at that moment.
    // Text children are marked with '#' to tell them from tags.
    auto names = [&body]
    {
        juce::StringArray result;
        for (auto* child = body.getFirstChildElement(); child != nullptr; child = child->getNextElement())
            result.add(child->isTextElement() ? "#" + child->getText() : child->getTagName());
        return result.joinIntoString(",");
    };

    EXPECT_EQ(names(), "zero,one,two,#text,last");
    EXPECT_EQ(body.getChildByNameIgnoreCase("TWO"), two);
    EXPECT_EQ(body.indexOf(two), 2);

    EXPECT_TRUE(body.replaceChildElement(two, new PplmlElement("deux")));
    EXPECT_FALSE(body.replaceChildElement(two, new PplmlElement("gone"))); // no longer a child
    body.deleteAllTextElements();
    EXPECT_EQ(names(), "zero,one,deux,last");

    auto* last = body.getChildElement(3);
    // With false the element is detached but not deleted, so the test owns it from here and the
    // unique_ptr on the next line has to take it over.
    body.removeChildElement(last, false);
    std::unique_ptr<PplmlElement> owned(last);
    EXPECT_EQ(names(), "zero,one,deux");
    EXPECT_EQ(body.getNumChildElements(), 3);

    PplmlElement copy("copy");
    copy.setAttribute("own", "1");
    copy.createNewChildElement("mine");
    body.setAttribute("a", "x");
    body.getChildElement(0)->addTextElement("deep");
    // Copied children and attributes go in front of the ones already there: body's three children
    // take places 0 to 2 and "mine" moves to 3, just as "a" comes before "own". The nested text
    // comes along too.
    copy.copyChildrenAndAttributesFrom(body);

    EXPECT_EQ(copy.getNumChildElements(), 4);
    EXPECT_EQ(copy.getChildElement(0)->getAllSubText(), "deep");
    EXPECT_EQ(copy.getChildElement(3)->getTagName(), "mine");
    EXPECT_EQ(copy.getAttributeName(0).toString(), "a");
    EXPECT_EQ(copy.getAttributeName(1).toString(), "own");
}

TEST(PplmlElementTree, AllSubTextJoinsTheChildrenInOrder)
{
    PplmlElement root("r");
    EXPECT_EQ(root.getAllSubText(), "");
    auto* a = root.createNewChildElement("a");
    a->addTextElement("one");
    EXPECT_EQ(root.getAllSubText(), "one");
    // The spaces belong to the text; nothing is put between the pieces, so "one", " two " and
    // "three" join to "one two three".
    root.addTextElement(" two ");
    root.createNewChildElement("b")->createNewChildElement("c")->addTextElement("three");
    EXPECT_EQ(root.getAllSubText(), "one two three");
}

} // namespace

/*
 * Pins down how the reader treats well-formed, sloppy and broken texts. Each table row is parsed,
 * its tree is flattened into a one-line picture, and that picture and the last error are compared
 * with the row. A separate test sends a tree through the writer and back, which shows where text
 * and attributes are treated differently.
 */
#include <Pads/PadInfo.h>
#include <Pads/PplmlDocument.h>
#include <gtest/gtest.h>

namespace
{
using pplml::PplmlDocument;
using pplml::PplmlElement;

// A root and an error can both be present: the reader reports an unknown entity, for example, and
// still delivers the tree.
struct ParseResult
{
    std::unique_ptr<PplmlElement> root;
    juce::String error;
};

// The error is fetched after getDocumentElement(), which does the parsing that sets it. The
// document is gone when this returns, so the tree must be able to live without it.
ParseResult parse(const char* text)
{
    PplmlDocument document(juce::String::fromUTF8(text));
    auto root = document.getDocumentElement();
    return {std::move(root), document.getLastParseError()};
}

// A compact picture of a tree: name[attr=value](children), texts in quotes.
juce::String describe(const PplmlElement& element)
{
    // Text elements are leaves and have to be handled before the tag name is used. `<a
    // b="1">x</a>` becomes a[b=1]('x').
    if (element.isTextElement())
        return "'" + element.getText() + "'";

    juce::String result = element.getTagName();

    for (int i = 0; i < element.getNumAttributes(); ++i)
        result << "[" << element.getAttributeName(i).toString() << "=" << element.getAttributeValue(i) << "]";

    // Without this check an empty element would read "b()" instead of "b".
    if (element.getFirstChildElement() != nullptr)
    {
        juce::StringArray children;
        for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
            children.add(describe(*child));
        result << "(" << children.joinIntoString(",") << ")";
    }

    return result;
}

struct ReaderCase
{
    const char* name;
    const char* text;
    // An expected failure must be a null pointer; an empty string would stand for a tree with an
    // empty picture.
    const char* tree;  // null: the parse fails
    const char* error; // the last error text afterwards
};

class PplmlReader : public testing::TestWithParam<ReaderCase>
{
};

TEST_P(PplmlReader, ReadsAsDescribed)
{
    auto& c = GetParam();
    auto result = parse(c.text);

    // The order of the branches keeps null pointers out of describe() and fromUTF8(): first the
    // expected failure, then the unexpected one, which is reported without touching the root.
    if (c.tree == nullptr)
        EXPECT_EQ(result.root, nullptr);
    else if (result.root == nullptr)
        ADD_FAILURE() << "no element";
    else
        EXPECT_EQ(describe(*result.root), juce::String::fromUTF8(c.tree));

    EXPECT_EQ(result.error, c.error);
}

// Entities are decoded in attributes but stay as written in text. A bad character reference keeps
// the value read so far: "&#x4G;z" gives U+0004, loses the G and leaves ";z", while the 13 digits
// of "&#1234567890123;" are given up after 12, leaving "3;". When adding rows, remember that a C++
// hex escape swallows following hex digits, so a name going on with a to f needs a split literal.
const ReaderCase readerCases[] = {
    {"BareAmpersandInText", "<f>Tom & Jerry.wav</f>", "f('Tom & Jerry.wav')", ""},
    {"EntitiesInTextStayAsWritten", "<f>a&lt;b &amp; &#65;</f>", "f('a&lt;b &amp; &#65;')", ""},
    {"EntitiesInAttributesAreDecoded", "<f v=\"a&lt;b &AMP; &#65;&#x42;&apos;&quot;&gt;\"/>", "f[v=a<b & AB'\">]", ""},
    {"SingleQuotedAttribute", "<f v='say \"hi\"'/>", "f[v=say \"hi\"]", ""},
    {"BlankTextBetweenElementsIsDropped", "<a>\r\n  <b/>\r\n  \t<c/>\r\n</a>", "a(b,c)", ""},
    {"TextKeepsItsSurroundingSpaces", "<a>  x  </a>", "a('  x  ')", ""},
    {"LineEndsInTextBecomeLf", "<a>1\r\n2\r3\n4</a>", "a('1\n2\n3\n4')", ""},
    {"LineEndsInAttributesStay", "<a v=\"1\r\n2\r3\"/>", "a[v=1\r\n2\r3]", ""},
    {"ClosingTagNameIsNotCompared", "<a><b>x</c></a>", "a(b('x'))", ""},
    {"UnquotedValueEndsTheElementQuietly", "<a><b v=1/>t</a>", "a(b,'1/>t')", ""},
    {"MissingEquals", "<a><b v \"1\"/></a>", nullptr, "expected '=' after attribute 'v'"},
    {"XmlDeclarationAndComment", "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<a/>", "a", ""},
    {"LeadingComment", "<!-- only a comment --><a>x<!-- inside -->y</a>", "a('xy')", ""},
    {"DeclarationWithoutEnd", "<?xml version=\"1.0\" <a/>", nullptr, "malformed header"},
    {"TrailingGarbageIsIgnored", "<a/> <<<& junk <b", "a", ""},
    {"CdataIsTakenAsItStands", "<a><![CDATA[<&>]]></a>", "a('<&>')", ""},
    {"NonAsciiNames", "<\xC3\xA9l \xC3\xA0=\"1\"/>", "\xC3\xA9l[\xC3\xA0=1]", ""},
    {"GapAfterLessThan", "< a/>", "a", ""},
    {"DeclaredEntity", "<!DOCTYPE p [<!ENTITY who \"World &amp; &x;\">]><p v=\"Hello &who;\"/>", "p[v=Hello World & x]",
     "unknown entity"},
    {"ParameterEntity", "<!DOCTYPE p [<!ENTITY % pe \"<!ENTITY e 'pv'>\"> %pe;]><p v=\"&e;\"/>", "p[v=pv]", ""},
    {"UnknownEntityKeepsItsName", "<p v=\"&nothing;\"/>", "p[v=nothing]", "unknown entity"},
    {"EntityWithoutSemicolon", "<!DOCTYPE p [<!ENTITY e \"a &b\">]><p v=\"&e;\"/>", "p[v=a &b]",
     "entity without terminating semi-colon"},
    {"EmptyText", "", nullptr, "not enough input"},
    {"UnterminatedDtd", "<!DOCTYPE p [<x>", nullptr, "malformed DTD"},
    {"TagNameMissing", "<a>< /></a>", nullptr, "tag name missing"},
    {"IllegalCharacter", "<a><b !/></a>", nullptr, "illegal character found in b: '!'"},
    {"UnmatchedQuotes", "<a v=\"x/>", nullptr, "unmatched quotes"},
    {"UnmatchedTags", "<a><b>", nullptr, "unmatched tags"},
    {"UnterminatedCdata", "<a><![CDATA[x", nullptr, "unterminated CDATA section"},
    {"UnterminatedComment", "<a>x<!-- y", nullptr, "unterminated comment"},
    {"HexReferenceWithBadDigit", "<a v=\"&#x4G;z\"/>", "a[v=\x04;z]", "illegal escape sequence"},
    {"HexReferenceStoppedByAMultiByteCharacter", "<a v=\"&#x41\xC3\xA9;z\"/>", "a[v=A;z]", "illegal escape sequence"},
    {"DecimalReferenceTooLong", "<a v=\"&#1234567890123;\"/>", "a[v=3;]", "illegal escape sequence"},
    {"NumberSignWithoutDigits", "<a v=\"&#q;\"/>", "a[v=&q;]", "illegal escape sequence"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PplmlReader, testing::ValuesIn(readerCases),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(PplmlReaderRoundTrip, TextAndAttributesComeBackThroughTheWriter)
{
    PplmlElement root("ppl");
    auto* item = root.createNewChildElement("item");
    item->setAttribute("v", "x < y \"z\"");
    // The doubled space is deliberate input: it must survive both directions.
    item->createNewChildElement("fname")->addTextElement("Tom & Jerry's  song.wav");
    item->createNewChildElement("lt")->addTextElement("a<b");

    juce::MemoryOutputStream out;
    root.writeTo(out, Orvantis::getPadListTextFormat());
    auto back = pplml::parsePplml(out.toUTF8());

    // An ASSERT, as the lines below dereference the result.
    ASSERT_NE(back, nullptr);
    auto* readItem = back->getChildByNameIgnoreCase("item");
    ASSERT_NE(readItem, nullptr);
    EXPECT_EQ(readItem->getStringAttribute("v"), "x < y \"z\"");
    EXPECT_EQ(readItem->getChildByNameIgnoreCase("fname")->getAllSubText(), "Tom & Jerry's  song.wav");
    // Not symmetrical, unlike the attribute above: the writer turns "<" into "&lt;" and the reader
    // leaves entities in text alone, so the caller sees the escaped form.
    EXPECT_EQ(readItem->getChildByNameIgnoreCase("lt")->getAllSubText(), "a&lt;b");
}

} // namespace

/*
 * Feeds damaged, oversized and self-referring texts to the pad list reader and checks that each
 * one either fails with a known message or yields an element. The first test takes its texts from
 * a table and sends the same bytes through PplmlDocument and then through the fuzzer's entry
 * point. The second writes a real pad list, cuts it at each byte length and walks whatever still
 * parses.
 */
#include <Core/Pad.h>
#include <Pads/PadInfo.h>
#include <Pads/PplmlDocument.h>
#include <gtest/gtest.h>

// Defined outside this file, so the test program must link the fuzz target. C linkage has to
// match, or the linker looks for a mangled name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
using pplml::PplmlDocument;

// `times` must not be negative: for a non-empty text the cast turns -1 into a huge size and
// reserve() throws. Zero gives an empty string.
std::string repeated(const std::string& text, int times)
{
    std::string result;
    result.reserve(text.size() * (size_t) times);

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}

// Opening and closing tags balance, 2 giving "<a><a></a></a>", so depth is the one thing that can
// make the reader refuse the text.
std::string deepNesting(int levels)
{
    return repeated("<a>", levels) + repeated("</a>", levels);
}

// Each entity names the one before it ten times, so e1 is 10 copies of "lol" and e9 is 10^9
// copies, about 3 GB, from a text of less than 1 KB. The reader has to stop during expansion, as
// the input size gives no hint.
std::string billionLaughs()
{
    std::string dtd = "<!DOCTYPE p [<!ENTITY e0 \"lol\">";

    for (int i = 1; i <= 9; ++i)
        dtd += "\n<!ENTITY e" + std::to_string(i) + " \"" + repeated("&e" + std::to_string(i - 1) + ";", 10) + "\">";

    return dtd + "]><p v=\"&e9;\"/>";
}

struct HostileCase
{
    const char* name;
    // A function rather than a string, so the texts of many megabytes or tags are built when their
    // case runs and not while the program starts.
    std::function<std::string()> makeText; // raw bytes, handed to the reader unfiltered
    bool parses;
    // Compared for texts that parse as well: an unknown entity leaves an error behind although an
    // element comes back.
    const char* error;
};

class PplmlHostileInput : public testing::TestWithParam<HostileCase>
{
};

TEST_P(PplmlHostileInput, FailsClearlyOrReadsWithinBounds)
{
    auto& c = GetParam();
    auto text = c.makeText();

    PplmlDocument document({});
    // The pointer carries no length, so reading ends at the null that c_str() adds, and `text`
    // must stay alive during the parse. Going through juce::String::fromUTF8 first could alter the
    // malformed bytes under test.
    auto root = document.parseDocumentElement(juce::CharPointer_UTF8(text.c_str()), false);
    EXPECT_EQ(root != nullptr, c.parses);
    EXPECT_EQ(document.getLastParseError(), juce::String::fromUTF8(c.error));

    // The result is not looked at; this call is here to show a crash or a sanitizer report on the
    // same bytes.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Several cases sit right at a limit. MAX_DEPTH levels still parse, HugeInput exceeds
// MAX_INPUT_BYTES by the 7 bytes of its tags, and TooManyElements has MAX_NODES children plus the
// root. Attributes end in the same message as elements.
const HostileCase hostileCases[] = {
    {"DeepNesting", [] { return deepNesting(100000); }, false, "elements nested too deeply"},
    {"NestingWithinTheLimit", [] { return deepNesting(PplmlDocument::MAX_DEPTH); }, true, ""},
    {"BillionLaughs", billionLaughs, false, "entity expansion too large"},
    {"SelfReferringEntity", [] { return std::string("<!DOCTYPE p [<!ENTITY a \"x&a;\">]><p v=\"&a;\"/>"); }, false,
     "recursive entity"},
    {"MutuallyReferringEntities",
     [] { return std::string("<!DOCTYPE p [<!ENTITY a \"&b;\">\n<!ENTITY b \"&a;\">]><p v=\"&a;\"/>"); }, false,
     "recursive entity"},
    {"SelfReferringParameterEntity",
     [] { return std::string("<!DOCTYPE p [<!ENTITY % x \"%x; %x;\"> %x; %x;]><p v=\"&q;\"/>"); }, true,
     "unknown entity"},
    {"ExternalDtdIsNeverRead", [] { return std::string("<!DOCTYPE p SYSTEM \"/etc/passwd\"><p v=\"&root;\"/>"); }, true,
     "unknown entity"},
    {"HugeDtd", [] { return "<!DOCTYPE p [" + repeated("<!-- x -->", 10000) + "]><p/>"; }, false, "DTD too large"},
    {"HugeAttribute", [] { return "<p v=\"" + repeated("x", 1500000) + "\"/>"; }, true, ""},
    {"HugeInput", [] { return "<p>" + repeated("x", (int) PplmlDocument::MAX_INPUT_BYTES) + "</p>"; }, false,
     "input too large"},
    {"TooManyElements", [] { return "<p>" + repeated("<a/>", PplmlDocument::MAX_NODES) + "</p>"; }, false,
     "too many elements"},
    {"TooManyAttributes", [] { return "<p " + repeated("a='' ", PplmlDocument::MAX_NODES) + "/>"; }, false,
     "too many elements"},
    {"AmpersandsWithoutSemicolon", [] { return "<p v=\"" + repeated("&", 1000000) + "\"/>"; }, true, ""},
    {"UnterminatedClosingTagsDeepDown", [] { return repeated("<a>", 200) + repeated("</", 100000); }, false,
     "unmatched tags"},
    {"CommentStartsWithoutEnd", [] { return "<p>" + repeated("<!--", 100000); }, false, "unmatched tags"},
    {"InvalidCharacterReferences",
     [] { return std::string("<p v=\"&#0;&#xD800;&#x110000;&#xFFFFFFFF;&#99999999999;ok\"/>"); }, true,
     "illegal escape sequence"},
    {"ProcessingInstructionInText", [] { return std::string("<p> <?pi?>x</p>"); }, true, ""},
    {"UnterminatedProcessingInstructionInText", [] { return std::string("<p> x<?pi</p>"); }, false, "unmatched tags"},
    {"InvalidUtf8", [] { return std::string("<p v=\"\xFF\xC3\">\xFE\xF0\x9F</p>"); }, true, ""},
    {"MalformedUtf8InsideDeclarations",
     [] { return std::string("<!DOCTYPE p [\n<!ENTITY % pe \"<!ENTITY e 'v'>\"\xFF\xFF>\n%pe;\n]><p a=\"&e;\"/>"); },
     true, ""},
    {"TruncatedMultiByteText", [] { return std::string("<p>ok\xF0\x9F"); }, false, "unmatched tags"},
    {"StrayContinuationBytesInName", [] { return std::string("<p\x80\x80/>"); }, false,
     "illegal character found in p: '\xEF\xBF\xBD'"},
    {"HexReferenceStoppedByAMultiByteCharacter", [] { return std::string("<p a=\"&#x\xEE\xB3\xB3\"/>"); }, true,
     "illegal escape sequence"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PplmlHostileInput, testing::ValuesIn(hostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(PplmlHostileInputs, EveryTruncationOfAPadListFailsOrReadsWithoutHarm)
{
    juce::ValueTree project("PROJECT");
    Orvantis::PadAssign assign(project);
    pplml::PplmlElement root("ppl");
    root.createNewChildElement("head")->createNewChildElement("items")->addTextElement("8");
    auto* body = root.createNewChildElement("body");

    for (auto& pad : assign.banks[0]->pads)
        Orvantis::createPplItem(body, pad, true);

    juce::MemoryOutputStream out;
    root.writeTo(out, Orvantis::getPadListTextFormat());
    auto full = out.toString().toStdString();

    int parsed = 0;

    // Runs from the empty text up to and including the full one. The three lengths expected to
    // parse are size - 2, size - 1 and size, because the final line end is two bytes long and may
    // be missing or cut in half.
    for (size_t length = 0; length <= full.size(); ++length)
    {
        auto prefix = juce::String::fromUTF8(full.data(), (int) length);

        if (auto partial = pplml::parsePplml(prefix))
        {
            ++parsed;

            // The pad information is thrown away; reading it shows that items from a shortened
            // list can be handled.
            if (auto* partialBody = partial->getChildByNameIgnoreCase("body"))
                for (auto* item = partialBody->getFirstChildElement(); item != nullptr; item = item->getNextElement())
                    Orvantis::getPadInfo(item);
        }
    }

    // Only the whole list (with or without its last line end) is a document.
    EXPECT_EQ(parsed, 3);
}

} // namespace

/*
 * Checks the text form of the 64-pad list in both directions. Pads become items through
 * createPplItem and bytes through writePadListBytes; parsePplml turns text back into elements,
 * which getPadNumber and getPadInfo then read. The two tests of a whole list build it with
 * makeFullPadList, while the others use single items made by hand to reach odd numbers, volumes,
 * names and missing fields. A test that needs pads makes its own ValueTree and PadAssign, the tree
 * first, so no state passes between tests.
 */
#include <Core/Pad.h>
#include <Pads/PadInfo.h>
#include <Pads/PplmlDocument.h>
#include <gtest/gtest.h>

#include "PadListText.h"

namespace
{
using Orvantis::PadAssign;
using pplml::PplmlElement;

using halden::test::writePadListBytes;

// The whole list as the sync-to-card job lays it out, with a fixed clock reading.
std::unique_ptr<PplmlElement> makeFullPadList(PadAssign& assign)
{
    auto root = std::make_unique<PplmlElement>("ppl");
    auto* head = root->createNewChildElement("head");

    // Only the first entry names std::pair; the others take their type from it. The order here is
    // the order of the lines in the head, and "items" is a fixed text that has to agree with the 8
    // x 8 pads added below.
    for (auto [name, text] : {std::pair{"language", "UTF-8"},
                              {"version", "1.0"},
                              {"date", "2026-03-04"},
                              {"time", "05:06:07"},
                              {"items", "64"},
                              {"title", ""},
                              {"marker", "ZARN"},
                              {"product", ""}})
        head->createNewChildElement(name)->addTextElement(text);

    auto* body = root->createNewChildElement("body");

    // Banks outside and pads inside give ascending item numbers, A001 to A064. Passing true hands
    // each item to the body, which then owns it.
    for (auto& bank : assign.banks)
        for (auto& pad : bank->pads)
            Orvantis::createPplItem(body, pad, true);

    return root;
}

// Bank and pad count from 1 here, unlike the indices into PadAssign: bank 2, pad 3 gives (2 - 1) *
// 8 + 3 = 11, so A011. The name has to arrive already escaped, and the play method is fixed, so
// this fits only pads that keep the default one. An empty fname is a pair of tags but sname a
// single closed tag, and both forms count in a byte comparison.
std::string expectedItem(int bank, int pad, const std::string& fname, const std::string& color,
                         const std::string& volume, const std::string& advanced)
{
    char number[8];
    std::snprintf(number, sizeof(number), "A%03d", (bank - 1) * 8 + pad);
    return "    <item>\r\n"
           "      <outnumber>" +
           std::string(number) +
           "</outnumber>\r\n"
           "      <fname>" +
           fname +
           "</fname>\r\n"
           "      <sname/>\r\n"
           "      <_06color>" +
           color +
           "</_06color>\r\n"
           "      <_06volume>" +
           volume +
           "</_06volume>\r\n"
           "      <_06playmethod>method_latch</_06playmethod>\r\n"
           "      <_06advanced>" +
           advanced +
           "</_06advanced>\r\n"
           "      <comment>Bank" +
           std::to_string(bank) + "_" + std::to_string(pad) +
           "</comment>\r\n"
           "    </item>\r\n";
}

// Default colours by position within a bank, the same in all eight banks; pad 3 is red in each.
const char* const POSITION_COLORS[] = {"color_yellow", "color_orange", "color_red",  "color_blue",
                                       "color_lime",   "color_green",  "color_pink", "color_skyblue"};

// Compares all bytes, so indentation, CRLF line ends and the order of the fields are fixed too.
// One pad is changed and the other 63 show the defaults.
TEST(PadListFile, TheFullListIsWrittenByteForByte)
{
    juce::ValueTree project("PROJECT");
    PadAssign assign(project);
    auto& special = *assign.banks[1]->pads[2];
    // The ampersand and the apostrophe are written as they are, while angle brackets and double
    // quotes become entities. The accented letter stays as its two UTF-8 bytes.
    special.filename = juce::String::fromUTF8("Tom & Jerry's <b\xC3\xA9st> \"mix\".wav");
    special.volume = -6.5f;
    special.advanced = PAD_ADVANCED_BLEEP;

    std::string expected = "<ppl>\r\n"
                           "  <head>\r\n"
                           "    <language>UTF-8</language>\r\n"
                           "    <version>1.0</version>\r\n"
                           "    <date>2026-03-04</date>\r\n"
                           "    <time>05:06:07</time>\r\n"
                           "    <items>64</items>\r\n"
                           "    <title></title>\r\n"
                           "    <marker>ZARN</marker>\r\n"
                           "    <product></product>\r\n"
                           "  </head>\r\n"
                           "  <body>\r\n";

    for (int bank = 1; bank <= 8; ++bank)
        for (int pad = 1; pad <= 8; ++pad)
            expected += bank == 2 && pad == 3
                            ? expectedItem(bank, pad, "Tom & Jerry's &lt;b\xC3\xA9st&gt; &quot;mix&quot;.wav",
                                           POSITION_COLORS[pad - 1], "-6.5", "advanced_bleep")
                            : expectedItem(bank, pad, "", POSITION_COLORS[pad - 1], "0.0", "");

    expected += "  </body>\r\n"
                "</ppl>\r\n";

    EXPECT_EQ(writePadListBytes(*makeFullPadList(assign)), expected);
}

// Uses the last pad, number 64, so the highest index makes the round trip as well. Its name holds
// a bare ampersand, which the writer does not escape and the parser therefore has to accept.
TEST(PadListFile, AWrittenListReadsBackIntoTheSamePads)
{
    juce::ValueTree project("PROJECT");
    PadAssign written(project);
    auto& pad = *written.banks[7]->pads[7];
    pad.filename = juce::String::fromUTF8("Caf\xC3\xA9 & co 50%.wav");
    pad.volume = 3.0f;
    pad.playmethod = "method_touch";
    pad.advanced = PAD_ADVANCED_REVERB;
    pad.color = "color_purple";

    auto text = writePadListBytes(*makeFullPadList(written));
    auto root = pplml::parsePplml(juce::String::fromUTF8(text.data(), (int) text.size()));
    ASSERT_NE(root, nullptr);
    auto* body = root->getChildByNameIgnoreCase("body");
    ASSERT_NE(body, nullptr);
    // Without this check an empty body would pass, because the loop below would compare nothing.
    ASSERT_EQ(body->getNumChildElements(), 64);

    for (auto* item = body->getFirstChildElement(); item != nullptr; item = item->getNextElement())
    {
        auto number = Orvantis::getPadNumber(*item);
        // Turns the number back into indices: 64 gives 63 / 8 = 7 and 63 % 8 = 7. The cast applies
        // before the division, so the number has to lie between 1 and 64.
        auto& original = *written.banks[(size_t) (number - 1) / 8]->pads[(size_t) (number - 1) % 8];
        EXPECT_EQ(Orvantis::getPadNumber(original), number);

        auto info = Orvantis::getPadInfo(item);
        EXPECT_EQ(info.fname, original.filename.get());
        EXPECT_EQ(info.color, original.color.get());
        EXPECT_EQ(info.volume, original.volume.get());
        EXPECT_EQ(info.playmethod, original.playmethod.get());
        EXPECT_EQ(info.advanced, original.advanced.get());
    }
}

// The last argument of createPplItem decides ownership. With false the item is returned outside
// the body and the caller deletes it; with true it is appended and the body deletes it. The child
// "first" is there to show that the new item lands behind existing ones.
TEST(PadListFile, ItemNumbersAndComments)
{
    juce::ValueTree project("PROJECT");
    PadAssign assign(project);
    PplmlElement body("body");
    body.createNewChildElement("first");

    std::unique_ptr<PplmlElement> detached(Orvantis::createPplItem(&body, assign.banks[1]->pads[2], false));
    EXPECT_EQ(body.getNumChildElements(), 1);
    EXPECT_EQ(detached->getChildByNameIgnoreCase("outnumber")->getAllSubText(), "A011");
    EXPECT_EQ(detached->getChildByNameIgnoreCase("comment")->getAllSubText(), "Bank2_3");

    auto* kept = Orvantis::createPplItem(&body, assign.banks[7]->pads[7], true);
    EXPECT_EQ(body.getChildElement(1), kept);
    EXPECT_EQ(kept->getChildByNameIgnoreCase("outnumber")->getAllSubText(), "A064");
}

// The first character is dropped whatever it is, and the rest is read as a whole number with
// optional blanks and sign. Reading stops at the first other character, and no digits give 0.
TEST(PadListFile, PadNumbersAreReadWithTheFirstCharacterSkipped)
{
    struct Case
    {
        const char* outnumber; // null: no "outnumber" child
        int number;
    };

    // "A 7x" leaves " 7x" and so 7, and "011" loses its zero and still gives 11. The accented
    // letter is two bytes but one character, so the skip goes by characters; its literal is split
    // because the digits would otherwise extend the hex escape. Numbers too long for an int stop
    // at one billion either way.
    const Case cases[] = {
        {"A011", 11},
        {"a011", 11},
        {"#011", 11},
        {"\xC3\xA9"
         "011",
         11},
        {"A 7x", 7},
        {"A-3", -3},
        {"A+5", 5},
        {"A", 0},
        {"", 0},
        {"Axyz", 0},
        {"011", 11},
        {nullptr, 0},
        {"A99999999999999999999", 1000000000},
        {"A-99999999999999999999", -1000000000},
    };

    for (auto& c : cases)
    {
        PplmlElement item("item");

        // The mixed case shows that the child is found whatever its case. An empty string still
        // adds a child, unlike null, and both read as 0.
        if (c.outnumber != nullptr)
            item.createNewChildElement("OutNumber")->addTextElement(juce::String::fromUTF8(c.outnumber));

        EXPECT_EQ(Orvantis::getPadNumber(item), c.number) << (c.outnumber ? c.outnumber : "(none)");
    }
}

TEST(PadListFile, VolumesAreWrittenWithOneDecimalAndReadLikeScanf)
{
    juce::ValueTree project("PROJECT");
    PadAssign assign(project);
    auto pad = assign.banks[0]->pads[0];

    // 0.25 and 12.25 are exact in binary, so they are true ties and go to the even digit, 0.2 and
    // 12.2. 12.35f is stored slightly above 12.35 and becomes 12.4. A small negative value keeps
    // its sign as -0.0.
    for (auto [volume, text] : {std::pair{-6.5f, "-6.5"},
                                {3.0f, "3.0"},
                                {0.25f, "0.2"},
                                {-0.04f, "-0.0"},
                                {12.35f, "12.4"},
                                {12.25f, "12.2"}})
    {
        pad->volume = volume;
        std::unique_ptr<PplmlElement> item(Orvantis::createPplItem(nullptr, pad, false));
        EXPECT_EQ(item->getChildByNameIgnoreCase("_06volume")->getAllSubText(), text) << volume;
    }

    // Leading blanks, a plus sign and trailing text are accepted. Text that is no number, "nan",
    // "inf" and a value beyond the range of float all give 0.
    for (auto [text, volume] : {std::pair{"-6.5", -6.5f},
                                {" 3", 3.0f},
                                {"+2.5dB", 2.5f},
                                {"x1", 0.0f},
                                {"", 0.0f},
                                {"nan", 0.0f},
                                {"inf", 0.0f},
                                {"1e99", 0.0f},
                                {"-.5", -0.5f}})
    {
        PplmlElement item("item");
        item.createNewChildElement("_06volume")->addTextElement(text);
        // An exact comparison works because the expected values, such as -6.5 and -0.5, have exact
        // binary forms.
        EXPECT_EQ(Orvantis::getPadInfo(&item).volume, volume) << text;
    }
}

// An item without a play method reads as latch, not as empty text, and a null item gives the same
// defaults.
TEST(PadListFile, MissingFieldsKeepTheirDefaultsAndNamesIgnoreCase)
{
    auto root = pplml::parsePplml("<item><OUTNUMBER>A001</OUTNUMBER><FName>x.wav</FName>"
                                  "<_06COLOR>color_red</_06COLOR><_06Volume>1.5</_06Volume></item>");
    ASSERT_NE(root, nullptr);

    auto info = Orvantis::getPadInfo(root.get());
    EXPECT_EQ(info.fname, "x.wav");
    EXPECT_EQ(info.color, "color_red");
    EXPECT_EQ(info.volume, 1.5f);
    EXPECT_EQ(info.playmethod, "method_latch");
    EXPECT_EQ(info.advanced, "");

    auto empty = Orvantis::getPadInfo(nullptr);
    EXPECT_EQ(empty.playmethod, "method_latch");
    EXPECT_TRUE(empty.fname.isEmpty() && empty.color.isEmpty() && empty.advanced.isEmpty());
}

// Only what follows the last slash or backslash is kept, and a remainder of "." or ".." becomes
// empty: "a/.." leaves ".." and so nothing. "..wav" stays, since only the whole names are special.
// The rule is checked both through getPadInfo and on toPlainPadFileName itself.
TEST(PadListFile, FileNamesFromTheCardNeverLeaveTheirFolder)
{
    struct Case
    {
        const char* stored;
        const char* read;
    };

    const Case cases[] = {
        {"kick.wav", "kick.wav"},
        {"Tom & Jerry's 50%.wav", "Tom & Jerry's 50%.wav"},
        {"..wav", "..wav"},
        {"../../.ssh/authorized_keys", "authorized_keys"},
        {"/etc/passwd", "passwd"},
        {"SOUNDPAD\\..\\..\\boot.ini", "boot.ini"},
        {"sub/dir/", ""},
        {"..", ""},
        {".", ""},
        {"a/..", ""},
        {"C:\\Windows\\win.ini", "win.ini"},
    };

    for (auto& c : cases)
    {
        PplmlElement item("item");
        item.createNewChildElement("fname")->addTextElement(c.stored);
        EXPECT_EQ(Orvantis::getPadInfo(&item).fname, c.read) << c.stored;
        EXPECT_EQ(Orvantis::toPlainPadFileName(c.stored), c.read) << c.stored;
    }
}

} // namespace

/*
 * Checks how an update document in JSON becomes a record with a message, a download link and
 * version numbers. The parse helper runs the text through the JSON parser and hands the result to
 * fromDocument with a language name and a system code, which select the message and the link
 * independently. An object gives a record even if its contents are unusable, with empty texts and
 * zero versions in place of bad values; anything else tested gives no record.
 */
#include "Core/UpdateInformation.h"

#include <gtest/gtest.h>

using namespace Orvantis;

namespace
{

std::optional<UpdateInformation> parse(const juce::String& json, const juce::String& language = "English",
                                       const juce::String& systemCode = "en")
{
    return UpdateInformation::fromDocument(juce::JSON::parse(json), language, systemCode);
}

// The message is looked up by language name, the link by a key ending in the system code. Each
// falls back to its English entry by itself.
TEST(UpdateInformation, MessageFallsBackToEnglishAndLinkToTheEnglishKey)
{
    const juce::String document = R"json({"Halden_version1": {
        "messages": {"English": "Hello", "Japanese": "Konnichiwa", "German": ""},
        "mac_software_url_en": "https://download.zarn.example/en",
        "mac_software_url_ja": "https://download.zarn.example/ja"}})json";
    const juce::String englishOnly = R"json({"Halden_version1": {
        "messages": {"English": "Hello"},
        "mac_software_url_en": "https://download.zarn.example/en"}})json";

    struct Case
    {
        juce::String document, language, systemCode, message, url;
    };
    // The German message exists but is empty, which counts as missing, and there is no link key
    // for "de". Empty language and code also end at the English entries.
    const Case cases[] = {
        {document, "Japanese", "ja", "Konnichiwa", "https://download.zarn.example/ja"},
        {document, "German", "de", "Hello", "https://download.zarn.example/en"},
        {document, "", "", "Hello", "https://download.zarn.example/en"},
        {englishOnly, "Japanese", "ja", "Hello", "https://download.zarn.example/en"},
    };

    for (auto& c : cases)
    {
        auto info = parse(c.document, c.language, c.systemCode);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->message, c.message) << c.language;
        EXPECT_EQ(info->downloadUrl, c.url) << c.systemCode;
    }
}

// Major, minor and revision are shifted by 16, 8 and 0 bits, so 1, 2, 3 gives 0x010203. The text
// is joined from the separate numbers and not from the packed one.
TEST(UpdateInformation, VersionsArePackedIntoBytesAndJoinedByDots)
{
    struct Case
    {
        juce::String versionKeys;
        int number;
        juce::String text;
    };
    // Numbers in strings are read, even after a space; lists, objects, null, true and "3; rm -rf
    // /" give 0. 1e300 is capped at 2147483647, and its upper bits drop out when it is shifted by
    // 8. 2.9 is cut to 2. A minor of -1 sets all bits above the lowest eight, which hides the
    // major 2 in the packed number, while the text still shows "2.-1.0".
    const Case cases[] = {
        {R"json("mac_software_version_major": 1, "mac_software_version_minor": 2, "mac_software_version_revision": 3)json",
         0x010203, "1.2.3"},
        {R"json("mac_software_version_major": "1", "mac_software_version_minor": " 4", "mac_software_version_revision": "0")json",
         0x010400, "1.4.0"},
        {"", 0, "0.0.0"},
        {R"json("mac_software_version_major": [1], "mac_software_version_minor": {"a": 1},
            "mac_software_version_revision": "3; rm -rf /")json",
         0, "0.0.0"},
        {R"json("mac_software_version_major": true, "mac_software_version_minor": 1e300,
            "mac_software_version_revision": null)json",
         (int) (0xffffffffu << 8), "0.2147483647.0"},
        {R"json("mac_software_version_major": 2.9, "mac_software_version_minor": -1, "mac_software_version_revision": 0)json",
         (int) 0xffffff00u, "2.-1.0"},
    };

    for (auto& c : cases)
    {
        auto info = parse("{\"Halden_version1\": {" + c.versionKeys + "}}");
        ASSERT_TRUE(info.has_value()) << c.versionKeys;
        EXPECT_EQ(info->latestVersionNumber, c.number) << c.versionKeys;
        EXPECT_EQ(info->latestVersion, c.text) << c.versionKeys;
        // The current version does not come from the document, so it is the same in every case.
        EXPECT_EQ(info->currentVersionNumber, 0x010100);
        EXPECT_EQ(info->currentVersion, "1.1.0");
    }
}

TEST(UpdateInformation, HostileValuesGiveEmptyTextsAndNoNonWebLinks)
{
    // The links fail for different reasons: not a text, a scheme other than http or https, a space
    // in the address, or nothing after the scheme. The last two documents lack a usable object
    // under the expected root key.
    const juce::String cases[] = {
        R"json({"Halden_version1": {"messages": {"English": ["not", "text"]}, "mac_software_url_en": 42}})json",
        R"json({"Halden_version1": {"messages": "English", "mac_software_url_en": "javascript:alert(1)"}})json",
        R"json({"Halden_version1": {"messages": {"English": {"html": 1}}, "mac_software_url_en": "file:///etc/passwd"}})json",
        R"json({"Halden_version1": {"mac_software_url_en": "https://evil.example/a b"}})json",
        R"json({"Halden_version1": {"mac_software_url_en": "https://"}})json",
        R"json({"Halden_version1": [1, 2, 3]})json",
        R"json({"other_root": {"messages": {"English": "Hello"}}})json",
    };

    for (auto& document : cases)
    {
        auto info = parse(document);
        ASSERT_TRUE(info.has_value()) << document;
        EXPECT_TRUE(info->message.isEmpty()) << document;
        EXPECT_TRUE(info->downloadUrl.isEmpty()) << document;
        EXPECT_EQ(info->latestVersionNumber, 0) << document;
    }

    auto markup = parse(R"json({"Halden_version1": {"messages": {"English": "<script>alert(1)</script>"}}})json");
    ASSERT_TRUE(markup.has_value());
    EXPECT_EQ(markup->message, "<script>alert(1)</script>"); // kept as plain text, never interpreted

    // A link that is present but has an unaccepted scheme is treated like a missing one, so the
    // English key is used. Plain http is accepted as well as https.
    auto invalidLanguageLink = parse(R"json({"Halden_version1": {"mac_software_url_ja": "ftp://x.example/a",
                                         "mac_software_url_en": "http://download.zarn.example/en"}})json",
                                     "Japanese", "ja");
    ASSERT_TRUE(invalidLanguageLink.has_value());
    EXPECT_EQ(invalidLanguageLink->downloadUrl, "http://download.zarn.example/en");
}

// An empty object is enough for a record, but an empty value, a list, or a list wrapping a valid
// object is not. Callers can thus tell an unusable reply from one without news.
TEST(UpdateInformation, OnlyAJsonObjectGivesARecord)
{
    EXPECT_FALSE(UpdateInformation::fromDocument({}, "English", "en").has_value());
    EXPECT_FALSE(parse("[]").has_value());
    EXPECT_FALSE(parse("[{\"Halden_version1\": {}}]").has_value());
    EXPECT_TRUE(parse("{}").has_value());
}

} // namespace

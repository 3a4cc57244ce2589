/*
 * Checks which translation dictionary Orvantis::Localization picks and what juce::translate then
 * returns. A fixture test first writes its dictionaries into a temporary asset folder and then
 * constructs the Localization, since the constructor loads and selects; files added afterwards
 * would come too late. The chosen dictionary becomes JUCE's process-wide mapping, so the checks
 * read it through the global juce::translate, and the fixture clears it around every test. The
 * closing tests need no files: they cover how a language code is taken from a locale name and from
 * the environment variables.
 */
#include "Support/TemporaryAssetFolder.h"

#include "Core/Localization.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::TemporaryAssetFolder;

// Keys and values are decoded as UTF-8 explicitly, because juce::String built straight from a char
// pointer expects plain ASCII and would garble the Japanese text. A key given twice keeps its last
// value.
juce::StringPairArray entries(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    juce::StringPairArray result;
    for (const auto& [key, value] : pairs)
        result.set(juce::String::fromUTF8(key), juce::String::fromUTF8(value));
    return result;
}

// The framework's mapping is process-wide: every test starts without one.
class LocalizationTest : public testing::Test
{
protected:
    // Cleared before the test as well as after it, so that a mapping left behind by code outside
    // this fixture cannot answer a translate call here.
    void SetUp() override { juce::LocalisedStrings::setCurrentMappings(nullptr); }
    void TearDown() override { juce::LocalisedStrings::setCurrentMappings(nullptr); }

    // English sorts before Japanese, so the two get index 0 and 1. English carries the fallback
    // flag, and "Cancel" is left out of Japanese so that tests can watch a lookup fall through.
    // The parameter is the country code written into the Japanese file.
    void addEnglishAndJapanese(const char* japaneseCountries = "ja")
    {
        assets.addDictionary("Translations/English.txt", "English", "en",
                             entries({{"Meta_IsFallbackLanguage", "true"}, {"Save", "Save"}, {"Cancel", "Cancel"}}));
        assets.addDictionary("Translations/Japanese.txt", "Japanese", japaneseCountries,
                             entries({{"Save", "保存"}}));
    }

    TemporaryAssetFolder assets;
};

TEST_F(LocalizationTest, TheSystemLanguageCodeChoosesTheFirstDictionary)
{
    addEnglishAndJapanese();
    Orvantis::Localization localization("ja");

    EXPECT_EQ(localization.getCurrentLanguage(), "Japanese");
    EXPECT_EQ(localization.getCurrentIndex(), 1);
    EXPECT_EQ(localization.getFallbackIndex(), 0);
    // The expected value spells out the UTF-8 bytes of the two characters stored for "Save" in the
    // Japanese dictionary, three bytes each.
    EXPECT_EQ(juce::translate("Save"), juce::String(juce::CharPointer_UTF8("\xe4\xbf\x9d\xe5\xad\x98")));
}

TEST_F(LocalizationTest, ACountryCodeInUpperCaseDoesNotMatchAndTheFallbackStandsIn)
{
    // The dictionary says "JA" and the request says "ja". The comparison respects case, so nothing
    // matches and the flagged English dictionary at index 0 is used.
    addEnglishAndJapanese("JA");
    Orvantis::Localization localization("ja");

    EXPECT_EQ(localization.getCurrentIndex(), 0);
    EXPECT_EQ(localization.getCurrentLanguage(), "English");
    EXPECT_EQ(juce::translate("Save"), "Save");
}

TEST_F(LocalizationTest, WithoutAFallbackAnUnservedLanguageSelectsNothing)
{
    assets.addDictionary("Translations/Japanese.txt", "Japanese", "ja", entries({{"Save", "hozon"}}));
    // An empty code matches no dictionary and none carries the fallback flag, so the index stays
    // -1 and no mapping is installed at all.
    Orvantis::Localization localization("");

    EXPECT_EQ(localization.getCurrentIndex(), -1);
    EXPECT_TRUE(localization.getCurrentLanguage().isEmpty());
    EXPECT_EQ(juce::LocalisedStrings::getCurrentMappings(), nullptr);
}

TEST_F(LocalizationTest, WithoutDictionariesEveryTextShowsAsItsKey)
{
    Orvantis::Localization localization("ja");

    EXPECT_TRUE(localization.getDictionaries().isEmpty());
    EXPECT_EQ(localization.getFallbackIndex(), -1);
    EXPECT_EQ(juce::translate("Save"), "Save");
}

TEST_F(LocalizationTest, AKeyMissingFromADictionaryComesFromTheFallback)
{
    addEnglishAndJapanese();
    Orvantis::Localization localization("ja");

    // Japanese is selected but has no "Cancel", so the text comes from English. A key that neither
    // dictionary holds is returned unchanged.
    EXPECT_EQ(juce::translate("cancel"), "Cancel"); // keys match ignoring case
    EXPECT_EQ(juce::translate("Not anywhere"), "Not anywhere");
}

TEST_F(LocalizationTest, OfTwoFallbackFlagsTheLaterFileInNameOrderWins)
{
    // The names are chosen to show the sort order: by character code "B" (0x42) would come before
    // "a" (0x61), yet a_first.txt is expected at index 0, so the order ignores case. The flag
    // value "TRUE" counts just like "true".
    assets.addDictionary("Translations/B_second.txt", "Second", "xx",
                         entries({{"Meta_IsFallbackLanguage", "TRUE"}, {"Only", "second"}, {"Extra", "from second"}}));
    assets.addDictionary("Translations/a_first.txt", "First", "yy",
                         entries({{"Meta_IsFallbackLanguage", "true"}, {"Only", "first"}}));
    // "none" equals neither "xx" nor "yy", so the code itself selects nothing and the flags
    // decide.
    Orvantis::Localization localization("none");

    ASSERT_EQ(localization.getDictionaries().size(), 2);
    EXPECT_EQ(localization.getDictionaries()[0]->getLanguageName(), "First");
    EXPECT_EQ(localization.getFallbackIndex(), 1);

    // With First selected, its own "Only" wins over the fallback's, while "Extra", which First
    // lacks, is taken from Second.
    localization.selectDictionaryInternal(0);
    EXPECT_EQ(juce::translate("Only"), "first");
    EXPECT_EQ(juce::translate("Extra"), "from second");
}

TEST_F(LocalizationTest, OnlyLowerCaseTxtFilesAndNonEmptyOnesAreLoaded)
{
    addEnglishAndJapanese();
    // Each of these three files fails for a different reason: the extension in upper case, no
    // content, and another extension. The count must therefore stay at the two dictionaries added
    // above.
    assets.addDictionary("Translations/German.TXT", "German", "de", entries({{"Save", "Speichern"}}));
    assets.addText("Translations/Empty.txt", {});
    assets.addText("Translations/Notes.md", "language: Notes");
    Orvantis::Localization localization("de");

    EXPECT_EQ(localization.getDictionaries().size(), 2);
    EXPECT_EQ(localization.indexOfLanguage("German"), -1);
    EXPECT_EQ(localization.getCurrentLanguage(), "English") << "nothing serves German: the fallback stands in";
}

struct CountingListener : Orvantis::Localization::Listener
{
    void localizationChanged(Orvantis::Localization&) override { ++calls; }
    int calls = 0;
};

TEST_F(LocalizationTest, SelectingSwitchesTellsListenersAndIgnoresTheCurrentIndex)
{
    addEnglishAndJapanese();
    Orvantis::Localization localization("ja");
    CountingListener listener;
    localization.addListener(&listener);

    // The constructor has already selected index 1 for "ja", so asking for it again must not
    // notify.
    localization.selectDictionaryInternal(1);
    EXPECT_EQ(listener.calls, 0);

    localization.selectDictionaryInternal(0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(localization.getCurrentLanguage(), "English");

    // Outside the list: the fallback, which is selected already.
    localization.selectDictionaryInternal(7);
    EXPECT_EQ(listener.calls, 1);
    localization.selectDictionaryInternal(1);
    localization.selectDictionaryInternal(-1);
    EXPECT_EQ(localization.getCurrentIndex(), 0);
    // The two calls above each change the selection: from 0 to 1, then -1 resolves to the fallback
    // at 0. That takes the count from 1 to 3.
    EXPECT_EQ(listener.calls, 3);

    localization.removeListener(&listener);
}

TEST_F(LocalizationTest, WithoutAFallbackAnUnknownIndexClearsTheTranslationButKeepsTheSelection)
{
    assets.addDictionary("Translations/Japanese.txt", "Japanese", "ja", entries({{"Save", "hozon"}}));
    Orvantis::Localization localization("ja");
    ASSERT_EQ(juce::translate("Save"), "hozon");

    // There is no fallback to resolve -1 to, so the mapping goes and "Save" shows as its key, but
    // the index and language name still report Japanese.
    localization.selectDictionaryInternal(-1);

    EXPECT_EQ(juce::translate("Save"), "Save");
    EXPECT_EQ(localization.getCurrentIndex(), 0);
    EXPECT_EQ(localization.getCurrentLanguage(), "Japanese");
}

TEST_F(LocalizationTest, ADictionaryNamesItsDefaultTypefaceByFontFileStem)
{
    if (!assets.addSystemFont("Fonts/NotoSans-Regular.ttf", "NotoSans-Regular.ttf"))
        GTEST_SKIP() << "fonts-noto-core is not installed";

    // This file has the right extension but cannot be parsed as a font, so it must be left out of
    // the list: one typeface is expected, not two.
    assets.addText("Fonts/Broken.ttf", "not a font");
    assets.addDictionary("Translations/English.txt", "English", "en",
                         entries({{"Meta_DefaultSansSerifTypefaceFile", "NotoSans-Regular"}}));
    // No font file has the stem "Absent-Font", so selecting this dictionary must yield a null
    // typeface and not keep the one chosen for English.
    assets.addDictionary("Translations/Japanese.txt", "Japanese", "ja",
                         entries({{"Meta_DefaultSansSerifTypefaceFile", "Absent-Font"}}));

    Orvantis::Localization localization("en");

    ASSERT_EQ(localization.getTypefaces().size(), 1u);
    EXPECT_EQ(localization.getTypefaces()[0].name, "NotoSans-Regular");
    ASSERT_NE(localization.getDefaultTypeface(), nullptr);
    // The entry is looked up by its file stem, "NotoSans-Regular", while the typeface reports the
    // family name stored inside the font.
    EXPECT_EQ(localization.getDefaultTypeface()->getName(), "Noto Sans");

    localization.selectDictionaryInternal(1);
    EXPECT_EQ(localization.getDefaultTypeface(), nullptr);
}

TEST(LocaleLanguageCode, TakesTheLanguagePartOfTheLocaleName)
{
    // The code ends at the first "_", "." or "@". "C" and "POSIX" name no language and give an
    // empty code, also with an encoding behind them as in "C.UTF-8".
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"en_GB", "en"}, {"de.UTF-8", "de"}, {"sr@latin", "sr"},
        {"C", ""},             {"POSIX", ""},   {"C.UTF-8", ""},    {"", ""},
    };

    for (const auto& [locale, code] : cases)
        EXPECT_EQ(Orvantis::Localization::languageCodeOfLocale(locale), code) << locale;
}

TEST(LocaleLanguageCode, ReadsLcAllBeforeLcMessagesBeforeLang)
{
    const juce::String saved[] = {juce::SystemStats::getEnvironmentVariable("LC_ALL", {}),
                                  juce::SystemStats::getEnvironmentVariable("LC_MESSAGES", {}),
                                  juce::SystemStats::getEnvironmentVariable("LANG", {})};
    // An unset variable and an empty one are both saved as an empty string, so both come back as
    // unset. The checks below use EXPECT and not ASSERT, because an early return would skip this
    // step and leave the changed environment to later tests.
    auto restore = [&] {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (int i = 0; i < 3; ++i)
            saved[i].isEmpty() ? unsetenv(names[i]) : setenv(names[i], saved[i].toRawUTF8(), 1);
    };

    // LC_ALL has to go first: if the machine running the tests sets it, it would hide the other
    // two variables.
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Orvantis::Localization::getSystemLanguageCode(), "fr");

    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Orvantis::Localization::getSystemLanguageCode(), "de");

    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Orvantis::Localization::getSystemLanguageCode(), "ja");

    restore();
}

} // namespace

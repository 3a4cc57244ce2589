/*
 * Builds real ApplicationCore objects and checks what a core sets up while it lives and takes down
 * when it goes: settings, language, MP3 writing, look and feel, and the services for device jobs.
 * Most tests put the core in an inner scope and look at the global state before, during and after
 * it. That state belongs to the whole process and the settings to the user's home folder, so the
 * fixture clears settings and translations before each test. The window tests at the end need no
 * core and check plain arithmetic on screen sizes.
 */
#include "Support/TemporaryAssetFolder.h"

#include "Core/Application.h"
#include "Core/ApplicationCore.h"
#include "Core/MyPropertyStorage.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::TemporaryAssetFolder;

// The path is spelled out here and not asked of the core, so a change of the place where users'
// settings are kept makes a test fail.
juce::File settingsFolder()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config/ZARN/VELMOR Halden");
}

// Each test starts from a first run: no settings and no translation in force.
class ApplicationCoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The parent goes too, so a core has to create both folder levels by itself.
        settingsFolder().getParentDirectory().deleteRecursively();
        juce::LocalisedStrings::setCurrentMappings(nullptr);
    }

    void TearDown() override { juce::LocalisedStrings::setCurrentMappings(nullptr); }

    // English is marked as the fallback. "Save" reads the same as its key in English, so it cannot
    // show whether a dictionary is in force; "TRACK_Effect" differs from its text in both
    // languages, and an untranslated key would come back unchanged.
    void addDictionaries()
    {
        juce::StringPairArray english, japanese;
        english.set("Meta_IsFallbackLanguage", "true");
        english.set("Save", "Save");
        english.set("TRACK_Effect", "Effect");
        japanese.set("Save", "hozon");
        japanese.set("TRACK_Effect", "kouka");
        assets.addDictionary("Translations/English.txt", "English", "en", english);
        assets.addDictionary("Translations/Japanese.txt", "Japanese", "ja", japanese);
    }

    // Stores the setting through a core that is gone again on return, so the next core has to read
    // it from disk as after a restart of the program.
    static void storeLanguage(const juce::String& language)
    {
        Orvantis::ApplicationCore core("none");
        core.getEngine().getApplicationSettings().setValue(Orvantis::ApplicationCore::LANGUAGE_KEY, language);
    }

    TemporaryAssetFolder assets;
};

TEST_F(ApplicationCoreTest, SettingsLiveInTheCompanyAndApplicationFolderOfTheUsersConfig)
{
    EXPECT_FALSE(settingsFolder().exists());
    {
        Orvantis::ApplicationCore core("none");
        auto& storage = core.getEngine().getPropertyStorage();

        EXPECT_EQ(storage.getAppPrefsFolder(), settingsFolder());
        EXPECT_TRUE(settingsFolder().isDirectory());
        EXPECT_EQ(storage.getApplicationName(), "VELMOR Halden");
        EXPECT_EQ(core.getEngine().getApplicationSettings().getFile(), settingsFolder().getChildFile("Settings.xml"));
        EXPECT_FALSE(core.getEngine().getApplicationSettings().getBoolValue("automatically_sync_time"));

        // The change is made just before the core goes, and the file is looked for only after the
        // scope has ended, when the settings must have been written.
        core.getEngine().getApplicationSettings().setValue("automatically_sync_time", true);
    }
    EXPECT_TRUE(settingsFolder().getChildFile("Settings.xml").existsAsFile());
}

TEST_F(ApplicationCoreTest, WithoutALanguageSettingTheSystemsChoiceStays)
{
    addDictionaries();
    Orvantis::ApplicationCore core("ja");

    EXPECT_EQ(core.getLocalization().getCurrentLanguage(), "Japanese");
    EXPECT_EQ(juce::translate("Save"), "hozon");
}

struct LanguageChoiceCase
{
    const char* name;
    const char* systemLocale;
    const char* stored; // nullptr: no "Language" setting
    const char* expectedLanguage;
    const char* expectedEffect; // the text of a key that differs from its English text
};

// Takes the cleared settings and the asset folder from the fixture and adds the parameter of each
// case.
class LanguageChoice : public ApplicationCoreTest, public testing::WithParamInterface<LanguageChoiceCase>
{
};

TEST_P(LanguageChoice, FollowsTheStoredSettingThenTheSystem)
{
    const auto& c = GetParam();
    addDictionaries();
    if (c.stored != nullptr)
        storeLanguage(c.stored);
    // The core that stored the language may have put translations in force. They are dropped so
    // that the texts checked below can come only from the core under test.
    juce::LocalisedStrings::setCurrentMappings(nullptr);

    // The case gives a full locale, and the core takes a language code. "ja_JP.UTF-8" has to lead
    // to the dictionary registered as "ja", while "C", "POSIX" and an empty locale end at the
    // fallback.
    Orvantis::ApplicationCore core(Orvantis::Localization::languageCodeOfLocale(c.systemLocale));

    EXPECT_EQ(core.getLocalization().getCurrentLanguage(), c.expectedLanguage);
    EXPECT_EQ(juce::translate("TRACK_Effect"), c.expectedEffect);
}

// The name of a case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. In NamesMatchExactly the stored "japanese" misses "Japanese" by its case,
// and the result is the English fallback even though the system asks for Japanese.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    testing::Values(LanguageChoiceCase{"OverSystemChoice", "en", "Japanese", "Japanese", "kouka"},
                    LanguageChoiceCase{"WithoutSystemChoice", "xx", "Japanese", "Japanese", "kouka"},
                    // A name that matches no dictionary selects the fallback...
                    LanguageChoiceCase{"UnknownGivesFallback", "ja", "Klingon", "English", "Effect"},
                    // ...which already stands in for a system language that no dictionary serves.
                    LanguageChoiceCase{"UnknownOnAnUnservedSystem", "xx", "Klingon", "English", "Effect"},
                    LanguageChoiceCase{"NamesMatchExactly", "ja", "japanese", "English", "Effect"},
                    LanguageChoiceCase{"CLocale", "C", nullptr, "English", "Effect"},
                    LanguageChoiceCase{"CUtf8Locale", "C.UTF-8", nullptr, "English", "Effect"},
                    LanguageChoiceCase{"PosixLocale", "POSIX", nullptr, "English", "Effect"},
                    LanguageChoiceCase{"NoLocale", "", nullptr, "English", "Effect"},
                    LanguageChoiceCase{"UnservedLanguage", "de_DE.UTF-8", nullptr, "English", "Effect"},
                    LanguageChoiceCase{"ServedLanguage", "ja_JP.UTF-8", nullptr, "Japanese", "kouka"},
                    LanguageChoiceCase{"StoredOverCLocale", "C", "Japanese", "Japanese", "kouka"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationCoreTest, Mp3WritingGoesThroughTheLameBesideTheAppFolder)
{
    // The path is only calculated, so nothing needs to exist there: from bin/velmor-halden it goes
    // up to the app folder and down to Resources/Bin/lame.
    auto executable = juce::File("/opt/VELMOR Halden/bin/velmor-halden");
    EXPECT_EQ(Orvantis::ApplicationCore::getLameExecutableFor(executable),
              juce::File("/opt/VELMOR Halden/Resources/Bin/lame"));

    Orvantis::ApplicationCore core("none");
    EXPECT_NE(core.getEngine().getAudioFileFormatManager().getLameFormat(), nullptr);
    EXPECT_NE(core.getEngine().getAudioFileFormatManager().writeFormats.findFormatForFileExtension(".mp3"), nullptr);
}

TEST_F(ApplicationCoreTest, IsReachableWhileItLivesAndLeavesNoLookAndFeelBehind)
{
    EXPECT_EQ(Orvantis::ApplicationCore::getInstance(), nullptr);
    {
        Orvantis::ApplicationCore core("none");
        EXPECT_EQ(Orvantis::ApplicationCore::getInstance(), &core);
        EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &core.getLookAndFeel());
    }
    EXPECT_EQ(Orvantis::ApplicationCore::getInstance(), nullptr);
    // JUCE supplies a look and feel of its own when none is set, so the call is valid after the
    // core has gone. The cast shows that the default is no longer of the program's class.
    EXPECT_EQ(dynamic_cast<Orvantis::OrvantisLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

// Contexts nest: the core installs one for its lifetime, a Scoped object covers it, and the end of
// that inner scope brings the core's context back. An empty context can still be asked for the
// sound pad folder and answers with an empty file.
TEST_F(ApplicationCoreTest, GivesTheDeviceJobsItsServicesWhileItLives)
{
    EXPECT_EQ(Orvantis::DeviceJobContext::get().manager, nullptr);
    {
        Orvantis::ApplicationCore core("none");
        auto context = Orvantis::DeviceJobContext::get();
        EXPECT_EQ(context.manager, &core.getMarluneManager());
        EXPECT_EQ(context.engine, &core.getEngine());
        EXPECT_EQ(context.projectManager, &core.getProjectManager());
        EXPECT_EQ(context.getSoundPadDirectory(), juce::File()) << "no project is open";
        {
            const Orvantis::DeviceJobContext::Scoped testContext{Orvantis::DeviceJobContext{}};
            EXPECT_EQ(Orvantis::DeviceJobContext::get().manager, nullptr) << "the inner scope counts";
        }
        EXPECT_EQ(Orvantis::DeviceJobContext::get().manager, &core.getMarluneManager());
    }
    EXPECT_EQ(Orvantis::DeviceJobContext::get().manager, nullptr);
    EXPECT_EQ(Orvantis::DeviceJobContext::get().getSoundPadDirectory(), juce::File());
}

TEST(MainWindowSize, FitsTheDisplaysUserArea)
{
    struct Case
    {
        juce::Rectangle<int> userArea;
        int titledExtra, resizableExtra;
        juce::Point<int> expected;
    };
    // The size aims at 1280 by 800 and shrinks to what the user area leaves. With a height of 820
    // and 28 for the title, 792 remain; 828 leaves exactly 800. In the fourth case 792 is 900 less
    // 28 and less twice 40.
    const Case cases[] = {
        {{1920, 1080}, 28, 0, {1280, 800}},
        {{1024, 1080}, 28, 0, {1024, 800}},
        {{1920, 820}, 28, 0, {1280, 792}},
        {{1920, 900}, 28, 40, {1280, 792}},
        {{1280, 828}, 28, 0, {1280, 800}},
        {{800, 600}, 0, 0, {800, 600}},
    };

    for (const auto& c : cases)
        EXPECT_EQ(Orvantis::Application::getMainWindowSize(c.userArea, c.titledExtra, c.resizableExtra), c.expected)
            << c.userArea.toString();
}

TEST(MainWindowSize, PlacesTheFramedWindowInTheMiddleOfTheUserArea)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> userArea;
        juce::BorderSize<int> frame; // top, left, bottom, right
        juce::Rectangle<int> expected;
    };
    // The expected bounds leave out the frame, which is centred together with the content. On the
    // 1366 by 768 screen the height is 768 - 22 - 1 = 745; the framed width is 1282, so 42 remain
    // on the left and the border of 1 gives x = 43. In the last case the area starts at 30, so y
    // is 30 + 26 = 56.
    const Case cases[] = {
        {"no frame", {0, 0, 1920, 1080}, {}, {320, 140, 1280, 800}},
        {"small screen, title bar and borders", {0, 0, 1366, 768}, {22, 1, 1, 1}, {43, 22, 1280, 745}},
        {"full HD, title bar and borders", {0, 0, 1920, 1080}, {22, 1, 1, 1}, {320, 150, 1280, 800}},
        {"panel at the top", {0, 30, 1366, 738}, {26, 4, 4, 4}, {43, 56, 1280, 708}},
    };

    for (const auto& c : cases)
    {
        const auto bounds = Orvantis::Application::getMainWindowBounds(c.userArea, c.frame);
        EXPECT_EQ(bounds, c.expected) << c.name;
        // With its frame added back, the window must lie wholly inside the user area, so neither
        // the title bar nor a border is cut off.
        EXPECT_TRUE(c.userArea.contains(c.frame.addedTo(bounds))) << c.name;
    }
}

} // namespace

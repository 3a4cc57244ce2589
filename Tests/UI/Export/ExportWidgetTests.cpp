/*
 * Tests the parts of the export dialog one at a time, without the dialog around them. Pure
 * helpers, such as those for size text, addresses and loudness, are run through tables of cases.
 * Widgets are built with a scripted dialog service, a temporary settings file or a manual clock,
 * then clicked and checked by their state, their pixels or what they saved. The expected numbers
 * follow from the layout and scaling of the widgets, so a change there has to be carried over
 * here.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/ManualClock.h"
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "UI/Export/CommonControlComponent.h"
#include "UI/Export/ExportChoiceLists.h"
#include "UI/Export/ExportProgressDialogContent.h"
#include "UI/Export/ImagePicker.h"
#include "UI/Export/LoudnessNormalizationSetting.h"
#include "UI/Export/UploadShortcutPopup.h"
#include "UI/Export/UploadShortcuts.h"

#include <gtest/gtest.h>

using namespace halden::test;
using Orvantis::CommonControlComponent;
using Orvantis::ExportOption;
using Orvantis::ExportOptionUpdateService;

namespace
{

TEST(ExportSizeText, ShowsWholeMegabytesWithSeparatorsAndTurnsRedAt250)
{
    struct Case
    {
        long long bytes;
        const char* text;
        juce::uint32 colour;
    };
    // Megabytes are rounded down, and the colour follows the bytes: 250 * 1048576 = 262144000 is
    // the first red value, while one byte less reads 249 and stays grey. A negative size reads as
    // 0.
    const Case cases[] = {
        {-1, "File Size: 0 MByte", 0xFF6A6A6A},
        {0, "File Size: 0 MByte", 0xFF6A6A6A},
        {1048575, "File Size: 0 MByte", 0xFF6A6A6A},
        {999LL * 1048576, "File Size: 999 MByte", 0xFFFF0000},
        {262144000 - 1, "File Size: 249 MByte", 0xFF6A6A6A},
        {262144000, "File Size: 250 MByte", 0xFFFF0000},
        {1024LL * 1048576, "File Size: 1,024 MByte", 0xFFFF0000},
        {5LL * 1024 * 1048576, "File Size: 5,120 MByte", 0xFFFF0000},
        {12345678LL * 1048576, "File Size: 12,345,678 MByte", 0xFFFF0000},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CommonControlComponent::formatEstimatedSize(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(CommonControlComponent::getEstimatedSizeColour(c.bytes).getARGB(), c.colour) << c.bytes;
    }
}

// The order of the members matters: settings is built from the file's path and destroyed first, so
// anything it still saves is written before the temporary file is deleted.
struct SettingsFile
{
    juce::TemporaryFile file{".settings"};
    juce::PropertiesFile settings{file.getFile(), juce::PropertiesFile::Options()};
};

TEST(UploadShortcutSetting, ReadsEveryChildInOrderWhateverItsTag)
{
    struct Case
    {
        const char* stored;
        juce::StringArray expected;
    };
    // A missing setting, text that is no XML and an empty list all load as an empty list. Empty
    // rows are kept, since a row's position counts, and a child without a url attribute loads as
    // an empty string.
    const Case cases[] = {
        {nullptr, {}},
        {"not xml", {}},
        {"<URLS/>", {}},
        {"<URLS><Url url=\"https://a.example\"/><Url url=\"\"/><Url url=\"https://b.example\"/></URLS>",
         {"https://a.example", "", "https://b.example"}},
        {"<URLS><Other url=\"ftp://c.example\"/><Url/></URLS>", {"ftp://c.example", ""}},
    };
    for (const auto& c : cases)
    {
        SettingsFile file;
        // A null entry leaves the key unset, which is a different case from storing an empty or
        // broken value.
        if (c.stored != nullptr)
            file.settings.setValue(Orvantis::UploadShortcuts::settingKey, c.stored);
        EXPECT_EQ(Orvantis::UploadShortcuts::load(file.settings), c.expected) << (c.stored ? c.stored : "(missing)");
    }
}

TEST(UploadShortcutSetting, AcceptsOnlyWebAddressesWithAHostTrimmed)
{
    struct Case
    {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"https://upload.example/show", true},
        {"  HTTPS://upload.example  ", true},
        {"http://a.example", true},
        {"ftp://files.example/in", true},
        {"upload.example", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example/$(id)", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orvantis::UploadShortcuts::isAcceptable(c.typed), c.accepted) << c.typed;
}

class ExportCommonControls : public ::testing::Test
{
protected:
    DefaultLookAndFeel lookAndFeel;
    ScriptedDialogService dialogs;
    SettingsFile file;
    ExportOptionUpdateService service{ExportOption::createInitial(-1)};
};

TEST_F(ExportCommonControls, ListsTheSavedAddressesByPositionAndShowsTheFirst)
{
    file.settings.setValue(
        Orvantis::UploadShortcuts::settingKey,
        "<URLS><Url url=\"https://a.example\"/><Url url=\"\"/><Url url=\"https://b.example\"/></URLS>");
    CommonControlComponent strip(&service, dialogs, file.settings);
    // Three rows are saved but the empty one gets no item. An item's id is its row plus one, so
    // the third row keeps id 3 although it is second in the box.
    EXPECT_EQ(strip.uploadShortcutBox.getNumItems(), 2);
    EXPECT_EQ(strip.uploadShortcutBox.getItemId(0), 1);
    EXPECT_EQ(strip.uploadShortcutBox.getItemId(1), 3);
    EXPECT_EQ(strip.uploadShortcutBox.getText(), "https://a.example");
}

TEST_F(ExportCommonControls, AccessOpensTheTrimmedAddressThroughTheServiceAndSavesTheList)
{
    file.settings.setValue(Orvantis::UploadShortcuts::settingKey, "<URLS><Url url=\"https://a.example\"/></URLS>");
    CommonControlComponent strip(&service, dialogs, file.settings);
    strip.setSize(504, 108);
    UiHarness ui(strip);

    // The flag opens says whether the address reaches the dialog service at all; browserStarts is
    // what the service is told to report back.
    struct Case
    {
        const char* typed;
        bool opens;
        bool browserStarts;
    };
    const Case cases[] = {
        {"  HTTPS://new.example/feed  ", true, true},
        {"new.example", false, true},
        {"https://refused.example", true, false},
    };
    int expectedOpened = 0;
    for (const auto& c : cases)
    {
        dialogs.setWebAddressesOpen(c.browserStarts);
        // Notifies synchronously, so the strip has handled the new text before the button is
        // clicked.
        strip.uploadShortcutBox.setText(c.typed, juce::sendNotificationSync);
        ui.click(strip.accessButton);
        UiHarness::settle();
        if (c.opens)
            ++expectedOpened;
        // The service's list grows over all cases, so it is compared with a running total: 1, 1
        // and 2.
        ASSERT_EQ(dialogs.getOpenedWebAddresses().size(), expectedOpened) << c.typed;
        if (c.opens)
        {
            // Only the surrounding spaces are removed; the upper-case scheme is passed on as
            // typed.
            EXPECT_EQ(dialogs.getOpenedWebAddresses().getLast().toString(false), juce::String(c.typed).trim())
                << c.typed;
        }
    }
    // The refused address did reach the service but is not saved, because its browser did not
    // start. The one without a scheme never got that far.
    EXPECT_EQ(Orvantis::UploadShortcuts::load(file.settings),
              juce::StringArray({"https://a.example", "HTTPS://new.example/feed"}))
        << "only the address that opened joins the list";
}

TEST(UploadShortcutPopupRows, ShowTheSavedRowsAndAccessSavesAllThree)
{
    DefaultLookAndFeel lookAndFeel;
    ScriptedDialogService dialogs;
    SettingsFile file;
    file.settings.setValue(Orvantis::UploadShortcuts::settingKey,
                           "<URLS><Url url=\"https://a.example\"/><Url url=\" https://b.example \"/></URLS>");
    Orvantis::UploadShortcutPopup popup(dialogs, file.settings);
    UiHarness ui(popup);
    EXPECT_EQ(popup.urlEditors[0]->getText(), "https://a.example");
    EXPECT_EQ(popup.urlEditors[2]->getText(), "");
    UiHarness::saveSnapshot(popup, "upload-shortcut-popup");

    // The empty row is clicked first, while the list of opened addresses is still empty, so any
    // opening would show.
    ui.click(*popup.accessButtons[2]);
    EXPECT_TRUE(dialogs.getOpenedWebAddresses().isEmpty()) << "an empty row does nothing";
    ui.click(*popup.accessButtons[1]);
    ASSERT_EQ(dialogs.getOpenedWebAddresses().size(), 1);
    EXPECT_EQ(dialogs.getOpenedWebAddresses()[0].toString(false), "https://b.example");
    // The address is trimmed for opening only. The popup saves its rows as they stand, spaces and
    // empty third row included, whereas the strip saves the trimmed text.
    EXPECT_EQ(Orvantis::UploadShortcuts::load(file.settings),
              juce::StringArray({"https://a.example", " https://b.example ", ""}));
}

TEST(LoudnessText, TypedTextsGiveClampedSliderValues)
{
    struct Case
    {
        const char* typed;
        double expected;
    };
    // The slider counts tenths of a LUFS above -25, from 0 to 130: -15.0 gives (-15 + 25) * 10 =
    // 100 and -18.26 gives 67.4, so 67. Values outside are clamped, as -30 is to 0 and -5 to 130.
    // Text without a number returns the fallback, here 42.
    const Case cases[] = {{"-18.26", 67}, {"-5", 130},  {"-30", 0},   {"-3", 130}, {"  -15.0 LUFS", 100},
                          {"-25", 0},     {"-12", 130}, {"LUFS", 42}, {"", 42}};
    for (const auto& c : cases)
        EXPECT_EQ(Orvantis::LoudnessNormalizationSetting::textToSliderValue(c.typed, 42.0), c.expected) << c.typed;
    EXPECT_EQ(Orvantis::LoudnessNormalizationSetting::sliderValueToText(100), "-15.0 LUFS");
    EXPECT_EQ(Orvantis::LoudnessNormalizationSetting::sliderValueToText(0), "-25.0 LUFS");
    EXPECT_EQ(Orvantis::LoudnessNormalizationSetting::sliderValueToText(130), "-12.0 LUFS");
}

TEST(AnimatedToggle, GlidesIn220MsAndTurnsBackFromWhereItIs)
{
    DefaultLookAndFeel lookAndFeel;
    ManualClock clock;
    Orvantis::AnimatedToggleButton toggle(clock);
    toggle.setSize(41, 19);
    UiHarness ui(toggle);

    ui.click(toggle);
    EXPECT_TRUE(toggle.getToggleState());
    EXPECT_EQ(toggle.getAnimationLength(), 220);
    // The clock moves only by hand, and step then reads it: 50 of the 220 ms have passed, so the
    // thumb must be between its two ends.
    clock.advance(0.05);
    toggle.step();
    const auto midway = toggle.getThumbPosition();
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, 1.0);

    ui.click(toggle);
    EXPECT_FALSE(toggle.getToggleState());
    // The way back is shorter because the thumb has not gone all the way, but it is never cut
    // below half of 220.
    EXPECT_EQ(toggle.getAnimationLength(), 110) << "at least half the length";
    EXPECT_NEAR(toggle.getThumbPosition(), midway, 1e-9) << "turns back from where it is";
    // 200 ms is past the 110 ms of the way back, so a single step ends the animation at exactly 0.
    clock.advance(0.2);
    toggle.step();
    EXPECT_FALSE(toggle.isAnimating());
    EXPECT_EQ(toggle.getThumbPosition(), 0.0);
}

TEST(AnimatedToggle, IsGreyWhenDisabled)
{
    DefaultLookAndFeel lookAndFeel;
    Orvantis::AnimatedToggleButton toggle;
    toggle.setSize(41, 19);
    // Both snapshots are taken in the on state, so the enabled flag is the only difference between
    // the two colours.
    toggle.setToggleState(true, juce::dontSendNotification);
    const auto on = UiHarness::snapshot(toggle).getPixelAt(8, 9);
    toggle.setEnabled(false);
    const auto disabled = UiHarness::snapshot(toggle).getPixelAt(8, 9);
    EXPECT_GT(on.getSaturation(), 0.5f);
    EXPECT_EQ(disabled.getSaturation(), 0.0f);
}

TEST(ImagePickerDrops, TakeOnePngOrJpegAndFitIt)
{
    DefaultLookAndFeel lookAndFeel;
    ScriptedDialogService dialogs;
    Orvantis::ImagePicker picker(dialogs);
    picker.setSize(121, 68);
    juce::URL reported;
    picker.onImageChanged = [&](const juce::URL& url) { reported = url; };

    juce::TemporaryFile png(".png"), upper(".PNG");
    // Twice as wide as high, so it cannot fill the 121 by 68 picker: scaled to 121 wide it is 60.5
    // high, which leaves (68 - 60.5) / 2 = 3.75 free above and below.
    juce::Image picture(juce::Image::RGB, 1000, 500, true);
    juce::Graphics(picture).fillAll(juce::Colours::orange);
    for (const auto* file : {&png, &upper})
    {
        // The stream closes at the end of each pass, so the picture is fully written before the
        // picker reads it.
        juce::FileOutputStream stream(file->getFile());
        juce::PNGImageFormat().writeImageToStream(picture, stream);
    }

    // The extension is matched with its case, so .PNG is turned away although its content is the
    // same picture. Two files are refused even when each would do alone.
    EXPECT_FALSE(picker.isInterestedInFileDrag({upper.getFile().getFullPathName()}));
    EXPECT_FALSE(picker.isInterestedInFileDrag({png.getFile().getFullPathName(), png.getFile().getFullPathName()}));
    ASSERT_TRUE(picker.isInterestedInFileDrag({png.getFile().getFullPathName()}));
    UiHarness::saveSnapshot(picker, "picker-empty");
    picker.filesDropped({png.getFile().getFullPathName()}, 10, 10);
    EXPECT_EQ(reported, juce::URL(png.getFile()));

    const auto shown = UiHarness::snapshot(picker);
    UiHarness::saveSnapshot(shown, "picker-with-picture");
    // Three points down the middle column: the frame in row 0, the transparent gap in row 2, which
    // is above 3.75, and the picture itself in row 34.
    EXPECT_EQ(shown.getPixelAt(60, 0).getARGB(), 0xFFABABAB) << "the frame";
    EXPECT_EQ(shown.getPixelAt(60, 2).getAlpha(), 0) << "above the fitted picture, 3.75 from the top";
    EXPECT_EQ(shown.getPixelAt(60, 34), juce::Colours::orange);

    // Cleared so that a report for the unreadable file would be noticed; the synchronous call
    // below would deliver it before returning.
    reported = {};
    picker.setImage(juce::URL(juce::File("/nonexistent/picture.png")), juce::sendNotificationSync);
    EXPECT_TRUE(reported.isEmpty()) << "an unreadable picture changes nothing";
    // The picture dropped earlier stays in place when a new one cannot be read.
    EXPECT_TRUE(picker.getImage().isValid());
}

TEST(ImagePickerClicks, OpenThePictureChooserInTheHomeFolder)
{
    DefaultLookAndFeel lookAndFeel;
    ScriptedDialogService dialogs;
    Orvantis::ImagePicker picker(dialogs);
    picker.setSize(121, 68);
    UiHarness ui(picker);
    // Only one answer is queued, for the plain click; the shift-click below must not open a
    // chooser.
    dialogs.cancelNextChooser();
    ui.click(picker);
    ASSERT_EQ(dialogs.getShownChoosers().size(), 1u);
    EXPECT_EQ(dialogs.getShownChoosers()[0].title, "Select Image File");
    EXPECT_EQ(dialogs.getShownChoosers()[0].patterns, "*.jpg;*.png");
    EXPECT_EQ(dialogs.getShownChoosers()[0].initialFileOrDirectory,
              juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    ui.click(picker, {10, 10}, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(dialogs.getShownChoosers().size(), 1u) << "a click with a modifier does nothing";
}

TEST(ExportProgressContent, LaysOutTheBarAndCancelAndRepaintsOnlyOnChange)
{
    DefaultLookAndFeel lookAndFeel;
    Orvantis::ExportProgressDialogContent content;
    content.resized();
    // Both are centred on x = 200: the bar spans 20 to 380 and the button 155 to 245.
    EXPECT_EQ(content.progressBar.getBounds(), juce::Rectangle<int>(20, 55, 360, 30));
    EXPECT_EQ(content.cancelButton.getBounds(), juce::Rectangle<int>(155, 115, 90, 30));
    // The same value five times, as from a polling timer: the first call changes the progress and
    // repaints, and the other four do nothing.
    for (int poll = 0; poll < 5; ++poll)
        content.setProgress(0.42);
    EXPECT_EQ(content.getNumProgressRepaints(), 1);
}

TEST(ExportOptionService, NotifiesEachListenerOnceNewestFirst)
{
    // Writes its id into a vector shared by both recorders, so the order of the calls can be read
    // as well as their number.
    struct Recorder : ExportOptionUpdateService::Listener
    {
        Recorder(std::vector<int>& calls, int id) : calls(calls), id(id) {}
        void onOptionUpdated(ExportOptionUpdateService*) override { calls.push_back(id); }
        std::vector<int>& calls;
        int id;
    };
    std::vector<int> calls;
    Recorder first(calls, 1), second(calls, 2);
    ExportOptionUpdateService service(ExportOption::createInitial(-1));
    service.addListener(&first);
    // Adding a listener again has no effect, so it is still called once per notification.
    service.addListener(&first);
    service.addListener(&second);
    service.notifyOptionUpdated();
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    service.removeListener(&second);
    // Removing a listener that is no longer registered is allowed and leaves the others alone.
    service.removeListener(&second);
    calls.clear();
    service.notifyOptionUpdated();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(ExportChoiceList, ShowsNoSelectionForAValueWithoutAnItemAndPicksExactValues)
{
    // Ids start at 1 and 0 means no selection, as in a JUCE combo box. The two-input model has no
    // item in this list, so it gives 0.
    EXPECT_EQ(Orvantis::cbiPolyFileFormat.findId(ExportOption::twoInputModel), 0);
    EXPECT_EQ(Orvantis::cbiPolyFileFormat.findId(ExportOption::fourInputModel), 1);
    EXPECT_EQ(Orvantis::cbiSampleRate.findId(48000.0), 2);
    // NaN equals nothing, itself included, so no item can match it and the box shows no selection.
    EXPECT_EQ(Orvantis::cbiSampleRate.findId(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Orvantis::cbiVideoRes.findId(ExportOption::resolution720p), 3);
    EXPECT_EQ(Orvantis::cbiBitRateForMp3.findId(192), 2);
}

} // namespace

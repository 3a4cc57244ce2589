/*
 * Checks that clicks in the export dialog end up in the option it hands on, and that its panes and
 * layout follow that option. The dialog is opened without a handler, so executing only records the
 * option and nothing is exported. A table of cases covers single panes: each case clicks, the
 * shared test executes, and the case then inspects the recorded option. The other tests look at
 * state that spans panes, such as the shared sample rate, normalisation and the effect of a linked
 * device. Format panes are numbered 0 for WAV, 1 for MP3 and 2 for MP4; tabs are 0 for the stereo
 * mix, 1 for the poly file and 2 for WAV files.
 */
#include "ExportDialogFixture.h"

#include "UI/Export/PolyFileSetting.h"
#include "UI/Export/StereoMixMP3Setting.h"
#include "UI/Export/StereoMixMP4Setting.h"
#include "UI/Export/StereoMixSetting.h"
#include "UI/Export/StereoMixWAVSetting.h"
#include "UI/Export/UploadShortcutPopup.h"
#include "UI/Export/UploadShortcuts.h"
#include "UI/Export/WavFilesSetting.h"

using namespace halden::test;
using Orvantis::ExportOption;

namespace
{

class ExportDialogOptions : public ExportDialogTest
{
};

TEST_F(ExportDialogOptions, OpensOnTheStereoMixAsWavWithTheDefaultsAndAnEstimate)
{
    openDialog();
    // A reference to the dialog's own option, not to one that was handed on: nothing has been
    // executed yet.
    const auto& option = dialog->getOption();
    EXPECT_EQ(option.exportType, ExportOption::stereoMix);
    EXPECT_EQ(option.stereoMixFormat, ExportOption::wav);
    EXPECT_FALSE(option.playbackOnDevice);
    EXPECT_EQ(option.polyFileFormat, ExportOption::fourInputModel);

    auto& wav = dynamic_cast<Orvantis::StereoMixWAVSetting&>(formatPane(0));
    EXPECT_EQ(wav.sampleRateBox.getText(), "44100");
    EXPECT_EQ(wav.bitDepthBox.getText(), "16bit");
    EXPECT_TRUE(wav.loudnessSetting.normalizeToggle.getToggleState());
    // The slider's value is not in LUFS, so the text comes from its own conversion. A value of 70,
    // for instance, stands for -18.0 LUFS.
    EXPECT_EQ(wav.loudnessSetting.levelSlider.getTextFromValue(wav.loudnessSetting.levelSlider.getValue()),
              "-15.0 LUFS");
    EXPECT_EQ(dialog->getCommonControls().sizeLabel.getText(), "File Size: 0 MByte");
    EXPECT_EQ(dialog->getCommonControls().getY(), 328);
    EXPECT_EQ(dialog->getTabBar().getWidth(), 150);
    // The pane starts where the 150 wide tab bar ends, and 150 + 504 gives the dialog's width of
    // 654.
    EXPECT_EQ(dialog->getPane(0).getBounds(), juce::Rectangle<int>(150, 0, 504, 400));
    UiHarness::saveSnapshot(*dialog, "stereo-mix-wav");
}

// What the user clicks in a pane, and what the option handed on must then hold.
class ExportDialogPaneClicks;

// One row of the table. The class is only declared at this point, because the row's function takes
// a reference to it while the class itself needs the complete row type as its parameter.
struct PaneCase
{
    // Becomes part of the test's name and the name of the snapshot, so it has to be unique and
    // made of letters and digits.
    const char* name;
    std::function<void(ExportDialogPaneClicks&)> clicks;
    std::function<void(const ExportOption&)> expect;
};

// The fixture's members are protected, and the lambdas in the table are not members. These
// declarations make public just what the lambdas call.
class ExportDialogPaneClicks : public ExportDialogTest, public ::testing::WithParamInterface<PaneCase>
{
public:
    using ExportDialogTest::chooseItem;
    using ExportDialogTest::clickFormatTab;
    using ExportDialogTest::clickTab;
    using ExportDialogTest::formatPane;
    using ExportDialogTest::pane;
    using ExportDialogTest::ui;
};

// The option is checked after Execute rather than read from the dialog, so the handing on is
// covered as well.
TEST_P(ExportDialogPaneClicks, HandOnTheOptionAsClicked)
{
    openDialog();
    GetParam().clicks(*this);
    UiHarness::saveSnapshot(*dialog, GetParam().name);
    const auto handedOn = executeChoosing(out.getChildFile("target"));
    ASSERT_TRUE(handedOn.has_value());
    GetParam().expect(handedOn->first);
}

// Each row checks the fields its clicks are meant to change and, in some rows, a default that must
// survive them.
const PaneCase paneCases[] = {
    {"WavAt48000And24bit",
     [](ExportDialogPaneClicks& self)
     {
         auto& wav = dynamic_cast<Orvantis::StereoMixWAVSetting&>(self.formatPane(0));
         self.chooseItem(wav.sampleRateBox, "48000");
         self.chooseItem(wav.bitDepthBox, "24bit");
     },
     [](const ExportOption& o)
     {
         EXPECT_EQ(o.exportType, ExportOption::stereoMix);
         EXPECT_EQ(o.stereoMixFormat, ExportOption::wav);
         EXPECT_EQ(o.sampleRate, 48000.0);
         EXPECT_EQ(o.bitDepth, 24);
     }},
    {"Mp3At128kbpsWithoutNormalisation",
     [](ExportDialogPaneClicks& self)
     {
         self.clickFormatTab(1);
         auto& mp3 = dynamic_cast<Orvantis::StereoMixMP3Setting&>(self.formatPane(1));
         self.chooseItem(mp3.bitRateBox, "128kbps");
         self.ui->click(mp3.loudnessSetting.normalizeToggle);
     },
     [](const ExportOption& o)
     {
         EXPECT_EQ(o.stereoMixFormat, ExportOption::mp3);
         EXPECT_EQ(o.mp3BitRate, 128);
         EXPECT_FALSE(o.normalize);
     }},
    {"Mp3LoudnessDraggedToItsEnds",
     [](ExportDialogPaneClicks& self)
     {
         self.clickFormatTab(1);
         auto& slider = self.formatPane(1).loudnessSetting.levelSlider;
         const auto track = slider.getLookAndFeel().getSliderLayout(slider).sliderBounds;
         // The drag ends 40 pixels left of the track, so the slider is held at its lower end
         // whatever the exact pixel mapping. A track starting at x = 20 would see the pointer stop
         // at x = -20, and the level stays at -25.0.
         self.ui->drag(slider, track.getCentre(), {track.getX() - 40, track.getCentreY()});
     },
     [](const ExportOption& o)
     {
         EXPECT_EQ(o.stereoMixFormat, ExportOption::mp3);
         EXPECT_EQ(o.loudnessTarget, -25.0);
     }},
    {"PolyFileToTheComputer", [](ExportDialogPaneClicks& self) { self.clickTab(1); },
     [](const ExportOption& o)
     {
         EXPECT_EQ(o.exportType, ExportOption::polyFile);
         EXPECT_EQ(o.polyFileFormat, ExportOption::fourInputModel);
         // No device is linked in these cases, so the file can only go to the computer.
         EXPECT_FALSE(o.playbackOnDevice);
     }},
    {"WavFilesAt48000And24bit",
     [](ExportDialogPaneClicks& self)
     {
         self.clickTab(2);
         auto& wavFiles = self.pane<Orvantis::WavFilesSetting>(2);
         self.chooseItem(wavFiles.sampleRateBox, "48000");
         self.chooseItem(wavFiles.bitDepthBox, "24bit");
     },
     [](const ExportOption& o)
     {
         EXPECT_EQ(o.exportType, ExportOption::wavFiles);
         EXPECT_EQ(o.sampleRate, 48000.0);
         EXPECT_EQ(o.bitDepth, 24);
     }},
};

// Uses the row's name in place of a running number, so a failure names its pane and clicks.
INSTANTIATE_TEST_SUITE_P(Panes, ExportDialogPaneClicks, ::testing::ValuesIn(paneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One dialog is walked through all formats and kinds, so each step starts from what the previous
// one left behind. The rate picked in the WAV pane has to show in the MP3 pane without another
// click.
TEST_F(ExportDialogOptions, TheSampleRateIsSharedByTheFormatsAndTheStripFollowsTheKind)
{
    openDialog();
    auto& wav = dynamic_cast<Orvantis::StereoMixWAVSetting&>(formatPane(0));
    chooseItem(wav.sampleRateBox, "48000");
    clickFormatTab(1);
    EXPECT_EQ(formatPane(1).sampleRateBox.getText(), "48000");
    EXPECT_EQ(dialog->getOption().stereoMixFormat, ExportOption::mp3);
    EXPECT_EQ(dialog->getCommonControls().getY(), 328);

    clickFormatTab(2);
    // The MP4 pane has more controls, so the strip sits 55 lower than for WAV and MP3: 328 + 55 =
    // 383.
    EXPECT_EQ(dialog->getCommonControls().getY(), 383);
    auto& mp4 = dynamic_cast<Orvantis::StereoMixMP4Setting&>(formatPane(2));
    EXPECT_EQ(mp4.videoSizeBox.getText(), "360p");
    EXPECT_EQ(mp4.bitRateBox.getText(), "256kbps");
    chooseItem(mp4.videoSizeBox, "720p");
    EXPECT_EQ(dialog->getOption().videoResolution, ExportOption::resolution720p);
    UiHarness::saveSnapshot(*dialog, "stereo-mix-mp4");

    clickTab(1);
    EXPECT_EQ(dialog->getCommonControls().getY(), 266);
    EXPECT_FALSE(dialog->getCommonControls().uploadShortcutBox.isVisible());
    UiHarness::saveSnapshot(*dialog, "poly-file");
    clickTab(2);
    UiHarness::saveSnapshot(*dialog, "wav-files");
    // Going back to the stereo mix must bring back MP4 and its strip position, not the WAV pane
    // the dialog opened with.
    clickTab(0);
    EXPECT_EQ(dialog->getOption().stereoMixFormat, ExportOption::mp4) << "the format survives the visit";
    EXPECT_EQ(dialog->getCommonControls().getY(), 383);
    EXPECT_TRUE(dialog->getCommonControls().uploadShortcutBox.isVisible());
}

TEST_F(ExportDialogOptions, TurningNormalisationOffInOneFormatDisablesTheLevelInAll)
{
    openDialog();
    clickFormatTab(1);
    ui->click(formatPane(1).loudnessSetting.normalizeToggle);
    // The click was made in the MP3 pane only; WAV and MP4 must follow, because normalisation is
    // one setting for the three formats.
    for (int format = 0; format < 3; ++format)
    {
        EXPECT_FALSE(formatPane(format).loudnessSetting.normalizeToggle.getToggleState()) << format;
        EXPECT_FALSE(formatPane(format).loudnessSetting.levelSlider.isEnabled()) << format;
    }
    EXPECT_FALSE(dialog->getOption().normalize);
}

TEST_F(ExportDialogOptions, WithAMarlune4ThePolyFileGoesOntoTheCardUntilNoIsClicked)
{
    // Has to come before opening, as the dialog takes its device at that moment.
    connectDevice(SimulatedDevice::Model::Marlune4);
    openDialog();
    // Already set before any click: a linked device is enough to make the card the default target.
    EXPECT_TRUE(dialog->getOption().playbackOnDevice);
    clickTab(1);
    auto& poly = pane<Orvantis::PolyFileSetting>(1);
    EXPECT_TRUE(poly.yesButton.getToggleState());
    EXPECT_FALSE(poly.formatBox.isEnabled());
    EXPECT_EQ(poly.formatBox.getText(), "Marlune4");
    UiHarness::saveSnapshot(*dialog, "poly-file-marlune4");

    // Declining the card frees the format box, and the layout is then the user's choice.
    ui->click(poly.noButton);
    EXPECT_FALSE(dialog->getOption().playbackOnDevice);
    EXPECT_TRUE(poly.formatBox.isEnabled());
    EXPECT_EQ(dialog->getOption().polyFileFormat, ExportOption::fourInputModel);
}

// The card's layout and the user's choice are kept apart. Yes puts the two-input layout into the
// option, and No restores the four-input one chosen in the box, however often they alternate.
TEST_F(ExportDialogOptions, WithAMarlune2TheCardTakesItsLayoutAndNoBringsTheChosenOneBack)
{
    connectDevice(SimulatedDevice::Model::Marlune2);
    openDialog();
    EXPECT_TRUE(dialog->getOption().playbackOnDevice);
    EXPECT_EQ(dialog->getOption().polyFileFormat, ExportOption::twoInputModel);
    clickTab(1);
    auto& poly = pane<Orvantis::PolyFileSetting>(1);
    // A combo box reports id 0 when no item is selected.
    EXPECT_EQ(poly.formatBox.getSelectedId(), 0) << "the two-input layout has no item";

    // No comes first, because the box does not accept a choice while the file goes onto the card.
    ui->click(poly.noButton);
    chooseItem(poly.formatBox, "Marlune4");
    EXPECT_EQ(dialog->getOption().polyFileFormat, ExportOption::fourInputModel);
    ui->click(poly.yesButton);
    EXPECT_EQ(dialog->getOption().polyFileFormat, ExportOption::twoInputModel);
    ui->click(poly.noButton);
    EXPECT_EQ(dialog->getOption().polyFileFormat, ExportOption::fourInputModel);
}

TEST_F(ExportDialogOptions, WithoutADeviceTheTransferButtonsAreOffAndDisabled)
{
    openDialog();
    clickTab(1);
    auto& poly = pane<Orvantis::PolyFileSetting>(1);
    EXPECT_FALSE(poly.yesButton.isEnabled());
    EXPECT_FALSE(poly.noButton.isEnabled());
    // No is shown as selected although it cannot be clicked, which matches an option that does not
    // target a device.
    EXPECT_TRUE(poly.noButton.getToggleState());
    EXPECT_TRUE(poly.formatBox.isEnabled());
    EXPECT_EQ(poly.formatBox.getText(), "Marlune4");
}

TEST_F(ExportDialogOptions, AtTwiceTheSizeEveryMeasureDoubles)
{
    openDialog();
    // Twice 654 by 508. The tab bar goes from 150 to 300 and the strip's top from 328 to 656, so
    // the layout scales with the size instead of using fixed pixels.
    dialog->setSize(1308, 1016);
    EXPECT_EQ(dialog->getTabBar().getWidth(), 300);
    EXPECT_EQ(dialog->getCommonControls().getHeight(), 216);
    EXPECT_EQ(dialog->getCommonControls().getY(), 656);
}

} // namespace

namespace
{

TEST_F(ExportDialogOptions, TheWavPanesUploadShortcutOpensThePopupOverTheMainWindow)
{
    // Stored before the dialog opens, so the popup finds one entry to show.
    settings->setValue(Orvantis::UploadShortcuts::settingKey, "<URLS><Url url=\"https://a.example\"/></URLS>");
    // The main window lies away from the dialog, so the popup shows which one it centres on.
    juce::Component main;
    // Spans x from 700 to 1700 and y from 300 to 1000, which puts the centre at (1200, 650).
    main.setBounds(700, 300, 1000, 700);
    main.addToDesktop(0);
    main.setVisible(true);
    mainWindow = &main;
    openDialog();
    auto& wav = dynamic_cast<Orvantis::StereoMixWAVSetting&>(formatPane(0));
    EXPECT_TRUE(wav.uploadShortcutButton.getBounds().isEmpty()) << "placed nowhere, as the pane's layout has it";
    // With empty bounds the button cannot be hit by a simulated mouse click. The triggered click
    // is delivered through the message loop, hence the wait that follows.
    wav.uploadShortcutButton.triggerClick();
    Orvantis::UploadShortcutPopup* popup = nullptr;
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            // The call-out box is a desktop window of its own, so it is looked for among the
            // desktop's components and not inside the dialog.
            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                if (auto* box = dynamic_cast<juce::CallOutBox*>(juce::Desktop::getInstance().getComponent(i)))
                    for (auto* child : box->getChildren())
                        if (auto* found = dynamic_cast<Orvantis::UploadShortcutPopup*>(child))
                            popup = found;
            return popup != nullptr;
        }));
    EXPECT_EQ(popup->urlEditors[0]->getText(), "https://a.example");
    auto* box = popup->findParentComponentOfClass<juce::CallOutBox>();
    // The box has to lie within 30 pixels of the window's centre on both axes; for a centre at
    // (1200, 650) that is x from 1170 to 1230 and y from 620 to 680.
    EXPECT_NEAR(box->getScreenBounds().getCentreY(), main.getScreenBounds().getCentreY(), 30);
    EXPECT_NEAR(box->getScreenBounds().getCentreX(), main.getScreenBounds().getCentreX(), 30);
    EXPECT_FALSE(ui->getWindow().getScreenBounds().contains(box->getScreenBounds().getCentre())) << "not on the dialog";
    UiHarness::saveSnapshot(*box, "upload-shortcut-popup");
    // Dismissal is also delivered by a message, so the loop has to run before the local window
    // goes out of scope.
    box->dismiss();
    UiHarness::settle();
}

} // namespace

/*
 * Tests the pane that shows and edits a single pad's properties, and the dialog for the pad
 * settings. selectPad clicks a pad button and hands back the pane once it shows that pad; the
 * tests then click or type in the pane and check the project's pad, the files in the sound folder
 * or the simulated card. Changes reach the pad and the pane through the message loop, so results
 * are mostly polled for. Two tests judge by pixels, since what they check is how the name field is
 * drawn.
 */
#include "UI/Pads/PadPageFixture.h"

#include "Support/PixelProbe.h"
#include "Support/TestWavFiles.h"
#include "UI/Pads/PadSettingDialog.h"
#include "UI/Pads/SpecialAssignComponent.h"

namespace halden::test
{

namespace
{
// A call-out box is a top-level window rather than a child of the page, so the search goes through
// the desktop's components. The result is the content of the first matching box, still owned by
// the box, or null when none is open; tests poll on that to see it open and close.
Orvantis::SpecialAssignComponent* findSpecialEffects()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            for (auto* child : box->getChildren())
                if (auto* content = dynamic_cast<Orvantis::SpecialAssignComponent*>(child))
                    return content;

    return nullptr;
}
} // namespace

class PadPropertyTest : public PadPageTest
{
protected:
    /** Clicks the pad in the first bank and waits for its pane. */
    Orvantis::PadPropertyComponent& selectPad(int index)
    {
        UiHarness::settle();
        ui->click(getPage().getPadButton(index));
        // The index counts from 0 and the label from 1, so index 2 waits for "Bank1-3".
        const auto expected = "Bank1-" + juce::String(index + 1);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns a reference.
        EXPECT_TRUE(UiHarness::waitUntil(
            [&]
            {
                auto* pane = getPage().getPadPropertyComponent();
                return pane != nullptr && pane->getBankLabel().getText() == expected && !pane->jobRunning;
            }));
        UiHarness::settle();
        // Fetched anew after the wait, because the selection may have replaced the pane that was
        // there before the click. Callers should likewise call selectPad again instead of keeping
        // a reference across selections.
        return *getPage().getPadPropertyComponent();
    }

    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    void clickAndWaitForTransfer(juce::Button& button)
    {
        ui->click(button);
        ASSERT_TRUE(waitForNoModalWindow()) << "the transfer's window closed";
        UiHarness::settle();
    }
};

TEST_F(PadPropertyTest, SendsAndReceivesOnePad)
{
    // The card numbers its pads from 1: its pad 2 is the one received below by the pad of index 1.
    startWith(SimCard::withPads(getCardParent(), {{2, "from card.wav"}}));
    addProjectSound("mine.wav");
    pad(0, 2)->filename = "mine.wav";

    auto& sending = selectPad(2);
    ASSERT_TRUE(sending.getExportButton().isEnabled());
    // Sending has to put both the sound file and a list naming it on the card, which the next
    // checks confirm separately. The device must also be back to idle, or the receive that follows
    // would start on a busy card.
    clickAndWaitForTransfer(sending.getExportButton());
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
    EXPECT_TRUE(cardFile("SOUNDPAD/mine.wav").existsAsFile());
    EXPECT_TRUE(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString().contains("mine.wav"));
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);

    auto& receiving = selectPad(1);
    clickAndWaitForTransfer(receiving.getImportButton());
    EXPECT_TRUE(UiHarness::waitUntil([this] { return pad(0, 1)->filename.get() == "from card.wav"; }));
    EXPECT_TRUE(getSoundPadFolder().getChildFile("from card.wav").existsAsFile());
    EXPECT_TRUE(UiHarness::waitUntil(
        [this]
        {
            // The pane is looked up on each poll, since it may be rebuilt when the received sound
            // arrives. It shows the name without its extension: "from card.wav" reads "from card".
            auto* pane = getPage().getPadPropertyComponent();
            return pane != nullptr && pane->getFileNameEditor().getText() == "from card";
        }))
        << "the pane shows what arrived";
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
    expectNoViolations();
}

TEST_F(PadPropertyTest, TransferWithoutDeviceIsRefused)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("mine.wav");
    pad(0, 0)->filename = "mine.wav";
    device->unplug();
    tick();
    tick();
    // The manager learns of the unplugging only as ticks run. A negative index means that no
    // product is connected, which must hold before the export click for the refusal to be what is
    // tested.
    ASSERT_TRUE(runLoopUntil([this] { return manager->getConnectedProductIndex() < 0; }));

    auto& pane = selectPad(0);
    ui->click(pane.getExportButton());
    EXPECT_EQ(takeShownMessage(dialogs), "Marlune is not connected.");
    // A refused transfer must not leave the job flag set, because selectPad waits for it to clear.
    EXPECT_FALSE(pane.jobRunning);
}

TEST_F(PadPropertyTest, ShowsTheSoundOrTheEffect)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("voice.wav");
    pad(0, 0)->filename = "voice.wav";
    pad(0, 1)->advanced = PAD_ADVANCED_BLEEP;
    pad(0, 2)->advanced = PAD_ADVANCED_REVERB;

    struct Case
    {
        int pad;
        const char* text;
        bool readOnly, exportEnabled;
    };
    // One row for each kind of pad: a sound, the bleep, another effect and nothing. Only the
    // sound's name can be edited, while export needs a sound or an effect. Pad 2 holds the reverb
    // and shows the general word "Effect", whereas the bleep has a text of its own.
    for (auto c : {Case{0, "voice", false, true}, Case{1, "Bleep", true, true}, Case{2, "Effect", true, true},
                   Case{3, "", true, false}})
    {
        auto& pane = selectPad(c.pad);
        EXPECT_EQ(pane.getFileNameEditor().getText(), c.text) << c.pad;
        EXPECT_EQ(pane.getFileNameEditor().isReadOnly(), c.readOnly) << c.pad;
        EXPECT_EQ(pane.getExportButton().isEnabled(), c.exportEnabled) << c.pad;
    }
}

TEST_F(PadPropertyTest, ColourAndSpecialEffectClicksWriteThePad)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("voice.wav");
    pad(0, 0)->filename = "voice.wav";
    pad(0, 0)->color = "not a colour";

    auto& pane = selectPad(0);
    for (int i = 0; i < Orvantis::PadPropertyComponent::NUM_COLORS; ++i)
        EXPECT_FALSE(pane.getColorButton(i).getToggleState()) << "an unknown colour lights none";

    // The button's index is turned into a named colour in the project: button 3 stores
    // "color_blue".
    ui->click(pane.getColorButton(3));
    EXPECT_TRUE(UiHarness::waitUntil([this] { return pad(0, 0)->color.get() == "color_blue"; }));

    auto& again = selectPad(0);
    ui->click(again.getAdvancedButton());
    ASSERT_TRUE(UiHarness::waitUntil([] { return findSpecialEffects() != nullptr; }));
    auto* effects = findSpecialEffects();
    ui->click(effects->getBleepButton());
    EXPECT_TRUE(UiHarness::waitUntil([this] { return pad(0, 0)->advanced.get() == PAD_ADVANCED_BLEEP; }));
    EXPECT_TRUE(pad(0, 0)->filename.get().isEmpty()) << "the bleep takes the sound's place";
    // Uses the same content pointer again, which relies on the box staying open after the bleep
    // was chosen.
    ui->click(effects->getNoneButton());
    EXPECT_TRUE(UiHarness::waitUntil([this] { return pad(0, 0)->advanced.get().isEmpty(); }));
    // The search matched a direct child of a call-out box, so the parent is that box. Dismissing
    // only posts a message, hence the wait afterwards, which keeps the box from outliving the page
    // it belongs to.
    dynamic_cast<juce::CallOutBox*>(effects->getParentComponent())->dismiss();
    ASSERT_TRUE(UiHarness::waitUntil([] { return findSpecialEffects() == nullptr; }));
}

struct RenameCase
{
    const char* name;
    const char* typed;
    const char* expectedFileName; // the pad's file name afterwards
};

// GoogleTest finds this by its name and argument type and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RenameCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class PadRenameTest : public PadPropertyTest, public testing::WithParamInterface<RenameCase>
{
};

TEST_P(PadRenameTest, ReturnRenamesOnlyToAFreePlainName)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("voice.wav");
    addProjectSound("taken.wav");
    pad(0, 0)->filename = "voice.wav";

    auto& pane = selectPad(0);
    ui->click(pane.getFileNameEditor());
    pane.getFileNameEditor().selectAll();
    // Typing replaces the selected text, but typing an empty string would leave it in place, so
    // the empty case presses delete.
    if (juce::String(GetParam().typed).isEmpty())
        ui->pressKey(juce::KeyPress(juce::KeyPress::deleteKey));
    else
        ui->typeText(juce::CharPointer_UTF8(GetParam().typed));
    ui->pressKey(juce::KeyPress(juce::KeyPress::returnKey));
    UiHarness::settle();

    const juce::String expected = juce::CharPointer_UTF8(GetParam().expectedFileName);
    EXPECT_EQ(pad(0, 0)->filename.get(), expected);
    // The disk has to agree with the pad: after an accepted name the file exists under the new
    // name, after a refused one still under "voice.wav".
    EXPECT_TRUE(getSoundPadFolder().getChildFile(expected).existsAsFile());
    // "../evil" taken as a path would land one level above the sound folder.
    EXPECT_FALSE(getSoundPadFolder().getParentDirectory().getChildFile("evil.wav").exists());
}

// "intro" is free and becomes "intro.wav"; "taken" collides with the second sound, so the pad
// keeps "voice.wav". In the last case an e followed by the combining accent U+0301 has to be
// stored as the single character U+00E9, so that the same visible name has one spelling on disk.
INSTANTIATE_TEST_SUITE_P(
    Names, PadRenameTest,
    testing::Values(RenameCase{"FreeName", "intro", "intro.wav"}, RenameCase{"TakenName", "taken", "voice.wav"},
                    RenameCase{"Empty", "", "voice.wav"}, RenameCase{"LeavesTheFolder", "../evil", "voice.wav"},
                    RenameCase{"WithSeparator", "a/b", "voice.wav"}, RenameCase{"Blank", "   ", "voice.wav"},
                    RenameCase{"Decomposed", "cafe\xcc\x81", "caf\xc3\xa9.wav"}),
    [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

/** The share of the editor's pixels that are drawn in its text colour. */
double shareInTextColour(juce::TextEditor& editor)
{
    const auto picture = editor.createComponentSnapshot(editor.getLocalBounds());
    const auto text = editor.findColour(juce::TextEditor::textColourId);
    int inText = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            inText += PixelProbe::isNear(picture.getPixelAt(x, y), text, 40) ? 1 : 0;
    // The cast applies to the count before the division, so the result is a fraction from 0 to 1:
    // 60 matching pixels in an area of 200 x 15 give 0.02.
    return (double) inText / (picture.getWidth() * picture.getHeight());
}

TEST_F(PadPropertyTest, ANameTypedIntoTheEditorOfAPadWithASoundShows)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("voice.wav");
    pad(0, 0)->filename = "voice.wav";

    auto& editor = selectPad(0).getFileNameEditor();
    ASSERT_FALSE(editor.isReadOnly());
    ui->click(editor);
    editor.selectAll();
    ui->pressKey(juce::KeyPress(juce::KeyPress::deleteKey));
    UiHarness::settle();
    // The emptied editor is the baseline, because a caret or outline may already have pixels near
    // the text colour. Only the gain over it, more than two hundredths of the area, counts as
    // drawn text.
    const auto empty = shareInTextColour(editor);
    ui->typeText("Opening Jingle");
    UiHarness::settle();

    EXPECT_EQ(editor.getText(), "Opening Jingle");
    EXPECT_GT(shareInTextColour(editor), empty + 0.02) << "the typed name is drawn";
}

TEST_F(PadPropertyTest, WithoutASoundTheNameShowsAsPlainTextThatTypingLeavesAlone)
{
    startWith(SimCard::withDefaults(getCardParent()));
    addProjectSound("voice.wav");
    pad(0, 1)->filename = "voice.wav";

    // The field's box, its fill or its outline, shows only where the name can be edited: there
    // the pane's colour inside the field or on its edge differs from the colour just beside it.
    const auto boxShows = [&](Orvantis::PadPropertyComponent& pane)
    {
        auto& editor = pane.getFileNameEditor();
        const auto picture = pane.createComponentSnapshot(pane.getLocalBounds());
        // The reference pixel lies 4 pixels right of the field, on the pane itself. The three
        // points compared with it lie inside the lower right corner, on the left edge and on the
        // bottom row; getRight and getBottom are one past the last pixel, hence the - 1. A single
        // point that differs by more than the tolerance counts as a box.
        const auto beside = picture.getPixelAt(editor.getRight() + 4, editor.getBottom() - 4);
        for (auto point : {juce::Point<int>(editor.getRight() - 4, editor.getBottom() - 4),
                           juce::Point<int>(editor.getX(), editor.getBounds().getCentreY()),
                           juce::Point<int>(editor.getBounds().getCentreX(), editor.getBottom() - 1)})
            if (!PixelProbe::isNear(picture.getPixelAt(point.x, point.y), beside, 8))
                return true;
        return false;
    };
    EXPECT_TRUE(boxShows(selectPad(1))) << "a pad with a sound shows the field";

    auto& pane = selectPad(0);
    auto& editor = pane.getFileNameEditor();
    EXPECT_TRUE(editor.isReadOnly());
    EXPECT_FALSE(boxShows(pane)) << "a pad without a sound shows no field to type into";
    EXPECT_EQ(editor.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));

    ui->click(editor);
    UiHarness::settle();
    // Taken after the click, so that the two pictures differ only by what typing does. Comparing
    // the bounds of the painted pixels reveals a caret or a letter, as either would enlarge the
    // painted area of an empty field.
    const auto before = editor.createComponentSnapshot(editor.getLocalBounds());
    ui->typeText("x");
    UiHarness::settle();
    const auto after = editor.createComponentSnapshot(editor.getLocalBounds());
    EXPECT_EQ(PixelProbe::findBoundsDifferentFrom(after, juce::Colours::transparentBlack, 8),
              PixelProbe::findBoundsDifferentFrom(before, juce::Colours::transparentBlack, 8))
        << "no caret and no typed text appear";
    EXPECT_TRUE(editor.getText().isEmpty());
}

TEST_F(PadPropertyTest, ChosenFileIsConvertedAndACancelAssignsNothing)
{
    startWith(SimCard::withDefaults(getCardParent()));
    juce::TemporaryFile sourceHolder(".wav");
    WavSpec spec;
    spec.numChannels = 1;
    // Mono at 44.1 kHz and outside the sound folder, so the file has to be brought into the
    // project before the pad can use it.
    spec.sampleRate = 44100.0;
    spec.lengthSeconds = 0.2;
    ASSERT_TRUE(TestWavFiles::writeWav(sourceHolder.getFile(), spec));

    auto& pane = selectPad(4);
    // The answer is queued before the click, because the chooser asks for it as soon as the button
    // opens it.
    dialogs.cancelNextChooser();
    ui->click(pane.getBrowseButton());
    UiHarness::settle();
    EXPECT_TRUE(pad(0, 4)->filename.get().isEmpty());

    dialogs.chooseNextFile(sourceHolder.getFile());
    ui->click(getPage().getPadPropertyComponent()->getBrowseButton());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return pad(0, 4)->filename.get().isNotEmpty(); }, 30000));
    EXPECT_TRUE(getSoundPadFolder().getChildFile(pad(0, 4)->filename.get()).existsAsFile());
    // The folder of the chosen file is remembered as the starting place for the next audio file
    // chooser.
    EXPECT_EQ(engine.get().getPropertyStorage().getDefaultLoadSaveDirectory("Audio File"),
              sourceHolder.getFile().getParentDirectory());
}

TEST(PadSettingDialogTest, ToggleIsSavedAtOnceAndShownNextTime)
{
    // Declared first and so destroyed last, after the settings and the other locals.
    DefaultLookAndFeel lookAndFeel;
    juce::TemporaryFile settingsFile(".xml");
    juce::PropertiesFile::Options options;
    juce::PropertiesFile settings(settingsFile.getFile(), options);

    auto* dialog = Orvantis::PadSettingDialog::show(settings);
    auto* content = dynamic_cast<Orvantis::PadSettingComponent*>(
        dialog->getClippingComponent().getNumChildComponents() > 0 ? dialog->getClippingComponent().getChildComponent(0)
                                                                   : nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->getNormalizeToggle().getToggleState()) << "a missing setting reads off";

    {
        // The harness sends input through the target's own peer, here the dialog's.
        juce::Component inputOnly;
        // This component only gives the harness something to hold. The harness goes at the end of
        // the block, before the dialog is closed.
        inputOnly.setSize(10, 10);
        UiHarness ui(inputOnly);
        ui.click(content->getNormalizeToggle());
    }

    // A second PropertiesFile on the same path knows only what is on disk, so a value still held
    // in the first object's memory would not pass.
    juce::PropertiesFile reread(settingsFile.getFile(), options);
    EXPECT_TRUE(reread.getBoolValue("PAD_NormalizeAtAssigning", false)) << "written to disk at once";

    dialog->closeButtonPressed();
    // Closing finishes through the message loop. The first dialog has to be gone before the second
    // is shown, and its content pointer must not be used after this.
    UiHarness::waitUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });

    auto* second = Orvantis::PadSettingDialog::show(settings);
    auto* secondContent =
        dynamic_cast<Orvantis::PadSettingComponent*>(second->getClippingComponent().getChildComponent(0));
    ASSERT_NE(secondContent, nullptr);
    EXPECT_TRUE(secondContent->getNormalizeToggle().getToggleState());
    second->closeButtonPressed();
    UiHarness::waitUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });
}

} // namespace halden::test

/*
 * Checks that the edit toolbar's tools look the way the edit's state says they should, and that
 * the sound pad settings open from the menu. Undo and Redo are used by tool and by key, and after
 * each use the clip count and the look of both tools are compared with the history. The
 * multi-select tool is tested by clicking it and by setting the mode behind it directly. Looks are
 * read from the screen, so the mouse is moved off the tools first.
 */
#include "UI/Edit/EditWindowFixture.h"

#include "Support/ToolOnScreen.h"

#include "Edit/EditHelper.h"
#include "UI/Edit/EditCommandIDs.h"
#include "UI/Pads/PadSettingDialog.h"

namespace halden::test
{
namespace
{

namespace Ids = Orvantis::EditCommandIDs;
using Orvantis::EditHelper;

const juce::KeyPress undoKey('z', juce::ModifierKeys::ctrlModifier, 0);
const juce::KeyPress redoKey('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);

class EditToolbarState : public EditWindow
{
protected:
    // The result of getTool is dereferenced unchecked, so the command must have a tool on the
    // toolbar.
    Orvantis::EditToolButton& tool(int commandID) { return *panel().getToolbar().getTool(commandID); }

    int clipCount() { return EditHelper::getAllAudioClips(*panel().getEdit(), {}).size(); }

    /** Waits until the edit holds that many clips and Undo and Redo look as their history allows. */
    void expectHistory(int clips, bool undoLooksEnabled, bool redoLooksEnabled, const juce::String& screen)
    {
        // The clip count shows that the command has taken effect; the looks are judged only after
        // that. On failure just this helper returns, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return clipCount() == clips; })) << screen;
        // A tool under the mouse may be drawn differently, which would upset the comparison of its
        // look.
        ui().moveMouseAway();
        EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::undo), undoLooksEnabled, false))
            << screen << ": Undo should look " << (undoLooksEnabled ? "enabled" : "greyed");
        EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::redo), redoLooksEnabled, false))
            << screen << ": Redo should look " << (redoLooksEnabled ? "enabled" : "greyed");
        UiHarness::saveSnapshot(panel().getToolbar(), screen);
    }

    void clickClip(const engine::Clip& clip)
    {
        // The component may appear some time after its clip, so it is waited for; a null result
        // ends the helper before the click.
        auto* component = waitForClipComponent(clip);
        ASSERT_NE(component, nullptr);
        ui().click(*component, component->getLocalBounds().getCentre());
    }

    juce::Array<engine::AudioClipBase*> selectedClips()
    {
        return EditHelper::getSelectedAudioClips(*panel().getEdit(), panel().getSelectionManager());
    }
};

TEST_F(EditToolbarState, UndoAndRedoToolsFollowTheHistoryFromTheToolsAndTheKeys)
{
    ASSERT_NE(addClip(0, 1.0, 4.0), nullptr);
    // Placing the clip is itself an undoable step, so Undo is enabled. Nothing has been undone, so
    // Redo is grey.
    ASSERT_NO_FATAL_FAILURE(expectHistory(1, true, false, "a clip placed"));

    ui().click(tool(Ids::undo));
    ASSERT_NO_FATAL_FAILURE(expectHistory(0, false, true, "undone by the tool"));

    ui().click(tool(Ids::redo));
    ASSERT_NO_FATAL_FAILURE(expectHistory(1, true, false, "redone by the tool"));

    // The earlier clicks went to the tools, so the panel takes the focus back to receive the keys.
    panel().grabKeyboardFocus();
    ui().pressKey(undoKey);
    ASSERT_NO_FATAL_FAILURE(expectHistory(0, false, true, "undone by the key"));

    ui().pressKey(redoKey);
    ASSERT_NO_FATAL_FAILURE(expectHistory(1, true, false, "redone by the key"));
}

TEST_F(EditToolbarState, TheMultiSelectToolSwitchesTheModeAndShowsIt)
{
    auto* first = addClip(0, 1.0, 3.0);
    auto* second = addClip(1, 6.0, 3.0);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // Starts from an empty selection, so that the two clips counted later come from the two
    // clicks.
    panel().getSelectionManager().deselectAll();
    ui().moveMouseAway();
    ASSERT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::multiSelect), true, false)) << "off after opening";

    ui().click(tool(Ids::multiSelect));
    ui().moveMouseAway();
    EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::multiSelect), true, true)) << "lit while the mode is on";
    UiHarness::saveSnapshot(panel(), "multi select on");
    ASSERT_NO_FATAL_FAILURE(clickClip(*first));
    ASSERT_NO_FATAL_FAILURE(clickClip(*second));
    EXPECT_EQ(selectedClips().size(), 2) << "each click adds its clip";

    ui().click(tool(Ids::multiSelect));
    ui().moveMouseAway();
    EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::multiSelect), true, false)) << "dark again";
    // Clears the pair selected in the mode, so the result below depends on the new clicks alone.
    panel().getSelectionManager().deselectAll();
    ASSERT_NO_FATAL_FAILURE(clickClip(*first));
    ASSERT_NO_FATAL_FAILURE(clickClip(*second));
    // Comparing the whole list proves two things: the second clip is selected, and the first was
    // dropped by the second click.
    EXPECT_EQ(selectedClips(), juce::Array<engine::AudioClipBase*>({second})) << "a click chooses one clip again";
}

TEST_F(EditToolbarState, TheToolFollowsTheModeWhereverItIsSwitched)
{
    // The mode is set without touching the tool, so its look can change only if it follows the
    // state itself.
    panel().getEditComponent()->getEditViewState().MultiSelecthMode = true;
    ui().moveMouseAway();
    EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::multiSelect), true, true));

    panel().getEditComponent()->getEditViewState().MultiSelecthMode = false;
    EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::multiSelect), true, false));
}

TEST_F(EditToolbarState, TheSoundPadSettingsCommandShowsItsDialog)
{
    openMenu();
    clickBurgerRow("Sound Pad Settings");
    Orvantis::PadSettingDialog* dialog = nullptr;
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            dialog = dynamic_cast<Orvantis::PadSettingDialog*>(juce::Component::getCurrentlyModalComponent());
            // Being modal is not enough: the dialog must also be showing before its snapshot is
            // taken.
            return dialog != nullptr && dialog->isShowing();
        }));
    EXPECT_EQ(dialog->getName(), "Sound Pad Settings");
    EXPECT_FALSE(panel().getMenuBackground().isVisible()) << "the menu closed first";
    UiHarness::saveSnapshot(*dialog, "sound pad settings");
    // The dialog is closed and the modal state waited out, so that nothing modal is left when the
    // fixture is torn down.
    dialog->closeButtonPressed();
    EXPECT_TRUE(UiHarness::waitUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
}

} // namespace
} // namespace halden::test

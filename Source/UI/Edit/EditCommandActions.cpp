/*
 * Answers which edit commands the open edit allows and carries them out through EditHelper and the
 * transport. Both jobs rest on the same facts: getState reads the undo manager, the clipboard, the
 * selection and the play position afresh at each call, and perform tests the command's rule
 * against a new reading before it acts. Nothing is cached, so an answer given earlier does not
 * decide a later command.
 */
#include "UI/Edit/EditCommandActions.h"

#include "Core/EngineHelpers.h"
#include "Edit/EditHelper.h"

namespace Orvantis
{

EditCommandActions::EditCommandActions(engine::Edit& editToUse, engine::SelectionManager& selection,
                                       DialogService& dialogsToUse)
    : edit(editToUse), selectionManager(selection), dialogs(dialogsToUse)
{
}

double EditCommandActions::getPlayPosition() const
{
    return edit.getTransport().getCurrentPosition();
}

bool EditCommandActions::hasEditTargetClips() const
{
    return !EditHelper::getEditTargetClips(edit, selectionManager).isEmpty();
}

EditCommandTable::State EditCommandActions::getState() const
{
    const auto range = EditHelper::getSelectedRange(edit);
    auto& undoManager = edit.getUndoManager();
    auto* clipboard = engine::Clipboard::getInstance();

    EditCommandTable::State state;
    state.editOpen = true;
    state.canUndo = undoManager.canUndo();
    state.canRedo = undoManager.canRedo();
    state.hasEditTargetClips = hasEditTargetClips();
    state.clipboardHasContent = !clipboard->isEmpty();
    state.hasSelection = selectionManager.getNumObjectsSelected() > 0;
    // A range whose start equals its end counts as empty: 2.0 to 2.0 gives false, 2.0 to 5.0 gives
    // true.
    state.selectedRangeNotEmpty = range.start < range.end;
    state.canCombine = EditHelper::canCombine(edit, selectionManager);
    // Tested at the play position, the same place perform hands to doSplit, so the answer can
    // change as the playhead moves without any edit being made.
    state.canSplit = EditHelper::canSplit(edit, selectionManager, getPlayPosition());
    return state;
}

// The result says whether the command belongs here, not whether it ran: one held back by its rule
// still returns true. False comes for an id missing from the table and for a table entry without a
// case below, such as save.
bool EditCommandActions::perform(int commandID, std::function<void()> onCombined)
{
    auto* entry = EditCommandTable::find(commandID);
    if (entry == nullptr)
        return false;

    // Keys and toolbar invocations may arrive after the state changed; the rule is checked again.
    const bool allowed = !EditCommandTable::isDisabled(entry->rule, getState());
    auto& transport = edit.getTransport();

    switch (commandID)
    {
        case EditCommandIDs::undo:
        case EditCommandIDs::redo:
            if (allowed)
                edit.undoOrRedo(commandID == EditCommandIDs::undo);
            return true;
        case EditCommandIDs::copy:
            if (allowed)
                EditHelper::doCopy(edit, selectionManager);
            return true;
        case EditCommandIDs::paste:
            if (allowed)
                EditHelper::doPaste(edit, selectionManager, getPlayPosition());
            return true;
        case EditCommandIDs::insert:
            if (allowed)
                EditHelper::doInsert(edit, selectionManager, getPlayPosition());
            return true;
        case EditCommandIDs::split:
            if (allowed)
                EditHelper::doSplit(edit, selectionManager, getPlayPosition());
            return true;
        case EditCommandIDs::combine:
            if (allowed)
                EditHelper::doCombine(edit, selectionManager, dialogs,
                                      [done = std::move(onCombined)]
                                      {
                                          if (done)
                                              done();
                                      });
            return true;
        case EditCommandIDs::remove:
        case EditCommandIDs::deleteRange:
            if (allowed)
            {
                // Both commands share one routine and differ in its last two arguments: true and
                // true for remove, false and false for deleteRange.
                const bool removing = commandID == EditCommandIDs::remove;
                EditHelper::_doDelete(edit, selectionManager, removing, removing);
            }
            return true;
        // The table gives this command the rule never, so there is no need to look at allowed.
        case EditCommandIDs::playStop:
            EngineHelpers::togglePlayback(transport);
            return true;
        default:
            return false;
    }
}

} // namespace Orvantis

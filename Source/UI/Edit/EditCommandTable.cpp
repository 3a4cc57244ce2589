/*
 * Holds the commands as one constant list and derives most answers from it: the ids to register,
 * the lookup by id, the info JUCE asks for and the disabled flag. The flag comes from the entry's
 * rule and a State that the caller supplies, so nothing here touches an edit. The menus are
 * spelled out separately, as command ids matched to the menu names by position.
 */
#include "UI/Edit/EditCommandTable.h"

namespace Orvantis
{

namespace
{
// JUCE's commandModifier is Cmd on macOS and Ctrl elsewhere, so one set of keys serves every
// platform.
juce::KeyPress commandKey(int key, int extraModifiers = 0)
{
    return juce::KeyPress(key, juce::ModifierKeys(juce::ModifierKeys::commandModifier | extraModifiers), 0);
}

juce::KeyPress shiftCommandKey(int key)
{
    return commandKey(key, juce::ModifierKeys::shiftModifier);
}

std::vector<EditCommandTable::Entry> buildEntries()
{
    using Rule = EditCommandTable::Rule;
    using namespace EditCommandIDs;
    // Ids must be unique, because find stops at the first match. The names stay untranslated here:
    // fillInfo translates the short name at each query and passes the category on as it stands.
    return {
        {project, "Project", "Project", {}, Rule::never},
        {save, "Save", "File", {commandKey('s')}, Rule::never},
        {exportAudio, "Export", "File", {}, Rule::never},
        {audioInterface, "Audio Interface", "Settings", {}, Rule::never},
        {saveDeviceConfig, "Marlune - Save Config", "Settings", {}, Rule::never},
        {loadDeviceConfig, "Marlune - Load Config", "Settings", {}, Rule::never},
        {soundPadSettings, "Sound Pad Settings", "Settings", {}, Rule::never},
        {openHelp, "Open Help", "Help", {}, Rule::never},
        {about, "About", "Help", {}, Rule::never},
        {undo, "Undo", "Edit", {commandKey('z')}, Rule::needsUndo},
        {redo, "Redo", "Edit", {shiftCommandKey('z')}, Rule::needsRedo},
        {copy, "Copy", "Edit", {commandKey('c')}, Rule::needsTargetClips},
        {paste, "Paste", "Edit", {shiftCommandKey('v')}, Rule::needsClipboardAndSelection},
        {multiSelect, "Multi Select", "Edit", {}, Rule::never},
        {regionMute, "Region Mute", "Edit", {commandKey('m')}, Rule::needsRangeAndTargetClips},
        {regionPlay, "Region Play", "Edit", {shiftCommandKey('m')}, Rule::needsRangeAndTargetClips},
        {combine, "Combine", "Edit", {commandKey('u')}, Rule::needsCombine},
        {split, "Split", "Edit", {commandKey('e')}, Rule::needsSplit},
        {insert, "Insert", "Edit", {commandKey('v')}, Rule::needsClipboardAndSelection},
        {remove, "Remove", "Edit", {commandKey('x')}, Rule::needsTargetClips},
        {deleteRange,
         "Delete",
         "Edit",
         {shiftCommandKey('x'), juce::KeyPress(juce::KeyPress::deleteKey),
          juce::KeyPress(juce::KeyPress::backspaceKey)},
         Rule::needsTargetClips},
        {playStop, "Play/Stop", "Edit", {juce::KeyPress(juce::KeyPress::spaceKey)}, Rule::never},
        {zoomDown, "Zoom Down", "Edit", {commandKey(juce::KeyPress::leftKey)}, Rule::never},
        {zoomUp, "Zoom Up", "Edit", {commandKey(juce::KeyPress::rightKey)}, Rule::never},
    };
}
} // namespace

const std::vector<EditCommandTable::Entry>& EditCommandTable::getEntries()
{
    // Built at the first call and not changed afterwards, which keeps the pointers that find
    // returns valid for the rest of the run.
    static const auto entries = buildEntries();
    return entries;
}

const EditCommandTable::Entry* EditCommandTable::find(int commandID)
{
    for (auto& entry : getEntries())
        if (entry.id == commandID)
            return &entry;
    return nullptr;
}

juce::Array<juce::CommandID> EditCommandTable::getAllCommandIDs()
{
    juce::Array<juce::CommandID> ids;
    for (auto& entry : getEntries())
        ids.add(entry.id);
    return ids;
}

bool EditCommandTable::isDisabled(Rule rule, const State& state)
{
    // Comes before the editOpen test, so that commands such as save or openHelp stay enabled with
    // no edit open.
    if (rule == Rule::never)
        return false;
    if (!state.editOpen)
        return true;

    switch (rule)
    {
        case Rule::needsUndo:
            return !state.canUndo;
        case Rule::needsRedo:
            return !state.canRedo;
        case Rule::needsTargetClips:
            return !state.hasEditTargetClips;
        case Rule::needsClipboardAndSelection:
            // Both facts must hold: a filled clipboard with nothing selected gives !(true &&
            // false), so the command is disabled.
            return !(state.clipboardHasContent && state.hasSelection);
        case Rule::needsRangeAndTargetClips:
            return !(state.selectedRangeNotEmpty && state.hasEditTargetClips);
        case Rule::needsCombine:
            return !state.canCombine;
        case Rule::needsSplit:
            return !state.canSplit;
        // Already answered at the top; it is listed so that the switch names every rule and a
        // compiler can warn when a new one has no case.
        case Rule::never:
            break;
    }
    return false;
}

bool EditCommandTable::fillInfo(int commandID, const State& state, juce::ApplicationCommandInfo& info)
{
    auto* entry = find(commandID);
    // An unknown id leaves info untouched.
    if (entry == nullptr)
        return false;

    info.commandID = commandID;
    info.setInfo(juce::translate(entry->shortName), {}, entry->category, 0);
    info.defaultKeypresses = entry->defaultKeys;
    info.setActive(!isDisabled(entry->rule, state));
    return true;
}

juce::StringArray EditCommandTable::getMenuNames()
{
    return {juce::String(), juce::translate("File"), juce::translate("Settings"), juce::translate("Help")};
}

// The index is the position in getMenuNames, so the two must change together: 2 is Settings there
// and gives the four settings commands here. An index outside 0 to 3 gives an empty list.
juce::Array<juce::CommandID> EditCommandTable::getMenuCommands(int menuIndex)
{
    using namespace EditCommandIDs;
    switch (menuIndex)
    {
        case 0:
            return {project};
        case 1:
            return {save, exportAudio};
        case 2:
            return {audioInterface, saveDeviceConfig, loadDeviceConfig, soundPadSettings};
        case 3:
            return {openHelp, about};
        default:
            return {};
    }
}

} // namespace Orvantis

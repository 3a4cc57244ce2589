#pragma once

#include "UI/Edit/EditCommandIDs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Orvantis
{

/** What the edit window's commands are: names, categories, default keys, menus and the rules
    that grey them out. Kept as data apart from the window so that the rules can be read (and
    checked) without an edit being open. */
class EditCommandTable
{
public:
    /** The facts the enabled rules depend on, gathered by the window at each query. */
    struct State
    {
        bool editOpen = false;
        bool canUndo = false;
        bool canRedo = false;
        bool hasEditTargetClips = false;
        bool clipboardHasContent = false;
        bool hasSelection = false;
        bool selectedRangeNotEmpty = false;
        bool canCombine = false;
        bool canSplit = false;
    };

    /** How a command decides that it is disabled. */
    enum class Rule
    {
        never,
        needsUndo,
        needsRedo,
        needsTargetClips,
        needsClipboardAndSelection,
        needsRangeAndTargetClips,
        needsCombine,
        needsSplit
    };

    struct Entry
    {
        int id;
        const char* shortName;
        const char* category;
        juce::Array<juce::KeyPress> defaultKeys;
        Rule rule;
    };

    /** Every command, in the order the window announces them. */
    static const std::vector<Entry>& getEntries();
    static const Entry* find(int commandID);

    static juce::Array<juce::CommandID> getAllCommandIDs();
    static bool isDisabled(Rule, const State&);

    /** Fills the command's translated name, category, default keys and disabled flag; false for
        an id that is not one of ours. */
    static bool fillInfo(int commandID, const State&, juce::ApplicationCommandInfo&);

    /** The menus of the side panel: an unnamed first menu, then "File", "Settings" and "Help". */
    static juce::StringArray getMenuNames();
    static juce::Array<juce::CommandID> getMenuCommands(int menuIndex);
};

} // namespace Orvantis

#pragma once

#include "UI/Common/DialogService.h"
#include "UI/Edit/EditCommandTable.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** The edit commands that work on the open edit alone: undo and redo, the clipboard and range
    operations, split, combine and the transport's play and stop. The edit window asks it for the
    facts its enabled rules need and lets it run these commands; the edit, the selection manager
    and the dialog service must outlive it. Message thread only. */
class EditCommandActions
{
public:
    EditCommandActions(engine::Edit&, engine::SelectionManager&, DialogService&);

    EditCommandTable::State getState() const;

    /** Runs the command when it is one of these and its rule allows it now; false for a command
        that is not one of these. `onCombined` runs once a combine has finished. */
    bool perform(int commandID, std::function<void()> onCombined = {});

private:
    double getPlayPosition() const;
    bool hasEditTargetClips() const;

    engine::Edit& edit;
    engine::SelectionManager& selectionManager;
    DialogService& dialogs;
};

} // namespace Orvantis

#pragma once

#include "Core/ProjectManager.h"
#include "MIDI/MarluneManager.h"
#include "UI/Common/DialogService.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** What the pad page and its parts work with, handed down by the page's owner; all of it
    outlives the page. */
struct PadPageServices
{
    ProjectManager& projects;
    MarluneManager& device;
    engine::Engine& engine;
    DialogService& dialogs;
};

} // namespace Orvantis

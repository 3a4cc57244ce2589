/*
 * Rebuilds a plug-in's window through its window state; without one it does nothing.
 */
#include "Engine/hub/UIBehaviour.h"

#include "Engine/plugins/Plugin.h"

namespace engine
{

void UIBehaviour::recreatePluginWindowContentAsync(Plugin& plugin)
{
    if (plugin.windowState != nullptr)
        plugin.windowState->recreateWindowIfShowing();
}

} // namespace engine

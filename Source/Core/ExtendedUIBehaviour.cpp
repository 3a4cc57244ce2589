/*
 * Routes the engine's interface requests to the application's own components: messages become
 * bubbles, and plug-in requests create a PluginWindow or reach the one held in the plug-in's
 * window state.
 */
#include "Core/ExtendedUIBehaviour.h"
#include "Core/Utilities.h"
#include "UI/Effects/PluginWindow.h"

namespace Orvantis
{

void ExtendedUIBehaviour::showInfoMessage(const juce::String& message)
{
    if (auto* target = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse())
        showBubbleMessge(target, message);
}

std::unique_ptr<juce::Component> ExtendedUIBehaviour::createPluginWindow(engine::PluginWindowState& state)
{
    // Only a plug-in's window state carries a plug-in; any other kind gives no window.
    if (auto* pluginState = dynamic_cast<engine::Plugin::WindowState*>(&state))
        return PluginWindow::create(pluginState->plugin);
    return {};
}

void ExtendedUIBehaviour::recreatePluginWindowContentAsync(engine::Plugin& plugin)
{
    if (plugin.windowState == nullptr)
        return;

    // The cast gives null both when no window is open and when it is of another type, and the
    // request is then dropped.
    if (auto* window = dynamic_cast<PluginWindow*>(plugin.windowState->pluginWindow.get()))
        window->recreateEditorAsync();
}

} // namespace Orvantis

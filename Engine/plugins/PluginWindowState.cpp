/*
 * Holds at most one window for a plug-in and decides when it may appear. Explicit show and close
 * calls set the flag that timerCallback consults before it reopens the window, and showWindow asks
 * the application for a window only when there is none.
 */
#include "Engine/plugins/PluginWindowState.h"

#include "Engine/hub/Engine.h"

namespace engine
{

PluginWindowState::PluginWindowState(Engine& e) : engine(e) {}

PluginWindowState::~PluginWindowState()
{
    stopTimer();
    deleteWindow();
}

void PluginWindowState::showWindowExplicitly()
{
    wasExplicitlyClosed = false;
    stopTimer();
    showWindow();
}

void PluginWindowState::closeWindowExplicitly()
{
    if (!isWindowShowing())
        return;

    wasExplicitlyClosed = true;
    deleteWindow();
    stopTimer();
}

void PluginWindowState::recreateWindowIfShowing()
{
    if (!isWindowShowing())
        return;

    deleteWindow();
    showWindow();
}

void PluginWindowState::deleteWindow()
{
    pluginWindow.reset();
}

void PluginWindowState::showWindow()
{
    if (pluginWindow == nullptr)
        pluginWindow = engine.getUIBehaviour().createPluginWindow(*this);
}

void PluginWindowState::timerCallback()
{
    stopTimer();

    if (!wasExplicitlyClosed)
        showWindow();
}

juce::Rectangle<int> PluginWindowState::chooseWindowBounds() const
{
    if (!lastWindowBounds.isEmpty())
        for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
            if (display.totalArea.intersects(lastWindowBounds))
                return lastWindowBounds;

    juce::Point<int> topLeft(100, 100);

    if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow())
        topLeft = active->getScreenPosition() + juce::Point<int>(80, 80);

    return {topLeft.x, topLeft.y, 600, 500};
}

} // namespace engine

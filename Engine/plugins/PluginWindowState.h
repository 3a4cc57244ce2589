#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace engine
{

class Engine;

/** Whether a plug-in's window is showing, and where it last was (in memory only).

    The window itself is made by the application's UIBehaviour::createPluginWindow. Started
    (by the application, usually for 100 ms), the timer fires once and shows the window again
    unless it was explicitly closed meanwhile.
*/
class PluginWindowState : public juce::Timer
{
public:
    explicit PluginWindowState(Engine&);
    ~PluginWindowState() override;

    Engine& engine;
    std::unique_ptr<juce::Component> pluginWindow;

    /** Empty means none. */
    juce::Rectangle<int> lastWindowBounds;
    bool wasExplicitlyClosed = false;

    void showWindowExplicitly();
    void closeWindowExplicitly();
    bool isWindowShowing() const { return pluginWindow != nullptr; }

    /** Builds the window again when one is showing. */
    void recreateWindowIfShowing();

    /** The last bounds when they touch a display; otherwise 600 x 500 at the active window's
        top left + (80, 80), or at (100, 100).
    */
    juce::Rectangle<int> chooseWindowBounds() const;

    /** Deletes the window without counting it as closed by the user. */
    void deleteWindow();

private:
    void showWindow();
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginWindowState)
};

} // namespace engine

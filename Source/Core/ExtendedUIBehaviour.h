#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

/** How the application answers the engine's requests for user interface: info messages appear
    as a bubble beside whatever lies under the mouse pointer, and plug-ins are shown in our own
    plug-in windows. Every other request keeps the engine's default. Called on the message thread
    only.
*/
class ExtendedUIBehaviour : public engine::UIBehaviour
{
public:
    ExtendedUIBehaviour() = default;

    /** Shows the message next to the component under the main mouse pointer; nothing when the
        pointer is over no component. */
    void showInfoMessage(const juce::String& message) override;

    /** A PluginWindow for the window state's plug-in, or nothing when it can show none. */
    std::unique_ptr<juce::Component> createPluginWindow(engine::PluginWindowState&) override;

    /** A showing plug-in window drops its editor now and builds it again shortly. */
    void recreatePluginWindowContentAsync(engine::Plugin&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExtendedUIBehaviour)
};

} // namespace Orvantis

#pragma once

#include "UI/Effects/OrvantisDocumentWindow.h"
#include "UI/Effects/PluginEditor.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** The window of one effect, owned by the effect's window state: the plug-in's own editor for an
    external plug-in, our BuiltinPluginEditor for a built-in one. It reopens where it was last
    moved to and always stays reachable on screen. Message thread only.
*/
class PluginWindow : public OrvantisDocumentWindow
{
public:
    /** A shown window for the plug-in, or nothing (with a warning) when it can show no editor. */
    static std::unique_ptr<juce::Component> create(engine::Plugin&);

    explicit PluginWindow(engine::Plugin&);
    ~PluginWindow() override;

    /** Replaces the shown editor; an empty one removes it. */
    void setEditor(std::unique_ptr<PluginEditor>);
    PluginEditor* getEditor() const { return editor.get(); }

    void recreateEditor();

    /** Removes the editor now and builds it again 50 ms later, if the window still exists. */
    void recreateEditorAsync();

    static constexpr int recreationDelayMs = 50;

    void userTriedToCloseWindow() override { closeWindow(); }
    float getDesktopScaleFactor() const override { return 1.0f; }
    void moved() override;
    void closeButtonPressed() override { closeWindow(); }

private:
    void closeWindow();

    std::unique_ptr<PluginEditor> editor;
    engine::Plugin& plugin;
    engine::PluginWindowState& windowState;
    juce::ComponentBoundsConstrainer windowConstrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginWindow)
};

} // namespace Orvantis

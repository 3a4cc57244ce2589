/*
 * Builds, shows and closes the window of one effect. Creation runs under a modal blocker, and the
 * window becomes visible only once it holds an editor. Editors are swapped through setEditor,
 * which keeps the content, the resizability and the constrainer in step. Moves are written to the
 * plug-in's window state, and closing goes through that state too, since it owns the window.
 */
#include "UI/Effects/PluginWindow.h"
#include "UI/Effects/AudioProcessorEditorContentComp.h"
#include "UI/Effects/BuiltinPluginEditor.h"
#include "UI/Effects/ShownPluginName.h"

namespace Orvantis
{

namespace
{
/** Holds the modal state while a window and its editor are being built, ignoring input. */
struct Blocker : juce::Component
{
    // The inherited version would bring the modal component to the front and sound an alert.
    void inputAttemptWhenModal() override {}
};

void warnNoWindow(engine::Plugin& plugin)
{
    // The name goes in after translation, so the lookup key is the same for each plug-in.
    plugin.edit.engine.getUIBehaviour().showWarningMessage(
        juce::translate("The window of the plug-in \"%s\" could not be opened.")
            .replace("%s", getShownPluginName(plugin)));
}
} // namespace

std::unique_ptr<juce::Component> PluginWindow::create(engine::Plugin& plugin)
{
    if (auto* external = dynamic_cast<engine::ExternalPlugin*>(&plugin);
        external != nullptr && external->getAudioPluginInstance() == nullptr)
    {
        warnNoWindow(plugin);
        return {};
    }

    std::unique_ptr<PluginWindow> window;
    {
        Blocker blocker;
        blocker.enterModalState(false);
        window = std::make_unique<PluginWindow>(plugin);
        blocker.exitModalState(0);
    }

    if (window->editor == nullptr)
    {
        warnNoWindow(plugin);
        return {};
    }

    window->editor->setVisible(true);
    window->editor->toFront(true);
    window->setVisible(true);
    window->toFront(true);
    // The editor set the window's size after the constructor last checked the bounds, so they are
    // held to the limits again.
    window->setBoundsConstrained(window->getBounds());
    return window;
}

PluginWindow::PluginWindow(engine::Plugin& p)
    : OrvantisDocumentWindow(getShownPluginName(p), juce::Colours::transparentBlack, juce::DocumentWindow::closeButton,
                             true),
      plugin(p), windowState(*p.windowState)
{
    // The title bar may never leave the top of the screen; enough stays visible on the other sides
    // to take hold of the window again.
    windowConstrainer.setMinimumOnscreenAmounts(0x10000, 50, 30, 50);
    setConstrainer(&windowConstrainer);

    // A remembered place that lies on no display gives way to the default one.
    setTopLeftPosition(windowState.chooseWindowBounds().getPosition());
    setResizeLimits(100, 50, 4000, 4000);
    setBoundsConstrained(getBounds());

    recreateEditor();
}

PluginWindow::~PluginWindow()
{
    // State is flushed while the editor still exists. The editor is then removed by hand; left to
    // member destruction, it would outlive windowConstrainer, which is declared later and so
    // destroyed first.
    plugin.edit.flushPluginStateIfNeeded(plugin);
    setEditor(nullptr);
}

void PluginWindow::setEditor(std::unique_ptr<PluginEditor> newEditor)
{
    // The current constrainer may belong to the editor that is about to be deleted.
    setConstrainer(&windowConstrainer);

    if (editor != nullptr && getContentComponent() == editor.get())
        clearContentComponent();
    editor = std::move(newEditor);

    if (editor != nullptr)
        setContentNonOwned(editor.get(), true);

    const auto resizable = editor == nullptr || editor->allowWindowResizing();
    setResizable(resizable, false);

    if (editor != nullptr && resizable && editor->getBoundsConstrainer() != nullptr)
        setConstrainer(editor->getBoundsConstrainer());
}

void PluginWindow::recreateEditor()
{
    // The old editor is deleted before the new one is constructed, so the two never exist
    // together.
    setEditor(nullptr);

    if (auto* external = dynamic_cast<engine::ExternalPlugin*>(&plugin))
        setEditor(std::make_unique<AudioProcessorEditorContentComp>(*external));
    else
        setEditor(std::make_unique<BuiltinPluginEditor>(plugin));
}

void PluginWindow::recreateEditorAsync()
{
    setEditor(nullptr);

    juce::Timer::callAfterDelay(recreationDelayMs,
                                [window = juce::Component::SafePointer<PluginWindow>(this)]
                                {
                                    if (window != nullptr)
                                        window->recreateEditor();
                                });
}

void PluginWindow::moved()
{
    windowState.lastWindowBounds = getBounds();
    plugin.edit.pluginChanged(plugin);
}

// The window is gone once closeWindowExplicitly returns, so nothing after that call may use a
// member.
void PluginWindow::closeWindow()
{
    // Deletes this window.
    if (windowState.isWindowShowing() && windowState.pluginWindow->isVisible())
        windowState.closeWindowExplicitly();
}

} // namespace Orvantis

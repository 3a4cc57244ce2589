#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace engine
{

class Edit;
class Plugin;
class PluginWindowState;

/** How the engine asks the application for user interface. Every call comes on the message thread. */
class UIBehaviour
{
public:
    UIBehaviour() = default;
    virtual ~UIBehaviour() = default;

    virtual std::unique_ptr<juce::Component> createPluginWindow(PluginWindowState&) { return {}; }

    /** Called for a plug-in whose window is showing after its editor became invalid.
        By default the window is built again at once.
    */
    virtual void recreatePluginWindowContentAsync(Plugin&);

    virtual void showInfoMessage(const juce::String&) {}
    virtual void showWarningMessage(const juce::String& message) { showInfoMessage(message); }

    virtual Edit* getLastFocusedEdit() { return nullptr; }
    virtual juce::ApplicationCommandManager* getApplicationCommandManager() { return nullptr; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UIBehaviour)
};

/** Hooks for engine behaviour; the application runs with the defaults. */
class EngineBehaviour
{
public:
    EngineBehaviour() = default;
    virtual ~EngineBehaviour() = default;

    /** How long playback waits for audio its read-ahead has not buffered yet. 0: it plays
        silence rather than hold up the audio thread; a test that drives the audio callback
        itself waits instead, so that what it hears does not depend on the machine's speed. */
    virtual int getReadAheadTimeoutMs() const { return 0; }

    /** The stream a take is written through: opened on the message thread as the take starts,
        then written on the recording thread; null when the file cannot be opened. A test puts a
        slow or stalling disk here. */
    virtual std::unique_ptr<juce::FileOutputStream> createTakeOutputStream(const juce::File& file)
    {
        return file.createOutputStream();
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EngineBehaviour)
};

} // namespace engine

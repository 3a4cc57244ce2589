#pragma once

#include "Engine/plugins/Plugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace engine
{

/** The edit's live plug-in objects, one per "PLUGIN" tree.

    A plug-in made by createNewPlugin is the very object its list shows once its state is
    inserted, so values set on it beforehand are kept. It forgets a plug-in when it leaves its
    list; undo then brings the tree back with a new object.
*/
class PluginCache
{
public:
    explicit PluginCache(Edit&);
    ~PluginCache();

    /** A new plug-in with a new "PLUGIN" state of that type and a new id, not yet inserted.
        Null for an unknown type. An external plug-in ("vst") stores the description and is
        always made, loaded or not.
    */
    Plugin::Ptr createNewPlugin(const juce::String& type, const juce::PluginDescription&);

    /** The live object for the tree, made when there is none; null for an unknown type. */
    Plugin::Ptr getOrCreatePluginFor(const juce::ValueTree&);

    Plugin::Ptr getPluginFor(EditItemID) const;

    /** Closes the plug-in's window, has it write its state into its tree, and drops it. */
    void forgetPlugin(Plugin&);

    const juce::ReferenceCountedArray<Plugin>& getPlugins() const { return plugins; }

    /** Closes every window; the edit calls it before it goes. */
    void closeAllWindows();

    Edit& edit;

private:
    void dropUnusedNewPlugins();

    juce::ReferenceCountedArray<Plugin> plugins;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginCache)
};

} // namespace engine

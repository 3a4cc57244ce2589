#include "Engine/plugins/PluginCache.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/plugins/ExternalPlugin.h"
#include "Engine/plugins/PluginManager.h"

namespace engine
{

PluginCache::PluginCache(Edit& e) : edit(e) {}

PluginCache::~PluginCache()
{
    closeAllWindows();
}

Plugin::Ptr PluginCache::createNewPlugin(const juce::String& type, const juce::PluginDescription& description)
{
    dropUnusedNewPlugins();
    auto& manager = edit.engine.getPluginManager();

    if (!manager.isKnownType(type))
        return {};

    juce::ValueTree v(IDs::PLUGIN);
    v.setProperty(IDs::type, type, nullptr);
    edit.createNewItemID().writeID(v, nullptr);

    if (type == ExternalPlugin::xmlTypeName)
        ExternalPlugin::writeDescription(v, description);

    auto plugin = manager.createPlugin(edit, v, true);

    if (plugin != nullptr)
        plugins.add(plugin);

    return plugin;
}

Plugin::Ptr PluginCache::getOrCreatePluginFor(const juce::ValueTree& v)
{
    for (auto* p : plugins)
        if (p->state == v)
            return p;

    auto plugin = edit.engine.getPluginManager().createPlugin(edit, v, false);

    if (plugin != nullptr)
        plugins.add(plugin);

    return plugin;
}

Plugin::Ptr PluginCache::getPluginFor(EditItemID pluginID) const
{
    for (auto* p : plugins)
        if (p->itemID == pluginID)
            return p;

    return {};
}

void PluginCache::forgetPlugin(Plugin& plugin)
{
    plugin.windowState->deleteWindow();
    // Whoever still holds the object, the tree an undo brings back must carry its latest state.
    plugin.flushPluginStateToValueTree();
    plugins.removeObject(&plugin);
}

void PluginCache::closeAllWindows()
{
    for (auto* p : plugins)
        p->windowState->deleteWindow();
}

void PluginCache::dropUnusedNewPlugins()
{
    // A new plug-in nobody holds and nobody inserted will never appear in a list.
    for (int i = plugins.size(); --i >= 0;)
    {
        auto* p = plugins.getObjectPointerUnchecked(i);

        if (p->getReferenceCount() == 1 && !p->state.getParent().isValid())
            plugins.remove(i);
    }
}

} // namespace engine

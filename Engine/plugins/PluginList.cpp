#include "Engine/plugins/PluginList.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/plugins/PluginCache.h"
#include "Engine/selection/SelectionManager.h"

namespace engine
{

PluginList::PluginList(Edit& e, const juce::ValueTree& parentState)
    : edit(e), parent(parentState),
      list(
          parentState,
          [this](const juce::ValueTree& v) -> Plugin::Ptr {
              return v.hasType(IDs::PLUGIN) ? edit.getPluginCache().getOrCreatePluginFor(v) : nullptr;
          },
          [this](Plugin& p) { edit.getPluginCache().forgetPlugin(p); })
{
}

PluginList::~PluginList() = default;

void PluginList::initialise()
{
    list.start();
}

void PluginList::insertPlugin(const juce::ValueTree& pluginState, int index)
{
    int treeIndex = -1;

    if (index >= 0 && index < size())
    {
        treeIndex = parent.indexOf((*this)[index]->state);
    }
    else
    {
        for (int i = parent.getNumChildren(); --i >= 0 && treeIndex < 0;)
            if (parent.getChild(i).hasType(IDs::PLUGIN))
                treeIndex = i + 1;
    }

    parent.addChild(pluginState, treeIndex, edit.getUndoManagerIfRecording());
}

Plugin::Ptr PluginList::insertPlugin(Plugin::Ptr plugin, int index, SelectionManager* selectionManager)
{
    if (plugin == nullptr)
        return {};

    insertPlugin(plugin->state, index);

    if (selectionManager != nullptr)
        selectionManager->selectOnly(plugin.get());

    return plugin;
}

} // namespace engine

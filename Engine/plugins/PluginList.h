#pragma once

#include "Engine/model/TreeObjectList.h"
#include "Engine/plugins/Plugin.h"

namespace engine
{

class SelectionManager;

/** The plug-ins of a track (or of the master volume), in the order of its "PLUGIN" children.
    Trees of types no factory knows are kept but have no object here.
*/
class PluginList
{
public:
    PluginList(Edit&, const juce::ValueTree& parentState);
    ~PluginList();

    /** Builds the objects and starts following the tree. */
    void initialise();

    int size() const { return list.getObjects().size(); }
    Plugin* operator[](int index) const { return list.getObjects()[index].get(); }
    Plugin* const* begin() const { return list.getObjects().begin(); }
    Plugin* const* end() const { return list.getObjects().end(); }
    int indexOf(const Plugin* p) const { return list.getObjects().indexOf(p); }

    /** Adds the state before the plug-in at index, or after the last one when the index is
        out of range; undoably.
    */
    void insertPlugin(const juce::ValueTree& pluginState, int index);

    /** The same, by object; with a selection manager the plug-in becomes its selection. */
    Plugin::Ptr insertPlugin(Plugin::Ptr, int index, SelectionManager*);

    template <class PluginType>
    PluginType* findFirstPluginOfType() const
    {
        for (auto* p : *this)
            if (auto* found = dynamic_cast<PluginType*>(p))
                return found;

        return nullptr;
    }

    Edit& edit;
    juce::ValueTree parent;

private:
    TreeObjectList<Plugin> list;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginList)
};

} // namespace engine

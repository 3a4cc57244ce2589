#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace engine
{

/** Keeps a list of model objects in step with the children of one value tree.

    Each suitable child has one object, in child order. When children are added, removed or
    reordered (by a setter, undo, redo or an outside write) the list is rebuilt: objects whose
    tree is still a child are kept, new children get a new object from the factory (which answers
    null for children it does not model; those are skipped and left untouched), and objects whose
    tree left are handed to the detach function. ObjectType needs a public `state` ValueTree.
*/
template <class ObjectType>
class TreeObjectList : private juce::ValueTree::Listener
{
public:
    using ObjectPtr = juce::ReferenceCountedObjectPtr<ObjectType>;
    using Factory = std::function<ObjectPtr(const juce::ValueTree&)>;
    using Detacher = std::function<void(ObjectType&)>;

    TreeObjectList(const juce::ValueTree& parentTree, Factory factoryToUse, Detacher detacherToUse,
                   std::function<void()> onListChanged = {})
        : parent(parentTree), factory(std::move(factoryToUse)), detacher(std::move(detacherToUse)),
          listChanged(std::move(onListChanged))
    {
    }

    ~TreeObjectList() override
    {
        parent.removeListener(this);

        for (auto* object : objects)
            detacher(*object);
    }

    /** Builds the first objects and starts following the tree. Called once, by the owner,
        when it is ready to make objects.
    */
    void start()
    {
        parent.addListener(this);
        rebuild();
    }

    const juce::ReferenceCountedArray<ObjectType>& getObjects() const { return objects; }

    ObjectType* findObjectFor(const juce::ValueTree& child) const
    {
        for (auto* object : objects)
            if (object->state == child)
                return object;

        return nullptr;
    }

private:
    void rebuild()
    {
        juce::ReferenceCountedArray<ObjectType> newObjects;

        for (const auto& child : parent)
        {
            if (auto* existing = findObjectFor(child))
                newObjects.add(existing);
            else if (auto created = factory(child))
                newObjects.add(created);
        }

        auto oldObjects = objects;
        objects = newObjects;

        for (auto* old : oldObjects)
            if (!objects.contains(old))
                detacher(*old);

        if (listChanged)
            listChanged();
    }

    void valueTreeChildAdded(juce::ValueTree& p, juce::ValueTree&) override
    {
        if (p == parent)
            rebuild();
    }

    void valueTreeChildRemoved(juce::ValueTree& p, juce::ValueTree&, int) override
    {
        if (p == parent)
            rebuild();
    }

    void valueTreeChildOrderChanged(juce::ValueTree& p, int, int) override
    {
        if (p == parent)
            rebuild();
    }

    juce::ValueTree parent;
    Factory factory;
    Detacher detacher;
    std::function<void()> listChanged;
    juce::ReferenceCountedArray<ObjectType> objects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TreeObjectList)
};

} // namespace engine

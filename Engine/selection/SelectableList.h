/*
 * Keeps plain pointers in the order they were added and owns none of them, so whoever holds a list
 * must remove an object before it is deleted.
 */
#pragma once

#include "Engine/selection/Selectable.h"

namespace engine
{

/** An ordered list of selected objects. */
class SelectableList
{
public:
    SelectableList() = default;

    template <class ObjectType>
    SelectableList(const juce::Array<ObjectType*>& objects)
    {
        // Copies the array as it is, duplicates included, whereas add() skips an object already
        // present.
        for (auto* o : objects)
            items.add(o);
    }

    int size() const { return items.size(); }
    bool isEmpty() const { return items.isEmpty(); }
    // An index out of range gives null, as juce::Array does.
    Selectable* operator[](int index) const { return items[index]; }
    bool contains(const Selectable* s) const { return items.contains(const_cast<Selectable*>(s)); }

    // Adding or removing items can invalidate these pointers, so don't change the list while
    // looping over it.
    Selectable* const* begin() const { return items.begin(); }
    Selectable* const* end() const { return items.end(); }

    void add(Selectable* s) { items.addIfNotAlreadyThere(s); }
    void remove(Selectable* s) { items.removeFirstMatchingValue(s); }
    void clear() { items.clear(); }

    /** The items that are of the given type, in list order. */
    template <class ObjectType>
    juce::Array<ObjectType*> getItemsOfType() const
    {
        juce::Array<ObjectType*> found;

        for (auto* s : items)
            if (auto* o = dynamic_cast<ObjectType*>(s))
                found.add(o);

        return found;
    }

private:
    juce::Array<Selectable*> items;
};

} // namespace engine

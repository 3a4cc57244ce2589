#pragma once

#include "Engine/selection/SelectableClass.h"
#include "Engine/selection/SelectableList.h"

#include <juce_events/juce_events.h>

namespace engine
{

class Engine;

/** The current selection of an edit window, in selection order (message thread).

    All selected objects share one SelectableClass: adding an object of another class first
    deselects the rest, so a selection never mixes tracks and clips. Objects without a
    registered class are ignored. Every change sends a change message, and objects that are
    deleted leave the selection at once.
*/
class SelectionManager : public juce::ChangeBroadcaster, private Selectable::Listener
{
public:
    explicit SelectionManager(Engine&);
    ~SelectionManager() override;

    void selectOnly(Selectable*);
    void addToSelection(Selectable*);
    void deselect(Selectable*);
    void deselectAll();

    bool isSelected(const Selectable*) const;
    int getNumObjectsSelected() const { return selected.size(); }
    const SelectableList& getSelectedObjects() const { return selected; }

    /** The class the current selection belongs to; null when nothing is selected. */
    SelectableClass* getFirstSelectableClass() const { return currentClass; }

    template <class ObjectType>
    juce::Array<ObjectType*> getItemsOfType() const
    {
        return selected.getItemsOfType<ObjectType>();
    }

    Engine& engine;

private:
    void selectableObjectAboutToBeDeleted(Selectable*) override;
    void removeItem(Selectable*);

    SelectableList selected;
    SelectableClass* currentClass = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SelectionManager)
};

} // namespace engine

/*
 * Keeps a set of selected objects and registers itself as a listener on each member, so an object
 * about to be deleted is removed through the same path as a deselected one. The class is set by
 * the first object added and cleared when the last one goes. Change messages are asynchronous, so
 * several changes in a row may reach listeners as one.
 */
#include "Engine/selection/SelectionManager.h"

namespace engine
{

SelectionManager::SelectionManager(Engine& e) : engine(e) {}

SelectionManager::~SelectionManager()
{
    for (auto* s : selected)
        s->removeSelectableListener(this);
}

void SelectionManager::selectOnly(Selectable* s)
{
    // With a null argument this just clears the selection.
    deselectAll();
    addToSelection(s);
}

void SelectionManager::addToSelection(Selectable* s)
{
    if (s == nullptr || selected.contains(s))
        return;

    auto* itemClass = SelectableClass::findClassFor(s);

    if (itemClass == nullptr)
    {
        juce::Logger::outputDebugString("SelectionManager: no selectable class for " + s->getSelectableDescription());
        return;
    }

    // With nothing selected the class is null, so this calls deselectAll, which returns without a
    // message.
    if (itemClass != currentClass)
        deselectAll();

    currentClass = itemClass;
    selected.add(s);
    s->addSelectableListener(this);
    sendChangeMessage();
}

void SelectionManager::deselect(Selectable* s)
{
    if (selected.contains(s))
        removeItem(s);
}

void SelectionManager::deselectAll()
{
    if (selected.isEmpty())
        return;

    for (auto* s : selected)
        s->removeSelectableListener(this);

    selected.clear();
    currentClass = nullptr;
    sendChangeMessage();
}

bool SelectionManager::isSelected(const Selectable* s) const
{
    return selected.contains(s);
}

void SelectionManager::selectableObjectAboutToBeDeleted(Selectable* s)
{
    removeItem(s);
}

void SelectionManager::removeItem(Selectable* s)
{
    s->removeSelectableListener(this);
    selected.remove(s);

    if (selected.isEmpty())
        currentClass = nullptr;

    sendChangeMessage();
}

} // namespace engine

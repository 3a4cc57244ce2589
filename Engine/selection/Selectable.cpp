#include "Engine/selection/Selectable.h"

namespace engine
{

Selectable::~Selectable()
{
    // A derived class forgot to call this first; the selections must still drop the object.
    notifyListenersOfDeletion();
}

void Selectable::notifyListenersOfDeletion()
{
    listeners.call([this](Listener& l) { l.selectableObjectAboutToBeDeleted(this); });
    listeners.clear();
}

} // namespace engine

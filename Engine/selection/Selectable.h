#pragma once

#include <juce_core/juce_core.h>

namespace engine
{

/** Anything a SelectionManager can hold: tracks, clips and plug-ins.

    Each derived destructor calls notifyListenersOfDeletion() first, so that selections drop
    the object before it goes.
*/
class Selectable
{
public:
    Selectable() = default;
    virtual ~Selectable();

    virtual juce::String getSelectableDescription() = 0;

    /** Tells the listeners this object is going; safe to call more than once. */
    void notifyListenersOfDeletion();

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void selectableObjectAboutToBeDeleted(Selectable*) = 0;
    };

    void addSelectableListener(Listener* l) { listeners.add(l); }
    void removeSelectableListener(Listener* l) { listeners.remove(l); }

private:
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE(Selectable)
};

} // namespace engine

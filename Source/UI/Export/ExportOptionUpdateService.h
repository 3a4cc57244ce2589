#pragma once

#include "Export/ExportOption.h"

#include <juce_events/juce_events.h>

namespace Orvantis
{

/** The one ExportOption that an export dialog edits, and who hears of each change.

    Writers change fields of `option` directly and then call notifyOptionUpdated() once; showing
    the option in a control never notifies. The service outlives every pane and the common
    controls, which keep plain pointers to it. Message thread only.
*/
class ExportOptionUpdateService
{
public:
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void onOptionUpdated(ExportOptionUpdateService* service) = 0;
    };

    explicit ExportOptionUpdateService(const ExportOption& initial) : option(initial) {}

    /** Adds the listener once; a second add changes nothing. */
    void addListener(Listener* listener) { listeners.addIfNotAlreadyThere(listener); }
    void removeListener(Listener* listener) { listeners.removeFirstMatchingValue(listener); }

    /** Calls every listener, the last registered first; a listener may unregister meanwhile. */
    void notifyOptionUpdated();

    ExportOption option;

private:
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE(ExportOptionUpdateService)
};

} // namespace Orvantis

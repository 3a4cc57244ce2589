#include "UI/Export/ExportOptionUpdateService.h"

namespace Orvantis
{

void ExportOptionUpdateService::notifyOptionUpdated()
{
    // Newest first; a listener that left during the round is skipped.
    for (int index = listeners.size(); --index >= 0;)
    {
        if (index >= listeners.size())
            continue;
        listeners.getUnchecked(index)->onOptionUpdated(this);
    }
}

} // namespace Orvantis

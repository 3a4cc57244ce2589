#include "Core/ExtendedUIBehaviour.h"
#include "Core/Utilities.h"

namespace Orvantis
{

void ExtendedUIBehaviour::showInfoMessage(const juce::String& message)
{
    if (auto* target = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse())
        showBubbleMessge(target, message);
}

} // namespace Orvantis

/*
 * Sets a width of 300 pixels and the left side.
 */
#include "UI/Edit/MySidePanel.h"

namespace Orvantis
{

MySidePanel::MySidePanel() : juce::SidePanel({}, 300, true)
{
    setInterceptsMouseClicks(false, true);
}

} // namespace Orvantis

/*
 * Translates built-in names only; one with no entry in the translations comes back unchanged.
 */
#include "UI/Effects/ShownPluginName.h"

namespace Orvantis
{

juce::String getShownPluginName(engine::Plugin& plugin)
{
    if (dynamic_cast<engine::ExternalPlugin*>(&plugin) != nullptr)
        return plugin.getName();
    return juce::translate(plugin.getName());
}

} // namespace Orvantis

#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

/** The name that the windows show for an effect: a built-in effect's in the user's language, an
    external plug-in's as its maker wrote it. */
juce::String getShownPluginName(engine::Plugin&);

} // namespace Orvantis

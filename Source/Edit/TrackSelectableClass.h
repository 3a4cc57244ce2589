#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

/** The selection's kind for tracks. Registering it is what lets a SelectionManager hold tracks at
    all; every file that works on selected tracks includes this header, so the registration comes
    with any program that links such code.
*/
struct TrackSelectableClass : public engine::SelectableClass
{
};

inline engine::SelectableClass::ClassInstance<TrackSelectableClass, engine::Track> trackSelectableClassInstance;

} // namespace Orvantis

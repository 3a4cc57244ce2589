#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

/** The selection's kind for clips. Registering it is what lets a SelectionManager hold clips at
    all; every file that works on selected clips includes this header, so the registration comes
    with any program that links such code.
*/
struct ClipSelectableClass : public engine::SelectableClass
{
};

inline engine::SelectableClass::ClassInstance<ClipSelectableClass, engine::Clip> clipSelectableClassInstance;

} // namespace Orvantis

/*
 * Keeps a process-wide list of registrations, which add themselves on construction and leave on
 * destruction, and asks them in turn for an object's class.
 */
#include "Engine/selection/SelectableClass.h"

#include <vector>

namespace engine
{

namespace
{
std::vector<SelectableClass::ClassInstanceBase*>& getRegistry()
{
    // Built inside the first registration's constructor, so it is destroyed after the static
    // registrations that use it.
    static std::vector<SelectableClass::ClassInstanceBase*> registry;
    return registry;
}
} // namespace

SelectableClass::ClassInstanceBase::ClassInstanceBase()
{
    getRegistry().push_back(this);
}

SelectableClass::ClassInstanceBase::~ClassInstanceBase()
{
    auto& registry = getRegistry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

SelectableClass* SelectableClass::findClassFor(const Selectable* selectable)
{
    if (selectable == nullptr)
        return nullptr;

    // Registration order decides when several accept the object.
    for (auto* registration : getRegistry())
        if (auto* found = registration->getClassForObject(selectable))
            return found;

    return nullptr;
}

} // namespace engine

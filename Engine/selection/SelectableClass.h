#pragma once

#include "Engine/selection/Selectable.h"

namespace engine
{

/** The kind of a selected object, registered by the application for each kind it selects.

    A static ClassInstance<ClassType, ObjectType> registers the one ClassType object for every
    Selectable that is an ObjectType. The registry lives in a function-local static, so static
    registrations work whatever the initialisation order.
*/
class SelectableClass
{
public:
    SelectableClass() = default;
    virtual ~SelectableClass() = default;

    /** The class of the first registration that accepts the object, or null. */
    static SelectableClass* findClassFor(const Selectable*);

    struct ClassInstanceBase
    {
        ClassInstanceBase();
        virtual ~ClassInstanceBase();
        virtual SelectableClass* getClassForObject(const Selectable*) = 0;

        JUCE_DECLARE_NON_COPYABLE(ClassInstanceBase)
    };

    template <class ClassType, class ObjectType>
    struct ClassInstance : public ClassInstanceBase
    {
        SelectableClass* getClassForObject(const Selectable* s) override
        {
            return dynamic_cast<const ObjectType*>(s) != nullptr ? &instance : nullptr;
        }

        ClassType instance;
    };

private:
    JUCE_DECLARE_NON_COPYABLE(SelectableClass)
};

} // namespace engine

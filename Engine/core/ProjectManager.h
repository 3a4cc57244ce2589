#pragma once

#include "Engine/core/ProjectItemID.h"

namespace engine
{

/** An item of an engine project. The engine keeps no projects, so none is ever made. */
class ProjectItem : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ProjectItem>;
};

/** The engine's project lookup. It has no projects: the application keeps its own project
    document and falls back to its own file names when a lookup answers null.
*/
class ProjectManager
{
public:
    ProjectManager() = default;

    /** Always null. */
    ProjectItem::Ptr getProjectItem(ProjectItemID) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProjectManager)
};

} // namespace engine

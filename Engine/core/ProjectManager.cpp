/*
 * Answers every project lookup with null, whatever the ID.
 */
#include "Engine/core/ProjectManager.h"

namespace engine
{

ProjectItem::Ptr ProjectManager::getProjectItem(ProjectItemID) const
{
    return {};
}

} // namespace engine

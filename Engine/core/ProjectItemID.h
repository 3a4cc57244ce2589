#pragma once

#include <juce_core/juce_core.h>

namespace engine
{

/** Names an edit to the outside world: an item number within a project number.
    Held in memory only; the edit document never stores it.
*/
class ProjectItemID
{
public:
    ProjectItemID() = default;
    ProjectItemID(int itemID, int projectID) : item(itemID), project(projectID) {}

    int getItemID() const { return item; }
    int getProjectID() const { return project; }

    /** "projectID_itemID". */
    juce::String toString() const;

    bool operator==(const ProjectItemID& other) const { return item == other.item && project == other.project; }
    bool operator!=(const ProjectItemID& other) const { return !operator==(other); }

private:
    int item = 0, project = 0;
};

} // namespace engine

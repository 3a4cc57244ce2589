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

    /** A fresh ID within `projectID` whose item number is drawn at random, from 1 up, so that
        edits made apart (such as a private edit beside the project's) are told apart.
        Message thread: it draws from the shared system random generator. */
    static ProjectItemID createNewID(int projectID);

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

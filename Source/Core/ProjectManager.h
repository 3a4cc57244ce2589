#pragma once

#include "Core/Project_.h"
#include "Core/RecentProjectInfo.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvantis
{

/** Creates and opens projects, holds the one open project, tells the panels when a project opens
    or closes, and keeps the list of recent projects in "Recents.xml" in the settings folder.

    The list is a value tree "PROJECTS" with one "PROJECT" child ("name", "path", "modified_time",
    "duration") per project, in the order added. The project chooser listens to that tree; it is
    the same tree object for the manager's whole life, so loading only replaces its contents.
    A list file that cannot be parsed leaves the list unusable, and untouched on disk, until a
    later load reads a good one.

    The application core builds one before the engine exists, so the engine is reached through a
    function that answers null while there is none. Message thread only.
*/
class ProjectManager
{
public:
    /** Hears of projects opening and closing; called last-registered first. */
    struct Listener
    {
        virtual ~Listener() = default;
        /** Posted after a project has opened, with the project open when the call runs. */
        virtual void onProjectOpen(ProjectManager*, Project*) {}
        /** Called while the project is still open. */
        virtual void onProjectClosing(ProjectManager*) {}
        /** Called once it has been released. */
        virtual void onProjectClosed(ProjectManager*) {}
    };

    /** `getEngine` answers the engine the projects' edits live in, or null while there is none. */
    explicit ProjectManager(std::function<engine::Engine*()> getEngine);
    ~ProjectManager();

    /** The settings folder (the user's application data, "ZARN", the application's name),
        created when needed. */
    static juce::File getAppPrefsFolder();

    /** "Recents.xml" in the settings folder. */
    static juce::File getRecentProjectsFile();

    /** Whether `name` can name a project folder inside the chosen location: not empty, not "."
        or "..", no path separators or control characters, no blanks at either end. */
    static bool isLegalProjectName(const juce::String& name);

    /** Makes the project folder `location`/`name` with "Podcast" and "Sound Pad", a project with
        the twelve standard tracks (see Project::createNewEdit) and saves it, adding it to the
        recent projects. A document already in that folder is kept and its first twelve tracks are
        renamed. Null when the name is not legal, the location is not an absolute path, the folder
        cannot be made, or the document there is not a project. Opens nothing. */
    std::shared_ptr<Project> createProject(const juce::String& name, const juce::String& location,
                                           bool blankTrackNames);

    /** Opens the project document `file` and makes it the current project, closing the one open
        before; the project is added to the recent projects and onProjectOpen is posted. Null,
        leaving the open project open, for a missing file, a folder or a document that is not
        a project. */
    std::shared_ptr<Project> openProject(const juce::File& file);

    /** Tells the listeners, releases the open project (also when none is open), tells them again
        and then lets the engine forget the audio files it has open. */
    void closeCurrentProject();

    std::shared_ptr<Project> getCurrentProject() const { return currentProject; }

    /** The recent-projects tree, for those who follow the list. */
    juce::ValueTree getRecentProjectsTree() const { return recents; }

    /** Reads "Recents.xml" when it is there; a missing file leaves the list as it is. */
    void loadRecentProjects();
    /** Adds an entry for the document unless one has its path. */
    void addRecentProject(const juce::File& documentFile);
    /** Brings the project's entry (matched by its document's path) up to date: duration and
        modification time. */
    void updateRecentProject(Project*);
    /** Writes the list to "Recents.xml"; failures go unreported. */
    void saveRecentProjects() const;
    /** Removes every entry with this path, in memory only. */
    void removeRecentProject(const juce::File& documentFile);
    /** The entries, newest first. */
    std::vector<RecentProjectInfo> getRecentProjects() const;

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    static constexpr const char* RECENTS_FILE_NAME = "Recents.xml";

private:
    std::shared_ptr<Project> makeProject(const juce::File& documentFile);
    juce::ValueTree findRecentProject(const juce::File& documentFile) const;
    void postProjectOpen();
    void postReleaseOfAudioFiles();
    static juce::String getModificationTimeText(const juce::File&);

    std::function<engine::Engine*()> getEngine;
    juce::ValueTree recents;
    bool recentsUsable = true; // false while the list file could not be parsed
    std::shared_ptr<Project> currentProject;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE(ProjectManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProjectManager)
};

} // namespace Orvantis

/*
 * Creates, opens and closes projects, and keeps the list of recent ones in an XML file. Opening
 * validates the new project first, then closes the old one, updates the list and posts the open
 * notification to the message thread. The list is a value tree that is reloaded from disk before
 * an entry is added and written back afterwards. A flag set by loading blocks reading, changing
 * and writing the list while its file cannot be parsed. Posted steps and save callbacks hold the
 * manager weakly, so they do nothing once it is gone.
 */
#include "Core/ProjectManager.h"

#include "Core/IDs.h"
#include "Core/MyPropertyStorage.h"

#include <algorithm>

namespace Orvantis
{

namespace
{
// Longest file name the file systems we write to accept, in bytes.
constexpr int MAX_FILE_NAME_BYTES = 255;
} // namespace

ProjectManager::ProjectManager(std::function<engine::Engine*()> engineGetter)
    : getEngine(std::move(engineGetter)), recents(IDs::PROJECTS)
{
}

ProjectManager::~ProjectManager()
{
    recents = juce::ValueTree();
    listeners.clear();
    currentProject.reset();
}

juce::File ProjectManager::getAppPrefsFolder() { return MyPropertyStorage::getSettingsFolder(HALDEN_APPLICATION_NAME); }

juce::File ProjectManager::getRecentProjectsFile() { return getAppPrefsFolder().getChildFile(RECENTS_FILE_NAME); }

bool ProjectManager::isLegalProjectName(const juce::String& name)
{
    // As folder names, "." and ".." would resolve to the location itself and its parent.
    if (name.isEmpty() || name != name.trim() || name == "." || name == "..")
        return false;

    if (name.containsAnyOf("/\\"))
        return false;

    for (auto character : name)
        if (character < 0x20 || character == 0x7f)
            return false;

    // The limit applies to the whole file name in UTF-8 bytes, extension included, so a name with
    // accented letters reaches it with fewer characters: U+00E9 takes two bytes.
    return (name + Project::FILE_EXTENSION).getNumBytesAsUTF8() <= MAX_FILE_NAME_BYTES;
}

//==============================================================================
std::shared_ptr<Project> ProjectManager::createProject(const juce::String& name, const juce::String& location,
                                                       bool blankTrackNames)
{
    // A legal name has no separators, so the folder cannot lie outside the location.
    if (!isLegalProjectName(name) || !juce::File::isAbsolutePath(location) || getEngine() == nullptr)
        return {};

    auto projectFolder = juce::File(location).getChildFile(name);

    // An existing folder counts as success, so a project can be created in a folder that is
    // already there.
    if (!projectFolder.createDirectory())
        return {};

    // The document carries the folder's name: "Demo" gives Demo/Demo plus the extension.
    auto project = makeProject(projectFolder.getChildFile(name + Project::FILE_EXTENSION));

    // Whatever document of that name lies there and is not a project stays as it is.
    if (project == nullptr || !project->isValid())
        return {};

    projectFolder.getChildFile(Project::PODCAST_FOLDER).createDirectory();
    projectFolder.getChildFile(Project::SOUND_PAD_FOLDER).createDirectory();

    project->createNewEdit(project->state, blankTrackNames);

    // Loading replaces the list in memory, so it has to come before the new entry is added. The
    // entry in turn comes before the save, because updateRecentProject() only changes entries that
    // exist. The new project does not become the current one here; openProject() does that.
    loadRecentProjects();
    addRecentProject(project->file);
    project->save();
    saveRecentProjects();

    return project;
}

std::shared_ptr<Project> ProjectManager::openProject(const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return {};

    auto project = makeProject(file);

    // Checked before the current project is closed, so a failed open leaves that one in place.
    if (project == nullptr || !project->isValid())
        return {};

    // The panels hold the open project by plain pointer, so they hear of its end.
    if (currentProject != nullptr)
        closeCurrentProject();

    currentProject = project;

    loadRecentProjects();
    addRecentProject(project->file);
    updateRecentProject(project.get());
    saveRecentProjects();

    postProjectOpen();
    return project;
}

void ProjectManager::closeCurrentProject()
{
    // During onProjectClosing the project is still current; by onProjectClosed the manager has let
    // go of it. The reset drops only the manager's share, so another shared owner would keep the
    // project alive.
    listeners.call([this](Listener& listener) { listener.onProjectClosing(this); });
    currentProject.reset();
    listeners.call([this](Listener& listener) { listener.onProjectClosed(this); });

    postReleaseOfAudioFiles();
}

std::shared_ptr<Project> ProjectManager::makeProject(const juce::File& documentFile)
{
    auto* engine = getEngine();

    if (engine == nullptr)
        return {};

    // The project is shared and may outlive the manager, so its callback holds the manager weakly.
    auto keepRecentsUpToDate = [weakThis = juce::WeakReference<ProjectManager>(this)](Project& saved) {
        if (auto* self = weakThis.get())
        {
            self->updateRecentProject(&saved);
            self->saveRecentProjects();
        }
    };

    return std::make_shared<Project>(documentFile, *engine, keepRecentsUpToDate);
}

void ProjectManager::postProjectOpen()
{
    juce::MessageManager::callAsync([weakThis = juce::WeakReference<ProjectManager>(this)] {
        auto* self = weakThis.get();

        // Closed again before the step ran: there is nothing to show.
        if (self == nullptr || self->currentProject == nullptr)
            return;

        // The current project is read when the step runs, so after two quick opens both steps
        // report the second one. The local copy keeps it alive even if a listener closes it during
        // the calls.
        auto project = self->currentProject;
        self->listeners.call([self, &project](Listener& listener) { listener.onProjectOpen(self, project.get()); });
    });
}

void ProjectManager::postReleaseOfAudioFiles()
{
    juce::MessageManager::callAsync([weakThis = juce::WeakReference<ProjectManager>(this)] {
        if (auto* self = weakThis.get())
        {
            // The engine is asked for again when the step runs, since it may have gone in the
            // meantime. When openProject() replaces a project, this step is posted before the open
            // notification and so runs first.
            if (auto* engine = self->getEngine())
            {
                engine->getAudioFileManager().releaseAllFiles();
                engine->getAudioFileManager().clearFiles();
            }
        }
    });
}

//==============================================================================
void ProjectManager::loadRecentProjects()
{
    auto file = getRecentProjectsFile();

    // Without a file, the list in memory and the usable flag stay as they are.
    if (!file.existsAsFile())
        return;

    auto text = file.loadFileAsString();
    auto xml = juce::parseXML(text);

    recents.removeAllProperties(nullptr);
    recents.removeAllChildren(nullptr);

    // An empty file holds no entries to keep; an unparsable one is kept until a good one comes.
    recentsUsable = xml != nullptr || text.trim().isEmpty();

    if (xml != nullptr)
        recents.copyPropertiesAndChildrenFrom(juce::ValueTree::fromXml(*xml), nullptr);
}

juce::ValueTree ProjectManager::findRecentProject(const juce::File& documentFile) const
{
    return recents.getChildWithProperty(IDs::path, documentFile.getFullPathName());
}

juce::String ProjectManager::getModificationTimeText(const juce::File& file)
{
    return file.getLastModificationTime().toISO8601(true);
}

void ProjectManager::addRecentProject(const juce::File& documentFile)
{
    // A path already listed keeps its single entry and its place; updateRecentProject() refreshes
    // the figures.
    if (!recentsUsable || findRecentProject(documentFile).isValid())
        return;

    juce::ValueTree entry(IDs::PROJECT);
    entry.setProperty(IDs::name, documentFile.getFileNameWithoutExtension(), nullptr);
    entry.setProperty(IDs::path, documentFile.getFullPathName(), nullptr);
    entry.setProperty(IDs::modified_time, getModificationTimeText(documentFile), nullptr);
    recents.appendChild(entry, nullptr);
}

void ProjectManager::updateRecentProject(Project* project)
{
    if (!recentsUsable || project == nullptr)
        return;

    // By path: two projects of one name in different folders each keep their own figures.
    auto entry = findRecentProject(project->file);

    // An unlisted project is not added, so saving one that was removed from the list does not
    // bring it back.
    if (!entry.isValid())
        return;

    entry.setProperty(IDs::duration, project->edit != nullptr ? project->edit->getLength() : 0.0, nullptr);
    entry.setProperty(IDs::modified_time, getModificationTimeText(project->file), nullptr);
}

void ProjectManager::saveRecentProjects() const
{
    if (!recentsUsable)
        return;

    if (auto xml = recents.createXml())
        xml->writeTo(getRecentProjectsFile());
}

void ProjectManager::removeRecentProject(const juce::File& documentFile)
{
    auto path = documentFile.getFullPathName();

    // Runs backwards because a removal shifts the later entries down: removing index 1 of three
    // moves index 2 to 1, which a forward loop would skip. Only the list in memory changes; until
    // saveRecentProjects() runs, a reload brings the entry back.
    for (int i = recents.getNumChildren(); --i >= 0;)
        if (recents.getChild(i)[IDs::path].toString() == path)
            recents.removeChild(i, nullptr);
}

std::vector<RecentProjectInfo> ProjectManager::getRecentProjects() const
{
    std::vector<RecentProjectInfo> rows;

    if (!recentsUsable)
        return rows;

    for (const auto& entry : recents)
    {
        if (!entry.hasType(IDs::PROJECT))
            continue;

        auto path = entry[IDs::path].toString();
        RecentProjectInfo row;
        // A path that is not absolute gives an empty file, but the row still appears in the list.
        row.file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
        row.duration = entry[IDs::duration];
        row.modifiedTime = juce::Time::fromISO8601(entry[IDs::modified_time].toString());

        // Zero is what a missing or unreadable time parses to, so the file's own time takes its
        // place.
        if (row.modifiedTime.toMilliseconds() == 0 && row.file != juce::File())
            row.modifiedTime = row.file.getLastModificationTime();

        rows.push_back(row);
    }

    // Newest first; rows with equal times keep their order in the list.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.modifiedTime > b.modifiedTime; });
    return rows;
}

} // namespace Orvantis

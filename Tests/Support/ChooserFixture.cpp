/*
 * Builds the start screen as a user with given recent projects would find it, and takes it down
 * again. The constructor clears leftovers, creates the projects on disk and lists them, and only
 * then makes the main component. The lookup functions search the live component tree on each call,
 * so their results are valid only while that component exists.
 */
#include "Support/ChooserFixture.h"

#include "Core/IDs.h"
#include "UI/Common/ProjectListItem.h"

#include <gtest/gtest.h>

namespace halden::test
{

namespace
{
// Depth first in child order, returning the first match; the parent itself is not tested.
template <typename ComponentType> ComponentType* findDescendant(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<ComponentType*>(child))
            return found;

        if (auto* found = findDescendant<ComponentType>(*child))
            return found;
    }

    return nullptr;
}
} // namespace

ChooserFixture::ChooserFixture(const std::vector<RecentProjectSpec>& recents, const juce::String& systemLanguage)
    : core(systemLanguage)
{
    Orvantis::ProjectManager::getRecentProjectsFile().deleteFile();
    core.getEngine().getApplicationSettings().removeValue(Orvantis::MarluneManager::AUTOMATICALLY_SYNC_TIME_KEY);
    // TemporaryFile only picks a name, so the folder has to be made here.
    location.getFile().createDirectory();

    for (const auto& recent : recents)
        makeRecentProject(recent);

    main = std::make_unique<Orvantis::MainComponent>(core, dialogs);
    ui = std::make_unique<UiHarness>(*main);
    UiHarness::settle();
}

ChooserFixture::~ChooserFixture()
{
    // Nothing may stay modal for the next test.
    while (auto* modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState(0);

    // The harness shows the main component and must go first. Both are reset by hand so that
    // pending messages run before the folder is deleted.
    ui.reset();
    main.reset();
    UiHarness::settle();
    location.getFile().deleteRecursively();
}

void ChooserFixture::makeRecentProject(const RecentProjectSpec& spec)
{
    auto& projects = core.getProjectManager();
    auto project = projects.createProject(spec.name, location.getFile().getFullPathName(), false);
    // On failure this leaves only this function; the constructor carries on with the next project.
    ASSERT_NE(project, nullptr) << spec.name;

    project->file.setLastModificationTime(spec.modified);

    // The list keeps its own copy of the time and the length, as the last opening left them.
    for (auto entry : projects.getRecentProjectsTree())
    {
        if (entry[Orvantis::IDs::path].toString() != project->file.getFullPathName())
            continue;

        entry.setProperty(Orvantis::IDs::modified_time, spec.modified.toISO8601(true), nullptr);
        entry.setProperty(Orvantis::IDs::duration, spec.durationSeconds, nullptr);
    }

    // The next project's creation reads the list from its file again.
    projects.saveRecentProjects();
}

juce::File ChooserFixture::getDocument(const juce::String& name) const
{
    // "Song" lies at Song/Song.vmq below the location.
    return location.getFile().getChildFile(name).getChildFile(name + ".vmq");
}

Orvantis::ProjectListItem* ChooserFixture::getRow(int row)
{
    return dynamic_cast<Orvantis::ProjectListItem*>(getChooser().getList().getComponentForRowNumber(row));
}

NewProjectPanel* ChooserFixture::findForm()
{
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        return findDescendant<NewProjectPanel>(*modal);

    return nullptr;
}

NewProjectPanel* ChooserFixture::waitForForm()
{
    // The outcome of the wait is ignored, so after a timeout the caller may get null.
    UiHarness::waitUntil([] { return findForm() != nullptr && findForm()->isShowing(); });
    return findForm();
}

} // namespace halden::test

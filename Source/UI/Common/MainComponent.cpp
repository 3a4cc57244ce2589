/*
 * Switches between the project panel and the main panel, which share the same area, and routes the
 * panels' callbacks to the project manager. Creating a project or choosing an address ends in
 * openProjectFile, which hides the project panel on success; closing goes through
 * confirmSaveBeforeCloseProject and shows it again. Questions, posted calls and web replies finish
 * later, so their callbacks hold a SafePointer and check it before touching the component.
 */
#include "UI/Common/MainComponent.h"

namespace Orvantis
{

namespace
{
// Left untranslated here because showWarning translates what it is given.
constexpr const char* INVALID_PROJECT_TEXT = "The project file is invalid";
} // namespace

MainComponent::MainComponent(ApplicationCore& core, DialogService& dialogService)
    : projects(core.getProjectManager()), dialogs(dialogService),
      projectPanel(core.getProjectManager(), core.getMarluneManager(), core.getEngine().getApplicationSettings(),
                   core.getEngine().getBackgroundJobManager(), dialogService, core.getLookAndFeel(), icons),
      mainPanel(core.getEngine(), core.getProjectManager(), dialogService, icons, core.getMarluneManager()),
      updateNotice(core.getEngine().getApplicationSettings(), core.getLookAndFeel(), dialogService)
{
    addAndMakeVisible(mainPanel);
    // Added after mainPanel so that it lies on top of it while visible.
    addAndMakeVisible(projectPanel);

    projectPanel.onCreateProject = [this](const juce::String& name, const juce::String& location, bool blank)
    { createAndOpenProject(name, location, blank); };
    projectPanel.onOpenProject = [this](const juce::File& file) { openProjectFile(file); };
    projectPanel.onOpenProjectURL = [this](const juce::URL& url) { openProjectURL(url); };

    auto& editPanel = mainPanel.getEditPanel();
    editPanel.onCloseProject = [this] { closeProject(); };
    editPanel.onEditOpened = [](const juce::File&) {};

    // Comes after the children are added, since setting the size runs resized and lays them out.
    setSize(1280, 800);
}

MainComponent::~MainComponent()
{
    // The edit window and the chooser hear of the closing while they still exist.
    projects.closeCurrentProject();
}

void MainComponent::createAndOpenProject(const juce::String& name, const juce::String& location, bool blankTrackNames)
{
    auto created = projects.createProject(name, location, blankTrackNames);
    if (created == nullptr)
    {
        showWarning("The project could not be created. Check the name and that the location can be written to.");
        return;
    }

    // The new project is opened through its file, so it takes the same path, checks and panel
    // switch as an existing one.
    openProjectFile(created->file);
}

void MainComponent::openProjectFile(const juce::File& file)
{
    // On failure the method returns before the panel is hidden, so the project panel keeps its
    // current visibility.
    if (projects.openProject(file) == nullptr)
    {
        showWarning(INVALID_PROJECT_TEXT);
        return;
    }

    projectPanel.setVisible(false);
}

void MainComponent::openProjectURL(const juce::URL& url)
{
    // A cancelled chooser gives an empty address.
    if (url == juce::URL())
        return;

    // Must follow the empty-address test: an empty address is not a local file either, so
    // cancelling the chooser would otherwise bring up the warning.
    if (!url.isLocalFile())
    {
        showWarning(INVALID_PROJECT_TEXT);
        return;
    }

    openProjectFile(url.getLocalFile());
}

// Returns before the project is closed. The rest runs in the callback, and a cancelled question or
// a failed save leaves both project and panels as they were.
void MainComponent::closeProject()
{
    juce::Component::SafePointer<MainComponent> safeThis(this);
    confirmSaveBeforeCloseProject(
        [safeThis](bool mayClose)
        {
            if (safeThis == nullptr || !mayClose)
                return;

            safeThis->projects.closeCurrentProject();
            safeThis->projectPanel.setVisible(true);
        });
}

// Calls onAnswer with true when the project may go, either at once in the posted call or after
// askToSave. Playback is stopped first, even if the user then cancels.
void MainComponent::confirmSaveBeforeCloseProject(std::function<void(bool)> onAnswer)
{
    // Held until the question is over, so the project cannot go while it is asked about.
    auto project = projects.getCurrentProject();

    if (project != nullptr && project->edit != nullptr && project->edit->getTransport().isPlaying())
        project->edit->getTransport().stop(false, false);

    juce::Component::SafePointer<MainComponent> safeThis(this);
    // Posting means onAnswer never runs inside the caller's own call, and the unsaved-changes test
    // is made only after the transport has been told to stop.
    juce::MessageManager::callAsync(
        [safeThis, project, onAnswer]
        {
            // With no project or nothing to save there is no question, and this branch does not
            // need the component.
            if (project == nullptr || !project->hasUnsavedChanges())
                onAnswer(true);
            else if (safeThis != nullptr)
                safeThis->askToSave(project, onAnswer);
        });
}

// Maps the three buttons to one bool: Save gives true only if saving succeeds, Discard changes
// gives true without saving, and Cancel gives false. The callback's copy of the shared pointer
// keeps the project alive until the user answers.
void MainComponent::askToSave(std::shared_ptr<Project> project, std::function<void(bool)> onAnswer)
{
    juce::Component::SafePointer<MainComponent> safeThis(this);
    dialogs.askYesNoCancel(juce::MessageBoxIconType::QuestionIcon, {},
                           juce::translate("Do you want to save the chages?"), juce::translate("Save"),
                           juce::translate("Discard changes"), juce::translate("Cancel"),
                           [safeThis, project, onAnswer](DialogService::YesNoCancel answer)
                           {
                               // Leaving after a failed save would lose the changes the user asked to keep.
                               if (answer == DialogService::yes && !project->save())
                               {
                                   if (safeThis != nullptr)
                                       safeThis->showWarning("The project could not be saved.");
                                   onAnswer(false);
                                   return;
                               }

                               onAnswer(answer != DialogService::cancelled);
                           });
}

void MainComponent::checkUpdateInformation()
{
    // Owned through a pointer in webServices, so the service outlives this method and the
    // reference stays valid if the container grows.
    auto& service = *webServices.emplace_back(std::make_unique<WebService>());

    // Made here, on the message thread; the posted call finds the component gone when it has been.
    juce::Component::SafePointer<MainComponent> safeThis(this);
    service.getUpdateInformation(
        [safeThis](const UpdateInformation& info)
        {
            // The component is looked at only inside the posted call, on the message thread; info
            // is copied because the reference need not last until then.
            juce::MessageManager::callAsync(
                [safeThis, info]
                {
                    if (safeThis != nullptr)
                        safeThis->showUpdateNotices(info);
                });
        });
}

void MainComponent::showUpdateNotices(const UpdateInformation& info)
{
    juce::Component::SafePointer<MainComponent> safeThis(this);
    // The update alert is started from the message alert's callback, so the two notices come one
    // after the other and not together.
    updateNotice.showMessageAlertIfNeed(info,
                                        [safeThis, info]
                                        {
                                            if (safeThis != nullptr)
                                                safeThis->updateNotice.showUpdateAlertIfNeed(info, {});
                                        });
}

void MainComponent::showWarning(const juce::String& untranslatedText)
{
    dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, juce::translate(untranslatedText));
}

void MainComponent::resized()
{
    projectPanel.setBounds(getLocalBounds());
    mainPanel.setBounds(getLocalBounds());
}

} // namespace Orvantis

/*
 * Shows the recent projects with buttons to create, open or import one, and tells its owner
 * through callbacks which project to create or open; it opens none itself. A clicked row and a
 * finished import lead to the callback that takes a file, the file dialog to the one that takes a
 * URL, and the form to the one that creates. Answers that come later hold a SafePointer, because
 * the panel may be closed while a dialog or a job is running. From construction to destruction it
 * listens to the recent-projects tree and the device.
 */
#include "UI/Common/ProjectPanel.h"

#include "Core/FileUtilities.h"
#include "Core/ProgressDialog.h"
#include "Core/Utilities.h"
#include "Pads/ImportPolyFileThread.h"
#include "UI/Common/NewProjectPanel.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace Orvantis
{

namespace
{
// Also the space between list and buttons, and the height for which the button widths are computed
// in resized(), so a change affects all three.
constexpr int BUTTON_ROW_HEIGHT = 51;
} // namespace

ProjectPanel::ProjectPanel(ProjectManager& manager, MarluneManager& marlune, juce::PropertiesFile& settingsFile,
                           engine::BackgroundJobManager& jobManager, DialogService& dialogService,
                           OrvantisLookAndFeel& lf, IconStore& icons)
    : projects(manager), device(marlune), settings(settingsFile), jobs(jobManager), dialogs(dialogService),
      lookAndFeel(lf), recentProjects(manager.getRecentProjectsTree()),
      list(manager, dialogService, lf, icons, getDefaultProjectsDirectory())
{
    titleLabel.setFont(juce::Font(24.0f));
    titleLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(titleLabel);

    list.setColour(juce::ListBox::backgroundColourId,
                   lookAndFeel.getSchemeColour(OrvantisLookAndFeel::UIColour::windowBackground));
    list.onItemClicked = [this](int row) { openRow(row); };
    // Left empty on purpose of behaviour: the single click has already opened the row, and a
    // second action would open it twice.
    list.onItemDoubleClicked = [](int) {};
    list.setRowHeight(ProjectsListBox::ROW_HEIGHT);
    addAndMakeVisible(list);

    // Listening starts before the load, so that changes the load makes to the tree reach the
    // panel.
    recentProjects.addListener(this);
    projects.loadRecentProjects();
    projects.saveRecentProjects();

    device.addListener(this);

    newProjectButton.setButtonText(juce::translate("New Project"));
    newProjectButton.setIcon(icons.get("Icons/Project_New.png"));
    newProjectButton.onClick = [this] { showNewProjectForm(); };
    addAndMakeVisible(newProjectButton);

    openProjectButton.setButtonText(juce::translate("Open Project"));
    openProjectButton.setIcon(icons.get("Icons/Project_Open.png"));
    openProjectButton.onClick = [this] { chooseProjectToOpen(); };
    addAndMakeVisible(openProjectButton);

    importButton.setIcon(icons.get("Icons/Project_Import.png"));
    importButton.onClick = [this] { importPolyFile(); };
    updateImportButtonText();
    addAndMakeVisible(importButton);

    // Set without a notification, so showing the stored value neither writes it back nor reaches
    // the device. A missing setting counts as off.
    syncTimeToggle.setToggleState(settings.getBoolValue(MarluneManager::AUTOMATICALLY_SYNC_TIME_KEY, false),
                                  juce::dontSendNotification);
    syncTimeToggle.setButtonText(juce::translate("Automatically sync time"));
    syncTimeToggle.setClickingTogglesState(true);
    syncTimeToggle.onClick = [this] { storeSyncTime(); };
    addAndMakeVisible(syncTimeToggle);

    setWantsKeyboardFocus(true);
    // Runs resized(), which measures and places the children, so they must be set up by now.
    setSize(600, 400);
}

ProjectPanel::~ProjectPanel()
{
    // The tree and the device may outlive the panel and would otherwise call a destroyed listener.
    recentProjects.removeListener(this);
    device.removeListener(this);
}

void ProjectPanel::paint(juce::Graphics& g)
{
    g.fillAll(lookAndFeel.getSchemeColour(OrvantisLookAndFeel::UIColour::windowBackground));
}

void ProjectPanel::resized()
{
    // Margins are 60 at the left, right and bottom and 20 at the top. At 600 by 400 the content
    // starts at 60, 20 and is 480 wide and 320 high; the jmin and jmax calls keep a tiny panel
    // from giving negative sizes.
    const auto x0 = juce::jmin(getWidth(), 60);
    const auto y0 = juce::jmin(getHeight(), 20);
    const auto contentWidth = juce::jmax(0, getWidth() - x0 - 60);
    const auto contentHeight = juce::jmax(0, getHeight() - y0 - 60);

    const auto titleHeight = juce::jmin(contentHeight, 30);
    titleLabel.setBounds(x0, y0, contentWidth, titleHeight);
    titleLabel.setText(juce::translate("Project"), juce::dontSendNotification);

    // Must precede getWidth() below, which reads the width that this call sets.
    syncTimeToggle.changeWidthToFitText();
    const auto toggleWidth = juce::jmin(contentWidth, syncTimeToggle.getWidth());
    const auto toggleHeight = juce::jmax(0, juce::jmin(contentHeight - titleHeight, 20));
    syncTimeToggle.setBounds(x0 + contentWidth - toggleWidth, y0 + contentHeight - toggleHeight, toggleWidth,
                             toggleHeight);

    // At 400 high, 320 less the title's 30 and the toggle's 20 leaves 270. The buttons then take y
    // 289 to 340, and the toggle stands at the right in the same band, at y 320 to 340.
    const auto rest = juce::jmax(0, contentHeight - titleHeight - toggleHeight);
    const auto buttonHeight = juce::jmin(rest, BUTTON_ROW_HEIGHT);
    const auto buttonY = y0 + contentHeight - buttonHeight;

    auto x = x0;
    auto room = contentWidth;
    auto placeButton = [&](juce::TextButton& button, int gap)
    {
        // Gap and width are both cut to the room left, so in a narrow panel the last button
        // shrinks first, down to nothing.
        gap = juce::jmin(room, gap);
        x += gap;
        room -= gap;
        const auto width = juce::jmin(room, getLookAndFeel().getTextButtonWidthToFitText(button, BUTTON_ROW_HEIGHT));
        button.setBounds(x, buttonY, width, buttonHeight);
        x += width;
        room -= width;
    };
    placeButton(newProjectButton, 0);
    placeButton(openProjectButton, 10);
    placeButton(importButton, 10);

    // Continuing the example, 270 less 51 is 219, so the list is 168 high, from y 70 to 238, with
    // 51 free above the buttons. The test keeps the height from going negative: 51 gives 0, and so
    // does 50 or less.
    const auto listHeight = rest - buttonHeight > 50 ? rest - buttonHeight - BUTTON_ROW_HEIGHT : 0;
    list.setBounds(x0, y0 + titleHeight + toggleHeight, contentWidth, listHeight);
    list.setRowHeight(ProjectsListBox::ROW_HEIGHT);
    list.updateContent();
}

void ProjectPanel::openRow(int row)
{
    const auto recent = projects.getRecentProjects();
    // The row is checked against the projects as they are now, not as the list last showed them. A
    // number out of range gives an empty File, which ends in the same message as a file that has
    // been moved or deleted.
    const auto file = juce::isPositiveAndBelow(row, (int) recent.size()) ? recent[(size_t) row].file : juce::File();

    if (file == juce::File() || !file.exists())
    {
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {},
                            juce::translate("The selected project file cannot be found."));
        return;
    }

    if (onOpenProject)
        onOpenProject(file);
}

void ProjectPanel::showNewProjectForm()
{
    auto form = std::make_unique<NewProjectPanel>(false, dialogs);
    juce::Component::SafePointer<ProjectPanel> safeThis(this);
    form->onCreate = [safeThis](const juce::String& name, const juce::String& location, bool blankTrackNames)
    {
        // The form can outlast the panel, and the callback is optional; in either case the input
        // is dropped.
        if (safeThis != nullptr && safeThis->onCreateProject)
            safeThis->onCreateProject(name, location, blankTrackNames);
    };

    showModalDialog(juce::translate("New Project"), std::move(form));
}

void ProjectPanel::chooseProjectToOpen()
{
    FileChooserRequest request;
    request.mode = FileChooserRequest::Mode::openFile;
    request.title = juce::translate("Choose Project");
    request.initialFileOrDirectory = getDefaultProjectsDirectory();
    request.patterns = "*.vmq";
    request.parent = this;

    juce::Component::SafePointer<ProjectPanel> safeThis(this);
    dialogs.chooseFiles(request,
                        [safeThis](const juce::Array<juce::URL>& chosen)
                        {
                            // A cancel is passed on too, as an empty URL, so the receiver must be
                            // ready for one.
                            if (safeThis != nullptr && safeThis->onOpenProjectURL)
                                safeThis->onOpenProjectURL(chosen.isEmpty() ? juce::URL() : chosen[0]);
                        });
}

void ProjectPanel::importPolyFile()
{
    // An index of -1 means that no device is connected. The import then reads a file, and the
    // storage check below is skipped because there is no device to ask.
    const auto connected = device.getConnectedProductIndex() != -1;

    if (connected && !checkMarluneStorageAccess(device, false, dialogs))
        return;

    importJob = std::make_shared<ImportPolyFileThread>(connected);
    // Captures the dialog service and not the panel, so the job can still ask for a file after the
    // panel has closed. The service must therefore outlive the job.
    importJob->chooseFile = [&dialogs = dialogs](const juce::File& startFolder, std::function<void(juce::URL)> chosen)
    {
        FileChooserRequest request;
        request.mode = FileChooserRequest::Mode::openFile;
        request.title = juce::translate("Choose Poly File");
        request.initialFileOrDirectory = startFolder;
        request.patterns = "*.wav";
        dialogs.chooseFiles(request, [chosen](const juce::Array<juce::URL>& files)
                            { chosen(files.isEmpty() ? juce::URL() : files[0]); });
    };

    juce::Component::SafePointer<ProjectPanel> safeThis(this);
    const int CLOSE_DELAY_MS = 500;
    // The panel and the job manager both use the job, hence the shared pointer. The completion
    // below reaches it through the panel's member, which therefore has to stay set until then.
    ProgressDialog::runJob(
        jobs, importJob, juce::translate("Receiving from Marlune ..."), false, CLOSE_DELAY_MS,
        [safeThis](const juce::Result& result)
        {
            if (safeThis == nullptr)
                return;

            // Copied first, because clearing importJob may release the last reference to the job.
            // The member is cleared before the project is opened, since the owner may close the
            // panel in that callback; nothing of the panel is used afterwards.
            const auto imported = safeThis->importJob->importedProjectPath;
            safeThis->importJob = nullptr;

            // A failure has been shown by the dialog's routine.
            if (result.wasOk() && imported.isNotEmpty() && safeThis->onOpenProject)
                safeThis->onOpenProject(juce::File(imported));
        },
        &dialogs);
}

void ProjectPanel::storeSyncTime()
{
    // The click has already flipped the toggle, so this is the new state. It is saved to disk at
    // once and then given to the device, with no restart needed.
    const auto on = syncTimeToggle.getToggleState();
    settings.setValue(MarluneManager::AUTOMATICALLY_SYNC_TIME_KEY, on);
    settings.save();
    device.setAutomaticallySyncTime(on);
}

void ProjectPanel::updateImportButtonText()
{
    const auto text =
        juce::translate(device.getConnectedProductIndex() == -1 ? "Read Marlune File" : "Read from Marlune");
    // An unchanged text causes no repaint, so repeated calls cost little.
    if (text != importButton.getButtonText())
    {
        importButton.setButtonText(text);
        importButton.repaint();
    }
}

} // namespace Orvantis

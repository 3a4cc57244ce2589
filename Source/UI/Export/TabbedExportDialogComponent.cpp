/*
 * Builds the export dialog around one shared option, which the panes edit through the service.
 * Choosing a tab brings its pane to the front; a pane may then write its own kind into the option
 * and notify the service. Each notification comes back to the dialog, which estimates the file
 * size again. Executing goes through the target selector first, and only then to the caller's
 * callback and the closing of the window.
 */
#include "UI/Export/TabbedExportDialogComponent.h"
#include "Core/Utilities.h"
#include "UI/Export/ExportEditFigures.h"
#include "UI/Export/PolyFileSetting.h"
#include "UI/Export/StereoMixSetting.h"
#include "UI/Export/WavFilesSetting.h"

namespace Orvantis
{

TabbedExportDialogComponent::TabbedExportDialogComponent(engine::Edit& editToExport,
                                                         const ExportDialogServices& dialogServices,
                                                         ExecuteCallback executeCallback)
    : services(dialogServices), edit(editToExport),
      service(ExportOption::createInitial(dialogServices.getConnectedModel())),
      commonControls(&service, services.dialogs, services.settings), onExecute(std::move(executeCallback)),
      tabBar(juce::TabbedButtonBar::TabsAtLeft, juce::Colours::white, 35),
      targetSelector(edit, services, *this, [this] { panes[ExportOption::polyFile]->toFront(true); })
{
    service.addListener(this);
    addAndMakeVisible(commonControls);

    // Tab order must match the order in which the panes are added below: the tab index is used
    // directly as an index into panes, and getPane() and the target selector look up the same
    // array by export kind.
    tabBar.impl->addTab(juce::translate("Stereo Mix"), juce::Colours::lightgrey, 0);
    tabBar.impl->addTab(juce::translate("Poly file"), juce::Colours::lightgrey, 1);
    tabBar.impl->addTab(juce::translate("wav files"), juce::Colours::lightgrey, 2);
    tabBar.onCurrentTabChanged = [this](int index)
    {
        // An index outside the array yields null here, so having no current tab is harmless.
        // Passing true to toFront is what makes JUCE call the pane's broughtToFront.
        if (auto* pane = panes[index])
            pane->toFront(true);
        // The strip's top depends on the export kind, which the pane may just have changed.
        resized();
    };
    addAndMakeVisible(tabBar);

    panes.add(std::make_unique<StereoMixSetting>(&service, services));
    panes.add(std::make_unique<PolyFileSetting>(&service, services));
    panes.add(std::make_unique<WavFilesSetting>(&service));
    for (auto* pane : panes)
        addAndMakeVisible(pane);

    tabBar.impl->setCurrentTabIndex(0, false);
    panes[0]->toFront(true);

    commonControls.onExecuteClicked = [this] { executeExport(); };
    setSize(designWidth, designHeight);
}

void TabbedExportDialogComponent::showModal(engine::Edit& edit, const ExportDialogServices& services,
                                            ExecuteCallback onExecute)
{
    showModalDialog(juce::translate("Export"),
                    std::make_unique<TabbedExportDialogComponent>(edit, services, std::move(onExecute)));
}

TabbedExportDialogComponent::~TabbedExportDialogComponent()
{
    service.removeListener(this);
    onExecute = nullptr;
    // The panes unregister from the service as they go, so they go first.
    while (!panes.isEmpty())
        panes.removeLast();
}

void TabbedExportDialogComponent::onOptionUpdated(ExportOptionUpdateService*)
{
    commonControls.updateEstimatedSize(calculateEstimatedFileSize(edit, service.option));
}

// Design heights by option: 266 for poly file and wav files, 383 for a stereo mix as MP4, 328 for
// its other formats.
int TabbedExportDialogComponent::getCommonControlsDesignTop(const ExportOption& option)
{
    if (option.exportType != ExportOption::stereoMix)
        return 266;
    return option.stereoMixFormat == ExportOption::mp4 ? 383 : 328;
}

void TabbedExportDialogComponent::resized()
{
    // Only the width sets the scale. At 654 pixels it is 1: the tabs take 150, leaving panes 504
    // wide, and at the design height of 508 the panes are 400 high above a 108 margin.
    const auto scale = (float) getWidth() / (float) designWidth;
    const auto tabWidth = juce::roundToInt(150.0f * scale), stripHeight = juce::roundToInt(108.0f * scale);

    tabBar.setBounds(0, 0, tabWidth, getHeight());
    for (auto* pane : panes)
        pane->setBounds(tabWidth, 0, getWidth() - tabWidth, getHeight() - stripHeight);
    commonControls.setBounds(tabWidth, juce::roundToInt(scale * (float) getCommonControlsDesignTop(service.option)),
                             getWidth() - tabWidth, stripHeight);
    // setBounds calls resized only when the size changes, so a strip that merely moved is laid out
    // explicitly.
    commonControls.resized();
    // Bringing a pane forward puts it above the strip, which overlaps it; the strip is raised
    // again without taking the keyboard focus.
    commonControls.toFront(false);
}

void TabbedExportDialogComponent::executeExport()
{
    if (edit.getLength() == 0.0)
        return services.dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {},
                                            juce::translate("There's no data to export"), this);

    selectFileOrDirectoryPath(service.option,
                              [this](const ExportOption& option, const juce::URL& target)
                              {
                                  // The callback runs before the window closes, because dismissing
                                  // the window leads to the deletion of this dialog.
                                  if (onExecute)
                                      onExecute(option, target);
                                  closeDialogWindow();
                              });
}

void TabbedExportDialogComponent::selectFileOrDirectoryPath(const ExportOption& option, ExecuteCallback callback)
{
    targetSelector.select(option, std::move(callback));
}

void TabbedExportDialogComponent::closeDialogWindow()
{
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(0);
}

} // namespace Orvantis

#pragma once

#include "UI/Export/CommonControlComponent.h"
#include "UI/Common/OrvantisTabbedButtonBar.h"
#include "UI/Export/ExportTargetSelector.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** The content of the export dialog: the kind tabs at the left, the pane of the chosen kind and,
    over its lower part, the strip with "Execute", the size estimate and the upload shortcuts.

    "Execute" refuses an empty edit, has the target chosen and checked, hands the option and the
    target to `onExecute` and closes the dialog window that holds it. Each dialog starts from the
    default option for the connected device. Message thread only.
*/
class TabbedExportDialogComponent : public juce::Component, public ExportOptionUpdateService::Listener
{
public:
    using ExecuteCallback = ExportTargetSelector::Callback;

    TabbedExportDialogComponent(engine::Edit& edit, const ExportDialogServices& services, ExecuteCallback onExecute);

    /** Shows a new dialog for the edit in a modal window titled "Export", which deletes it when
        it is dismissed. */
    static void showModal(engine::Edit& edit, const ExportDialogServices& services, ExecuteCallback onExecute);
    ~TabbedExportDialogComponent() override;

    /** The panes' colour, so the strip never stands on an unpainted window. */
    void paint(juce::Graphics& g) override { paintExportPaneBackground(*this, g); }
    void resized() override;
    void onOptionUpdated(ExportOptionUpdateService*) override;

    /** The Execute button's work. */
    void executeExport();

    /** Chooses and checks the target of `option`; `callback` only ever sees a settled target. */
    void selectFileOrDirectoryPath(const ExportOption& option, ExecuteCallback callback);

    const ExportOption& getOption() const { return service.option; }
    juce::Component& getPane(int kind) { return *panes[kind]; }
    OrvantisTabbedButtonBar& getTabBar() { return tabBar; }
    CommonControlComponent& getCommonControls() { return commonControls; }
    ExportTargetSelector& getTargetSelector() { return targetSelector; }

    /** Where the strip's top lies before scaling, for the option's kind and format. */
    static int getCommonControlsDesignTop(const ExportOption&);

    static constexpr int designWidth = 654, designHeight = 508;

private:
    void closeDialogWindow();

    const ExportDialogServices services;
    engine::Edit& edit;
    ExportOptionUpdateService service;
    CommonControlComponent commonControls;
    ExecuteCallback onExecute;
    OrvantisTabbedButtonBar tabBar;
    juce::OwnedArray<juce::Component> panes;
    ExportTargetSelector targetSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TabbedExportDialogComponent)
};

} // namespace Orvantis

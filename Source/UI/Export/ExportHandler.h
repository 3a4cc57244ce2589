#pragma once

#include "Edit/EditHelper.h"
#include "Export/ExportOption.h"
#include "Export/IExportJobBase.h"
#include "UI/Common/DialogService.h"

namespace Orvantis
{

class MarluneManager;
class ExportProgressDialog;

/** Runs the export that the export dialog settled: the edit window hands operator() to the
    dialog as its execute callback.

    The job is made with every track's solo and mute cleared (a render takes its picture of the
    edit when it is created) and undo recording suspended; the progress dialog follows it, and
    when it has ended the tracks get their solo and mute back and the user hears the outcome.
    While one export runs a second is refused, and isExportRunning() lets the owner refuse to
    close the project. Message thread only.
*/
class ExportHandler
{
public:
    /** What happens after an export (the edit window re-registers its meters here); may be empty. */
    using AfterExport = std::function<void()>;

    ExportHandler(engine::Edit& edit, DialogService& dialogs, MarluneManager* device, AfterExport afterExport = {});
    ~ExportHandler();

    void operator()(const ExportOption& option, const juce::URL& target);

    bool isExportRunning() const { return exportJob != nullptr; }
    ExportProgressDialog* getProgressDialog() const;

    /** The message for a final status, and whether it comes with the warning icon; empty for none. */
    static juce::String getOutcomeMessage(int status, const juce::String& errorMessage, bool& isWarning);

private:
    void complete(const juce::Array<EditHelper::TrackSoloMuteStatus>& savedStates);
    void giveCardBackIfOnCard(const ExportOption& option);

    engine::Edit& edit;
    DialogService& dialogs;
    MarluneManager* device;
    AfterExport afterExport;
    std::shared_ptr<IExportJobBase> exportJob;
    ExportOption runningOption;
    juce::Component::SafePointer<ExportProgressDialog> progressDialog;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE(ExportHandler)
};

} // namespace Orvantis

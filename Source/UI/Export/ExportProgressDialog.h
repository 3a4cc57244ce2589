#pragma once

#include "Core/AnyTimer.h"
#include "Core/OrvantisDialogWindow.h"
#include "Export/IExportJobBase.h"
#include "UI/Export/ExportProgressDialogContent.h"

namespace Orvantis
{

/** The window that stands over the application while an export job runs: a progress bar and
    "Cancel". It polls the job every 100 ms and goes (calling onFinished from its destructor) only
    once the job has really finished, or once the pool dropped it before it ever started, so it can
    neither outlive nor hang on its job. "Cancel", Escape and the close button ask the job to stop
    and disable "Cancel"; the window stays modal until the job has stopped. It deletes itself.
*/
class ExportProgressDialog : public OrvantisDialogWindow
{
public:
    /** The job must outlive the dialog; `pool` is the one the job was added to. */
    ExportProgressDialog(const juce::String& title, IExportJobBase* job, juce::ThreadPool& pool,
                         std::function<void()> onFinished);
    ~ExportProgressDialog() override;

    void closeButtonPressed() override;

protected:
    /** Escape asks the job to stop, as "Cancel" does, rather than hiding the window. */
    bool escapeKeyPressed() override;

public:
    /** Finished, or dropped by the pool before it started (it then keeps status 1). */
    static bool hasJobEnded(IExportJobBase& job, juce::ThreadPool& pool);

    ExportProgressDialogContent& getContent() { return *content; }

private:
    void poll();

    IExportJobBase* job;
    juce::ThreadPool& pool;
    ExportProgressDialogContent* content = nullptr;
    std::function<void()> onFinished;
    AnyTimer timer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExportProgressDialog)
};

} // namespace Orvantis

/*
 * Carries an export job from its private working folder through the run to a final status.
 * runJob() wraps the subclass's onRunJob() and turns standard exceptions into a failed status with
 * a text. Subclasses render their inputs through renderInput(), which sets the status itself
 * whenever it returns false, so they can simply return.
 */
#include "Export/IExportJobBase.h"

#include <new>

namespace Orvantis
{

namespace
{
constexpr const char* workingFolderName = "export";
}

IExportJobBase::IExportJobBase(const juce::String& poolName, engine::Engine& engine)
    : engine::ThreadPoolJobWithProgress(poolName),
      // A folder of its own: a stopped job's render may still be ending when the next job starts,
      // and it deletes its output, which must not be the new job's.
      exportDirectory(getWorkingFolderFor(engine).getChildFile(juce::Uuid().toDashedString()))
{
}

// Whatever is still in the folder goes with the job object.
IExportJobBase::~IExportJobBase() { deleteWorkingFolder(); }

juce::File IExportJobBase::getWorkingFolderFor(engine::Engine& engine)
{
    return engine.getTemporaryFileManager().getTempDirectory().getChildFile(workingFolderName);
}

juce::ThreadPoolJob::JobStatus IExportJobBase::runJob()
{
    try
    {
        // A job that failed in its preparation does nothing and keeps the factory's text.
        if (getStatus() != exportFailed)
            onRunJob();
    }
    catch (const std::bad_alloc& e)
    {
        // bad_alloc derives from std::exception, so its handler has to stand first to be reached.
        syncStatus.advance(exportFailed, juce::translate("Out of memory") + ": " + e.what());
    }
    catch (const std::exception& e)
    {
        syncStatus.advance(exportFailed, juce::translate("Unknown error: ") + e.what());
    }
    // Comes last on every path, once the status has been set.
    finished = true;
    return jobHasFinished;
}

float IExportJobBase::getCurrentTaskProgress()
{
    const auto status = getStatus();
    // Relies on the numeric order of the statuses: those from exportDone to exportFailed are end
    // states and read as full progress. Keep them adjacent when adding one.
    return status >= exportDone && status <= exportFailed ? 1.0f : getStageProgress(status);
}

int32_t IExportJobBase::getStatus() const
{
    return syncStatus.getStatus();
}

juce::String IExportJobBase::getErrorMessage() const
{
    return syncStatus.getErrorMessage();
}

void IExportJobBase::fail(const char* text, const juce::String& detail)
{
    // Only `text` is looked up for translation; variable parts belong in `detail`, which is
    // appended unchanged.
    syncStatus.advance(exportFailed, juce::translate(text) + detail);
}

bool IExportJobBase::stopIfAsked()
{
    if (!shouldExit())
        return false;
    setStatus(exportCancelled);
    return true;
}

bool IExportJobBase::renderInput(const std::function<engine::RenderManager::Job::Ptr()>& startRender,
                                 std::atomic<double>& progress, double length)
{
    constexpr int pollMs = 16;
    // Checked before the render is created, so a stopped job starts no further one.
    if (stopIfAsked())
        return false;

    switch (renderAndWait(startRender, inputRenderListener, progress, [this] { return shouldExit(); }, pollMs))
    {
        case RenderOutcome::notCreated:
            fail("Failed to create a rendering job");
            return false;
        case RenderOutcome::stopped:
            setStatus(exportCancelled);
            return false;
        case RenderOutcome::failed:
            // A failed render of an input without length is no error: it falls through and counts
            // as complete.
            if (length > 0.0)
            {
                fail("Failed to render");
                return false;
            }
            break;
        case RenderOutcome::completed:
            break;
    }
    progress = 1.0;
    // A request to stop that arrives as the render ends still cancels the job.
    return !stopIfAsked();
}

juce::Result IExportJobBase::prepareWorkingFolder()
{
    exportDirectory.deleteRecursively();
    return exportDirectory.createDirectory();
}

void IExportJobBase::deleteWorkingFolder() const
{
    const auto root = exportDirectory.getParentDirectory();
    // Guards the recursive delete: it runs only for a folder directly inside one with the working
    // folder's name.
    if (root.getFileName() != workingFolderName)
        return;
    exportDirectory.deleteRecursively();
    root.deleteFile(); // only while no other job has its folder there
}

} // namespace Orvantis

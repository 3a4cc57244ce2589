#pragma once

#include "Export/MixAndTrackRenders.h"
#include "Export/SyncStatus.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** The common base of the three export jobs, and all that the rest of the program may ask of a
    running export: its progress, its status code (ExportJobStatus), its error text and whether it
    has ended.

    createExportJob() makes a job and prepares it on the message thread, leaving it in status 1
    (ready) or 7 (failed, with its text); only a ready job is added to the engine's background pool.
    There runJob() calls the job's onRunJob() and then sets the finished flag, whatever the outcome.
    Status and text are written by the job's thread and read by the message thread through one
    SyncStatus; the code only ever rises, and 5, 6 and 7 are final. A stop request (the pool's
    signalJobShouldExit, or its remove with a time-out) is the only way to cancel; the job honours
    it at its own checkpoints with status 6. The pool drops a job that is asked to stop before
    one of its threads has started it, without running it: such a job keeps status 1 and never
    sets its finished flag, so the owner that removed it from the pool treats it as cancelled.
*/
class IExportJobBase : public engine::ThreadPoolJobWithProgress
{
public:
    /** Deletes the working folder, also of a job that failed in its preparation and never ran. */
    ~IExportJobBase() override;

    /** Runs the job's work once; the pool never runs it again. */
    JobStatus runJob() final;

    /** 0 to 1 over the whole job: 1 once it has ended (5, 6 or 7), else its stage's figure; safe
        from any thread. */
    float getCurrentTaskProgress() final;

    bool canCancel() const override { return true; }

    virtual int32_t getStatus() const;

    /** The error text while the status is 7, otherwise empty. */
    virtual juce::String getErrorMessage() const;

    /** Set once the job's work has returned; a job that failed in its preparation is never run,
        so this stays false for it. */
    bool isFinished() const { return finished.load(); }

    /** The folder that holds the jobs' working folders, one each: "export" in the engine's
        temporary-files folder. */
    static juce::File getWorkingFolderFor(engine::Engine&);

protected:
    IExportJobBase(const juce::String& poolName, engine::Engine&);

    /** The job's work on the pool thread, never called for a job that failed in its preparation.
        It leaves status 5, 6 or 7. Exceptions that escape it become status 7 with their description. */
    virtual void onRunJob() = 0;

    /** The job's progress in any status but the final ones; safe from any thread. */
    virtual float getStageProgress(int32_t status) = 0;

    void setStatus(int32_t status) { syncStatus.advance(status); }

    /** Status 7 with the translated text, then `detail` as it stands. */
    void fail(const char* text, const juce::String& detail = {});

    /** Status 6 when the pool asks the job to stop; answers whether it did. */
    bool stopIfAsked();

    /** Empties the working folder (or makes it); false with the reason when it cannot be made. */
    juce::Result prepareWorkingFolder();

    /** Deletes the working folder with everything in it, but only a folder named "export". */
    void deleteWorkingFolder() const;

    /** One render of the poly-file and WAV-files jobs, polled every 16 ms. A failed render of an
        input without clips (`length` 0) is no failure: it gives silence. Answers whether the job
        goes on; otherwise its status says why (6 or 7).
    */
    bool renderInput(const std::function<engine::RenderManager::Job::Ptr()>& startRender,
                     std::atomic<double>& progress, double length);

    SyncStatus syncStatus;
    const juce::File exportDirectory;

private:
    std::atomic<bool> finished{false};
    RenderingJobListener inputRenderListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IExportJobBase)
};

/** Runs a job's clean-up, swallowing what it throws, so that it can stand in a destructor. */
template <typename Function> void runCleanUp(Function&& cleanUp) noexcept
{
    try
    {
        cleanUp();
    }
    catch (...)
    {
    }
}

} // namespace Orvantis

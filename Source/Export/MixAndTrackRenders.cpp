/*
 * Starts the engine's renders to WAV files and waits for them from a job's thread. The two render
 * functions fill in options and pass them to startRender(); renderAndWait() runs such a start on
 * the message thread, follows the render through waitForRender() and its listener, and lets the
 * job go on the message thread again.
 */
#include "Export/MixAndTrackRenders.h"

namespace Orvantis
{

namespace
{
engine::RenderManager::Job::Ptr startRender(engine::Edit& edit, engine::RenderOptions& options)
{
    auto parameters = options.getRenderParameters(edit);
    parameters.category = 0; // a plain file, no project item
    return engine::EditRenderJob::getOrCreateRenderJob(edit.engine, parameters, false, false, false);
}

// Takes the caller's own pointer by reference, since a copy would keep the job alive. When the
// call cannot be run on the message thread, the reference is dropped on this one instead.
void release(engine::RenderManager::Job::Ptr& job)
{
    // The last reference goes on the message thread, where the engine expects jobs to end.
    if (!engine::callBlocking([&job] { job = nullptr; }))
        job = nullptr;
}
} // namespace

engine::RenderManager::Job::Ptr renderAllTracksAs2MixWav(engine::Edit& edit, const juce::File& file, double sampleRate,
                                                         int bitDepth)
{
    auto options = engine::RenderOptions::forGeneralExporter(edit);
    options->setFilename(file.getFullPathName(), false);
    options->setFormat(engine::RenderOptions::wav);
    options->setSampleRate((int) sampleRate);
    options->setBitDepth(bitDepth);
    return startRender(edit, *options);
}

engine::RenderManager::Job::Ptr renderTrackAsWav(engine::Edit& edit, const juce::File& file, engine::AudioTrack* track,
                                                 double sampleRate, int bitDepth, bool stereo)
{
    auto options = engine::RenderOptions::forTrackRender({track}, engine::RenderOptions::none);
    options->setFilename(file.getFullPathName(), false);
    options->setSampleRate((int) sampleRate);
    options->setStereo(stereo);
    options->setBitDepth(bitDepth);
    return startRender(edit, *options);
}

double getLatestClipEnd(const engine::AudioTrack& track)
{
    double end = 0.0;
    // The clips' order does not matter: ends at 4, 9 and 7 s give 9.
    for (auto* clip : track.getClips())
        end = juce::jmax(end, clip->getPosition().getEnd());
    return end;
}

bool waitForRender(engine::RenderManager::Job& job, const RenderingJobListener& listener, std::atomic<double>& progress,
                   const std::function<bool()>& shouldStop, int pollMs)
{
    // Progress is read every pollMs, but the end is taken as soon as it is told.
    while (!listener.hasFinished())
    {
        if (shouldStop())
            return false;
        progress = job.getCurrentTaskProgress();
        listener.waitForFinish(pollMs);
    }
    return true;
}

RenderOutcome renderAndWait(const std::function<engine::RenderManager::Job::Ptr()>& start,
                            RenderingJobListener& listener, std::atomic<double>& progress,
                            const std::function<bool()>& shouldStop, int pollMs)
{
    engine::RenderManager::Job::Ptr job;
    engine::callBlocking([&] { job = start(); });
    // Also the way out when the call never ran on the message thread, as `job` is then still null.
    if (job == nullptr)
        return RenderOutcome::notCreated;

    listener.listenTo(*job);
    const auto ended = waitForRender(*job, listener, progress, shouldStop, pollMs);
    if (!ended)
        job->signalJobShouldExit();
    // Read before the listener is detached and the job released; a stopped render is not asked for
    // its outcome.
    const auto completedOk = ended && listener.hasCompletedOk();
    // The listener belongs to the caller, so the job must forget it before this function returns.
    job->removeListener(&listener);
    release(job);

    if (!ended)
        return RenderOutcome::stopped;
    return completedOk ? RenderOutcome::completed : RenderOutcome::failed;
}

} // namespace Orvantis

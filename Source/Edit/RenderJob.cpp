/*
 * Gathers engine renders in a locked list and turns their separate ends into one rendersFinished()
 * call. The job thread sits in waitForRenders(), which only polls the done flag and publishes
 * progress; the subclass raises that flag with markDone(). The destructor and the cancel path both
 * detach through stopListening().
 */
#include "Edit/RenderJob.h"

namespace Orvantis
{

namespace
{
constexpr int pollIntervalMs = 100;
constexpr int renderCategory = 0;
} // namespace

RenderJob::RenderJob(const juce::String& name) : ProgressableJob(name) {}

RenderJob::~RenderJob()
{
    stopListening();
}

float RenderJob::getCurrentTaskProgress()
{
    // Held across the whole method, so the emptiness test, the sum and the divisor see the same
    // list. Renders at 1.0, 0.5 and 0.0 give 0.5.
    const juce::ScopedLock guard(renders.getLock());

    if (renders.isEmpty())
        return 0.0f;

    float sum = 0.0f;

    for (auto* render : renders)
        sum += render->getCurrentTaskProgress();

    return sum / (float) renders.size();
}

void RenderJob::addRender(engine::RenderManager::Job::Ptr render)
{
    // jobFinished() compares its count with the size of the list, which needs exactly one entry
    // per render.
    if (render == nullptr || renders.contains(render.get()))
        return;

    renders.add(render);
    render->addListener(this);
}

engine::RenderManager::Job::Ptr RenderJob::startRender(engine::Edit& edit, engine::RenderOptions& options,
                                                       const juce::File& file, double sampleRate, int bitDepth,
                                                       bool mono)
{
    file.deleteFile();
    options.setFilename(file.getFullPathName(), false);

    auto parameters = options.getRenderParameters(edit);
    parameters.category = renderCategory;
    parameters.sampleRateForAudio = sampleRate;
    parameters.bitDepthForRender = bitDepth;
    parameters.mustRenderInMono = mono;

    return engine::EditRenderJob::getOrCreateRenderJob(edit.engine, parameters, false, false, false);
}

bool RenderJob::isUsableRender(const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));
    // A file with a valid header but no samples counts as unusable.
    return reader != nullptr && reader->lengthInSamples > 0;
}

bool RenderJob::waitForRenders()
{
    if (renders.isEmpty())
        return true;

    while (!done)
    {
        if (shouldExit())
        {
            stopRenders();
            return done; // the last render may have ended while we let go
        }

        juce::Thread::sleep(pollIntervalMs);
        reportProgress(getCurrentTaskProgress());
    }

    return true;
}

void RenderJob::stopListening()
{
    // removeListener waits for a running callback, which reads the list: so not under its lock.
    juce::ReferenceCountedArray<engine::RenderManager::Job> listenedTo;
    {
        const juce::ScopedLock guard(renders.getLock());
        // The copy holds references, so the renders stay alive while the listener is removed
        // outside the lock.
        listenedTo.addArray(renders);
    }

    for (auto* render : listenedTo)
        render->removeListener(this);
}

void RenderJob::stopRenders()
{
    // Detaching comes first, so that the ends caused by the signal below are not counted as
    // finished renders.
    stopListening();

    for (auto* render : juce::ReferenceCountedArray<engine::RenderManager::Job>(renders))
        render->signalJobShouldExit();
}

void RenderJob::complete(const juce::Result& result)
{
    // exchange() returns the old value, so when the job thread and the message thread both get
    // here, only one reports.
    if (!completed.exchange(true))
        reportCompletion(result);
}

void RenderJob::jobFinished(engine::RenderManager::Job& render, bool completedOk)
{
    render.removeListener(this);
    ++numFinished;
    // A failure sticks: ends of ok, failed, ok reach 3 == 3 on the third call and give
    // rendersFinished(false).
    anyRenderFailed = anyRenderFailed || !completedOk;

    if (numFinished == renders.size())
        rendersFinished(!anyRenderFailed);
}

} // namespace Orvantis

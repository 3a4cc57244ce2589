#include "Edit/SoundPadRenderJob.h"

#include "Edit/CallBlockingForce.h"

namespace Orvantis
{

SoundPadRenderJob::SoundPadRenderJob(const SoundPadRenderJobParams& params)
    : RenderJob("SoundPadRender"), parameters(params)
{
}

juce::ThreadPoolJob::JobStatus SoundPadRenderJob::runJob()
{
    addRender(parameters.renderJob);

    auto result = juce::Result::ok();

    if (getNumRenders() == 0)
        result = juce::Result::fail(juce::translate("Failed to render the audio."));
    else if (!waitForRenders())
        result = juce::Result::fail("cancelled");
    else if (!renderSucceeded || !isUsableRender(parameters.file))
        result = juce::Result::fail(juce::translate("Failed to render the audio."));

    stopListening();

    if (result.failed())
        parameters.file.deleteFile();

    restoreMasterVolume();
    complete(result);
    return jobHasFinished;
}

void SoundPadRenderJob::rendersFinished(bool allSucceeded)
{
    renderSucceeded = allSucceeded;
    markDone();
}

void SoundPadRenderJob::restoreMasterVolume()
{
    if (parameters.edit == nullptr)
        return;

    // The edit belongs to the message thread, so the fader goes back there; as its move to 0 dB
    // was never an undo step, its way back is none either, or the next Undo would jump to 0 dB.
    callBlockingForce([this] {
        if (auto* master = parameters.edit->getMasterVolumePlugin())
            if (master->getSliderPos() != parameters.savedVolume)
            {
                const engine::Edit::ScopedUndoSuspension withoutUndo(*parameters.edit);
                master->setSliderPos(parameters.savedVolume);
            }
    });
}

} // namespace Orvantis

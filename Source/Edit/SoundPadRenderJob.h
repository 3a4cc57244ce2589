#pragma once

#include "Edit/RenderJob.h"

namespace Orvantis
{

struct SoundPadRenderJobParams
{
    engine::Edit* edit = nullptr;
    juce::File file;                             // the pad's sound file
    engine::RenderManager::Job::Ptr renderJob;   // made by EditHelper::createSoundPadRenderJob
    float savedVolume = engine::VolumeAndPanPlugin::defaultSliderPosition; // the master fader before the render
};

/** Waits for the render of the pad wave editor's edit into the pad's file, then puts the master
    fader back to where it was before the factory set it to 0 dB (on the message thread, without an
    undo step, as the factory's move was none).

    Completes on the job thread with ok; with the failure "cancelled" after a request to stop; with
    a translated failure when the render failed. Either failure deletes the pad's file.
*/
class SoundPadRenderJob : public RenderJob
{
public:
    explicit SoundPadRenderJob(const SoundPadRenderJobParams&);

    JobStatus runJob() override;

private:
    void rendersFinished(bool allSucceeded) override;
    void restoreMasterVolume();

    const SoundPadRenderJobParams parameters;
    std::atomic<bool> renderSucceeded{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SoundPadRenderJob)
};

} // namespace Orvantis

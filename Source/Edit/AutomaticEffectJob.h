#pragma once

#include "Core/ProgressableJob.h"
#include "Edit/TracksRenderJob.h"

#include "Engine/model/Track.h"
#include "Engine/plugins/Plugin.h"

#include <atomic>
#include <map>

namespace Orvantis
{

/** -1 dBFS as a linear amplitude: the peak that every normalisation of the automatic effect aims at. */
extern const double automaticEffectDefaultTargetPeakLevel;

struct AutomaticEffectJobParameters
{
    struct TrackInfo
    {
        engine::Track::Ptr track;
        bool stereo = false;    // render in stereo
        bool normalize = false; // peak-normalise the render
        juce::String file;      // full path of the file that receives this track's result
    };

    engine::Edit* edit = nullptr;
    juce::Array<TrackInfo> tracks;
};

/** Makes a processed copy of each chosen track: the noise gate with a fixed preset goes at the end of
    the track's plug-in chain, the track is rendered at 96 kHz / 24 bit into the engine's temporary
    folder "automatic", optionally peak-normalised to automaticEffectDefaultTargetPeakLevel and then
    moved or written to the track's file; the gates are taken out again however the run ends.

    Made by EditHelper::createAutomaticEffectJob and run on the engine's job pool; the edit is changed
    only on the message thread, through callBlockingForce. Completes with ok, canceledResult, or a
    translated failure. Files already written when a later track fails stay where they are.
*/
class AutomaticEffectJob : public ProgressableJob
{
public:
    AutomaticEffectJob(engine::Edit&, const juce::Array<AutomaticEffectJobParameters::TrackInfo>&);
    ~AutomaticEffectJob() override;

    JobStatus runJob() override;
    float getCurrentTaskProgress() override;
    bool canCancel() const override { return true; }

    /** The length of one rendered file and how far its normalisation has got. */
    struct NormalizationProgressInfo
    {
        juce::int64 length = 0;
        double progress = 0.0;
    };

    /** Scales `source` so that its largest absolute sample is `targetPeak` and writes it to
        `destination` (replacing what was there) as a WAV file of `bitDepth` bits; a silent file, or one
        already at the target and bit depth, is moved instead. Streams the file twice in blocks.
        Answers ok, canceledResult when `shouldCancel` said so, or an untranslated failure text.
    */
    static juce::Result normalizePeak(const juce::File& source, const juce::File& destination, double targetPeak,
                                      int bitDepth, const std::function<bool()>& shouldCancel,
                                      const std::function<void(double)>& progress);

private:
    juce::Result onRunJob();
    juce::Result startRender(const juce::File& temporaryFolder);
    juce::Result waitForRender();
    juce::Result measureRenders(std::map<engine::Track*, NormalizationProgressInfo>&);
    juce::Result deliverRenders(std::map<engine::Track*, NormalizationProgressInfo>&);
    void updateNormalizationProgress(const std::map<engine::Track*, NormalizationProgressInfo>&, juce::int64 total);
    void cleanUp();
    void reportOwnProgress();

    engine::Edit& edit;
    juce::Array<AutomaticEffectJobParameters::TrackInfo> tracks;
    std::shared_ptr<ProgressableJob> tracksRenderJob;
    juce::Array<TrackRenderInfo> renderInfos;
    juce::String renderFailure; // written by the render's completion before the render job ends
    juce::CriticalSection renderFailureLock;
    juce::ReferenceCountedArray<engine::Plugin> insertedGates;
    std::atomic<double> renderProgress{0.0};
    std::atomic<double> normalizationProgress{0.0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AutomaticEffectJob)
};

} // namespace Orvantis

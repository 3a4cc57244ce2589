#pragma once

#include "Edit/RenderJob.h"

namespace Orvantis
{

/** One track to render into its own file. */
struct TrackRenderInfo
{
    engine::AudioTrack::Ptr track;
    juce::File file; // the destination
    bool stereo = false;
    int bitDepth = 24;
    double sampleRate = 96000.0;
};

struct TracksRenderJobParameters
{
    engine::Edit* edit = nullptr;
    juce::Array<TrackRenderInfo> infos;
};

/** Waits for one engine render per track, made by EditHelper::createTracksRenderJob, and changes
    nothing in the edit: the caller puts the files in place. Completes with ok on the message thread
    when every render has ended with a usable file; when any render failed, every destination is
    deleted and the job fails with a text. Cancelling stops the renders and completes with
    canceledResult; with no track to render the job completes at once.
*/
class TracksRenderJob : public RenderJob
{
public:
    explicit TracksRenderJob(const TracksRenderJobParameters&);

    JobStatus runJob() override;

private:
    void rendersFinished(bool allSucceeded) override;

    const TracksRenderJobParameters parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TracksRenderJob)
};

} // namespace Orvantis

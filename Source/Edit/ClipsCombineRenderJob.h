#pragma once

#include "Edit/ClipsCombineInfo.h"
#include "Edit/RenderJob.h"

namespace Orvantis
{

struct ClipsCombineRenderJobParams
{
    engine::Edit* edit = nullptr;
    juce::Array<ClipsCombineInfo> infos;
};

/** Renders each group of clips into its file and, once every render has ended, puts one clip of
    each file in place of its group (message thread, all groups at once).

    A render that failed or left no usable file changes nothing in the edit: every destination is
    deleted and the job fails with a text. Cancelling stops the renders, leaves the edit as it was
    and completes with canceledResult; with no group the job completes at once.
*/
class ClipsCombineRenderJob : public RenderJob
{
public:
    explicit ClipsCombineRenderJob(const ClipsCombineRenderJobParams&);

    JobStatus runJob() override;

private:
    void startRenders();
    void rendersFinished(bool allSucceeded) override;
    bool replaceGroups();
    void deleteDestinations() const;

    const ClipsCombineRenderJobParams parameters;
    bool renderCouldNotStart = false; // written in startRenders, read after it on the job thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ClipsCombineRenderJob)
};

} // namespace Orvantis

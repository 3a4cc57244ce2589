#include "Edit/ClipsCombineRenderJob.h"

#include "Core/IDs.h"
#include "Edit/CallBlockingForce.h"
#include "Edit/EditHelper.h"

namespace Orvantis
{

namespace
{
constexpr double combineSampleRate = 48000.0;
constexpr int combineBitDepth = 24;
} // namespace

ClipsCombineRenderJob::ClipsCombineRenderJob(const ClipsCombineRenderJobParams& params)
    : RenderJob("ClipsCombineRender"), parameters(params)
{
}

juce::ThreadPoolJob::JobStatus ClipsCombineRenderJob::runJob()
{
    // All renders start in one message-thread call, so no render's end is counted before all exist.
    callBlockingForce([this] { startRenders(); });

    if (renderCouldNotStart)
    {
        stopRenders();
        deleteDestinations();
        complete(juce::Result::fail(juce::translate("Failed to render the audio.")));
    }
    else if (getNumRenders() == 0)
    {
        complete(juce::Result::ok());
    }
    else if (!waitForRenders())
    {
        complete(canceledResult);
    }

    stopListening();
    return jobHasFinished;
}

void ClipsCombineRenderJob::startRenders()
{
    if (parameters.edit == nullptr)
    {
        renderCouldNotStart = !parameters.infos.isEmpty();
        return;
    }

    for (const auto& info : parameters.infos)
    {
        juce::Array<engine::Clip*> clips;

        for (auto& clip : info.clips)
            clips.add(clip.get());

        const bool stereo = info.track != nullptr && (bool) info.track->state.getProperty(IDs::stereo, false);
        auto options = engine::RenderOptions::forClipRender(clips, false);
        auto render = startRender(*parameters.edit, *options, info.file, combineSampleRate, combineBitDepth, !stereo);

        renderCouldNotStart = renderCouldNotStart || render == nullptr;
        addRender(render);
    }
}

void ClipsCombineRenderJob::rendersFinished(bool allSucceeded)
{
    const bool replaced = allSucceeded && replaceGroups();

    if (!replaced)
        deleteDestinations();

    // Completion before the done flag, so that a job ending meanwhile cannot report a cancel instead.
    complete(replaced ? juce::Result::ok() : juce::Result::fail(juce::translate("Failed to render the audio.")));
    markDone();
}

bool ClipsCombineRenderJob::replaceGroups()
{
    // Check every file before touching the edit, so that a bad render changes nothing.
    for (const auto& info : parameters.infos)
        if (!isUsableRender(info.file) || info.track == nullptr || !info.track->isPartOfEdit())
            return false;

    for (const auto& info : parameters.infos)
        EditHelper::replaceClipsWithCombinedFile(info);

    return true;
}

void ClipsCombineRenderJob::deleteDestinations() const
{
    for (const auto& info : parameters.infos)
        info.file.deleteFile();
}

} // namespace Orvantis

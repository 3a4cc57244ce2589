#include "Engine/render/EditRenderJob.h"

#include "Engine/core/CallBlocking.h"
#include "Engine/hub/Engine.h"
#include "Engine/model/Edit.h"

namespace engine
{

EditRenderJob::EditRenderJob(Engine& e, const Renderer::Parameters& p, EditSnapshot::Ptr s)
    : Job("Render " + p.destFile.getFileName()), engine(e), parameters(p), snapshot(std::move(s)), edit(p.edit)
{
}

EditRenderJob::~EditRenderJob() = default;

EditSnapshot::Ptr EditRenderJob::takeSnapshot(const Renderer::Parameters& p)
{
    EditSnapshot::Options options;
    options.tracks = p.tracksToDo;
    options.allowedClips = p.allowedClips;
    options.honourMuteAndSolo = p.honourMuteAndSolo;
    options.usePlugins = p.usePlugins;
    options.useMasterPlugins = p.useMasterPlugins;
    options.usePrivatePluginCopies = true;

    // Choosing no track renders none, where an empty list would mean "every track".
    if (p.tracksToDo.isEmpty())
        return nullptr;

    return EditSnapshot::create(*p.edit, options);
}

RenderManager::Job::Ptr EditRenderJob::getOrCreateRenderJob(Engine& engine, Renderer::Parameters& p, bool deleteEdit,
                                                            bool silenceOnBackup, bool reuse)
{
    jassert(!deleteEdit && !silenceOnBackup && !reuse);
    juce::ignoreUnused(deleteEdit, silenceOnBackup, reuse);

    EditSnapshot::Ptr snapshot;
    Ptr job;

    callBlocking([&]
    {
        if (p.edit != nullptr)
            snapshot = takeSnapshot(p);

        // Made here so that its WeakReference to the edit is taken on the message thread.
        job = new EditRenderJob(engine, p, snapshot);
    });

    if (job == nullptr)
    {
        // The message loop is quitting: a job without a snapshot, which fails at once.
        auto withoutEdit = p;
        withoutEdit.edit = nullptr;
        job = new EditRenderJob(engine, withoutEdit, nullptr);
    }

    engine.getRenderManager().addJob(job.get());
    return job;
}

bool EditRenderJob::makeMissingProxies()
{
    auto& proxies = engine.getAudioFileManager().getProxyManager();
    const std::function<bool()> shouldStop = [this] { return shouldExit(); };

    // A proxy that cannot be made fails the render: it must never come out silent as a success.
    for (auto& track : snapshot->tracks)
        for (auto& clip : track.clips)
            if (clip.proxy)
                if (auto made =
                        proxies.makeProxyNow(clip.proxy->source, clip.proxy->speedRatio, clip.proxy->mode, shouldStop);
                    made.failed())
                    return false;

    return !shouldExit();
}

bool EditRenderJob::render()
{
    if (snapshot == nullptr || !makeMissingProxies())
    {
        parameters.destFile.deleteFile();
        return false;
    }

    auto result = Renderer::render(parameters, snapshot, engine, [this] { return shouldExit(); }, progress);
    return result.wasOk();
}

} // namespace engine

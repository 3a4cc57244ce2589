#pragma once

#include "Engine/render/RenderManager.h"
#include "Engine/render/Renderer.h"

namespace engine
{

/** The render of an edit into a file: it snapshots the model (with private plug-in copies) at
    creation, so later model changes never reach a started render and the render never touches
    the model. On its render thread it first makes any missing time-stretch proxy (or waits for
    the proxy thread to finish it), then renders; a proxy that cannot be written fails the render.
    A render whose edit is destroyed stops and fails.
*/
class EditRenderJob : public RenderManager::Job
{
public:
    /** Makes and queues a new render job for the parameters. All three flags must be false.
        Any thread: elsewhere than on the message thread the snapshot is taken through
        callBlocking.
    */
    static RenderManager::Job::Ptr getOrCreateRenderJob(Engine&, Renderer::Parameters&, bool deleteEdit,
                                                        bool silenceOnBackup, bool reuse);

    ~EditRenderJob() override;

private:
    EditRenderJob(Engine&, const Renderer::Parameters&, EditSnapshot::Ptr);

    static EditSnapshot::Ptr takeSnapshot(const Renderer::Parameters&);
    bool makeMissingProxies();
    bool render() override;
    bool hasLostSource() const override { return edit == nullptr; }
    void renderEnded() override { snapshot = nullptr; }

    Engine& engine;
    const Renderer::Parameters parameters;
    EditSnapshot::Ptr snapshot;
    juce::WeakReference<Edit> edit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditRenderJob)
};

} // namespace engine

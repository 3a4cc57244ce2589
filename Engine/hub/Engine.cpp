/*
 * Builds the engine's services one after another and takes them down in reverse. Several receive
 * the engine itself while it is still half built, so the order of construction is also the rule
 * for which services a constructor may use.
 */
#include "Engine/hub/Engine.h"

namespace engine
{

Engine::Engine(std::unique_ptr<PropertyStorage> storage, std::unique_ptr<UIBehaviour> ui,
               std::unique_ptr<EngineBehaviour> behaviour)
    : propertyStorage(std::move(storage)), uiBehaviour(std::move(ui)), engineBehaviour(std::move(behaviour))
{
    jassert(propertyStorage != nullptr && uiBehaviour != nullptr && engineBehaviour != nullptr);

    applicationSettings = std::make_unique<ApplicationSettings>(propertyStorage->getAppPrefsFolder());
    temporaryFileManager = std::make_unique<TemporaryFileManager>(*propertyStorage);
    audioFileFormatManager = std::make_unique<AudioFileFormatManager>();
    // From here on constructors are handed an engine whose later services are still null; they may
    // call the getters of those built above, no others.
    audioFileManager = std::make_unique<AudioFileManager>(*this);
    pluginManager = std::make_unique<PluginManager>(*this);
    backgroundJobManager = std::make_unique<BackgroundJobManager>();
    renderManager = std::make_unique<RenderManager>(*this);
    deviceManager = std::make_unique<DeviceManager>(*applicationSettings);
    deviceManager->initialise();
    // Borrows the format manager's readFormats, so that manager has to be built first and
    // destroyed later.
    recordingThumbnailManager = std::make_unique<RecordingThumbnailManager>(audioFileFormatManager->readFormats);
    projectManager = std::make_unique<ProjectManager>();
}

Engine::~Engine()
{
    // Every Edit must be gone before the engine it uses.
    jassert(numLiveEdits == 0);

    // Each service goes while those built before it still exist. The three objects passed to the
    // constructor follow as members, after this body.
    projectManager.reset();
    recordingThumbnailManager.reset();
    deviceManager.reset();
    renderManager.reset();
    backgroundJobManager.reset();
    pluginManager.reset();
    audioFileManager.reset();
    audioFileFormatManager.reset();
    temporaryFileManager.reset();
    applicationSettings.reset();
}

} // namespace engine

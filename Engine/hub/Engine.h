/*
 * Owns the engine's services and hands them out by reference, so that code holding an Engine can
 * reach them all. The application supplies the storage and the two behaviour objects; the
 * constructor makes the rest from them. A count of live Edits, kept by Edit through friendship,
 * lets the destructor assert that none is left.
 */
#pragma once

#include "Engine/core/ApplicationSettings.h"
#include "Engine/core/ProjectManager.h"
#include "Engine/core/PropertyStorage.h"
#include "Engine/core/TemporaryFileManager.h"
#include "Engine/hub/UIBehaviour.h"
#include "Engine/devices/DeviceManager.h"
#include "Engine/files/AudioFileFormatManager.h"
#include "Engine/files/AudioFileManager.h"
#include "Engine/jobs/BackgroundJobManager.h"
#include "Engine/plugins/PluginManager.h"
#include "Engine/render/RenderManager.h"
#include "Engine/thumbnails/RecordingThumbnailManager.h"

namespace engine
{

/** The one audio engine of the process: settings, audio files, plug-in types, jobs, devices and
    recording thumbnails.

    Built and destroyed on the message thread; it must outlive every Edit. Its services are
    built in a fixed order and torn down in reverse, the settings being saved last.
*/
class Engine
{
public:
    // Takes ownership of all three objects; none may be null, which debug builds assert.
    Engine(std::unique_ptr<PropertyStorage>, std::unique_ptr<UIBehaviour>, std::unique_ptr<EngineBehaviour>);
    ~Engine();

    // The getters dereference without a check. Their references hold from the constructor's end
    // until the destructor begins, and must not be kept beyond the engine.
    PropertyStorage& getPropertyStorage() const { return *propertyStorage; }
    ApplicationSettings& getApplicationSettings() const { return *applicationSettings; }
    UIBehaviour& getUIBehaviour() const { return *uiBehaviour; }
    EngineBehaviour& getEngineBehaviour() const { return *engineBehaviour; }
    TemporaryFileManager& getTemporaryFileManager() const { return *temporaryFileManager; }
    AudioFileFormatManager& getAudioFileFormatManager() const { return *audioFileFormatManager; }
    AudioFileManager& getAudioFileManager() const { return *audioFileManager; }
    PluginManager& getPluginManager() const { return *pluginManager; }
    BackgroundJobManager& getBackgroundJobManager() const { return *backgroundJobManager; }
    RenderManager& getRenderManager() const { return *renderManager; }
    DeviceManager& getDeviceManager() const { return *deviceManager; }
    RecordingThumbnailManager& getRecordingThumbnailManager() const { return *recordingThumbnailManager; }
    ProjectManager& getProjectManager() const { return *projectManager; }

private:
    // The two counting calls are private, so that outside code other than Edit cannot upset the
    // count. They must be paired, one for each Edit built and destroyed.
    friend class Edit;
    void editCreated() { ++numLiveEdits; }
    void editDestroyed() { --numLiveEdits; }

    // These three come first because the services are built from them or may ask for them through
    // the engine; members are destroyed in reverse order, so they also go last.
    std::unique_ptr<PropertyStorage> propertyStorage;
    std::unique_ptr<UIBehaviour> uiBehaviour;
    std::unique_ptr<EngineBehaviour> engineBehaviour;
    // A new service belongs after those its constructor uses, with a matching reset in the
    // destructor at the mirrored place.
    std::unique_ptr<ApplicationSettings> applicationSettings;
    std::unique_ptr<TemporaryFileManager> temporaryFileManager;
    std::unique_ptr<AudioFileFormatManager> audioFileFormatManager;
    std::unique_ptr<AudioFileManager> audioFileManager;
    std::unique_ptr<PluginManager> pluginManager;
    std::unique_ptr<BackgroundJobManager> backgroundJobManager;
    std::unique_ptr<RenderManager> renderManager;
    std::unique_ptr<DeviceManager> deviceManager;
    std::unique_ptr<RecordingThumbnailManager> recordingThumbnailManager;
    std::unique_ptr<ProjectManager> projectManager;
    // Atomic, so the count stays right even if Edits come and go on different threads.
    std::atomic<int> numLiveEdits{0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Engine)
};

} // namespace engine

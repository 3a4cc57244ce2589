#pragma once

#include "Core/Localization.h"
#include "Core/ProjectManager.h"
#include "Device/AudioDeviceFormatModifier.h"
#include "MIDI/MarluneManager.h"
#include "Pads/DeviceJobContext.h"
#include "UI/Common/OrvantisLookAndFeel.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** Everything the application runs on that needs no window: the localisation, the
    look-and-feel, the audio engine with its settings and MP3 encoder, and the managers.

    The Application builds one at start-up and keeps it until the process ends; tests build
    their own to drive the rest of the program headless. Its members are built in the start-up's
    order and destroyed in reverse, so the managers go before the engine whose devices they use.
    Only one lives at a time, reachable through getInstance(). Message thread only.
*/
class ApplicationCore
{
public:
    /** Chooses the first dictionary from the user's locale. */
    ApplicationCore();

    /** Chooses the first dictionary from `systemLanguageCode` (such as "ja"). */
    explicit ApplicationCore(const juce::String& systemLanguageCode);

    /** As above, with the device link on other ports and volumes than the system's, and the
        helper programs found beside `executableFile` instead of this process's executable. */
    ApplicationCore(const juce::String& systemLanguageCode, MarluneManager::Seams deviceLinkSeams,
                    const juce::File& executableFile);

    ~ApplicationCore();

    /** The live core; null while there is none. */
    static ApplicationCore* getInstance();

    Localization& getLocalization() const { return *localization; }
    OrvantisLookAndFeel& getLookAndFeel() const { return *lookAndFeel; }
    engine::Engine& getEngine() const { return *engine; }
    MarluneManager& getMarluneManager() const { return *marluneManager; }
    ProjectManager& getProjectManager() const { return *projectManager; }

    /** Closes the open project, whose edit needs the engine, while the engine still lives. */
    void releaseOpenProject();

    /** The MP3 encoder beside the app folder's executable: "../../Resources/Bin/lame". */
    static juce::File getLameExecutableFor(const juce::File& executableFile);

    /** The setting naming the dictionary to use; it overrides the system's language. */
    static constexpr const char* LANGUAGE_KEY = "Language";

private:
    void setUpDefaultLookAndFeel();
    void requestPermissions();
    void selectStoredLanguage();
    void addMp3Formats(const juce::File& executableFile);
    void startDeviceLink(MarluneManager::Seams);

    // Declared in the start-up's order of ownership. The destructor tears them down in its own
    // order: the managers that use the engine's audio devices go before the engine, and the
    // project manager, whose project was closed first, goes last.
    std::unique_ptr<ProjectManager> projectManager;
    std::unique_ptr<MarluneManager> marluneManager;
    std::unique_ptr<AudioDeviceFormatModifier> formatModifier;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<OrvantisLookAndFeel> lookAndFeel;
    std::unique_ptr<Localization> localization;
    // The device and pad jobs' services, for as long as they all live.
    std::unique_ptr<DeviceJobContext::Scoped> deviceJobContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ApplicationCore)
};

} // namespace Orvantis

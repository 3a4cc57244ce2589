/*
 * Builds the application's windowless services in a fixed order and takes them down in another.
 * The localisation comes first because the look-and-feel needs its typeface; the engine follows,
 * and then whatever needs its settings, formats or audio devices. The global instance pointer is
 * set only when construction is complete and cleared before teardown begins, so getInstance()
 * never hands out a half-built core.
 */
#include "Core/ApplicationCore.h"
#include "Core/ExtendedUIBehaviour.h"
#include "Core/MyPropertyStorage.h"
#include "Core/StreamingLameEncoderFormat.h"
#include "Edit/NoiseGatePlugin.h"

namespace Orvantis
{

namespace
{
// Does not own the core; the constructor and destructor of the one live core maintain it.
ApplicationCore* liveCore = nullptr;
}

ApplicationCore::ApplicationCore() : ApplicationCore(Localization::getSystemLanguageCode()) {}

ApplicationCore::ApplicationCore(const juce::String& systemLanguageCode)
    : ApplicationCore(systemLanguageCode, MarluneManager::Seams{},
                      juce::File::getSpecialLocation(juce::File::currentExecutableFile))
{
}

ApplicationCore::ApplicationCore(const juce::String& systemLanguageCode, MarluneManager::Seams deviceLinkSeams,
                                 const juce::File& executableFile)
{
    // Checked in debug builds only; a second core would take over the pointer.
    jassert(liveCore == nullptr);

    localization = std::make_unique<Localization>(systemLanguageCode);
    setUpDefaultLookAndFeel();
    // The getter looks the engine up at each call, because the engine does not exist yet: until it
    // is built below, the getter returns null.
    projectManager = std::make_unique<ProjectManager>([this] { return engine.get(); });
    requestPermissions();

    engine = std::make_unique<engine::Engine>(std::make_unique<MyPropertyStorage>(HALDEN_APPLICATION_NAME),
                                              std::make_unique<ExtendedUIBehaviour>(),
                                              std::make_unique<engine::EngineBehaviour>());
    // Has to wait for the engine, whose settings hold the user's choice; until here the system's
    // language applies.
    selectStoredLanguage();
    engine->getPluginManager().createBuiltInType<NoiseGatePlugin>();
    addMp3Formats(executableFile);
    startDeviceLink(std::move(deviceLinkSeams));
    // Needs the engine and both managers, so it comes after startDeviceLink(), which creates the
    // device manager's user.
    deviceJobContext = std::make_unique<DeviceJobContext::Scoped>(
        DeviceJobContext::forServices(*marluneManager, *engine, *projectManager));

    liveCore = this;
}

ApplicationCore::~ApplicationCore()
{
    liveCore = nullptr;
    // Goes while the services it was made from still exist.
    deviceJobContext.reset();
    releaseOpenProject();

    // The desktop must not point at a look-and-feel that is about to go.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);

    localization.reset();
    lookAndFeel.reset();
    formatModifier.reset();
    marluneManager.reset();
    engine.reset();
    // Outlives the engine, so its engine getter returns null by now; the project was closed above,
    // while the engine was alive.
    projectManager.reset();
}

ApplicationCore* ApplicationCore::getInstance() { return liveCore; }

void ApplicationCore::setUpDefaultLookAndFeel()
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface(localization->getDefaultTypeface());

    lookAndFeel = std::make_unique<OrvantisLookAndFeel>();
    // The framework keeps only a plain pointer, while the member owns the object; hence the
    // destructor resets the default before deleting it.
    juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
}

void ApplicationCore::requestPermissions()
{
    auto refuse = [](bool granted) {
        if (granted)
            return;

        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, {},
                                               juce::translate("Permission was not granted."));
        juce::Process::terminate();
    };

    juce::RuntimePermissions::request(juce::RuntimePermissions::recordAudio, refuse);
    juce::RuntimePermissions::request(juce::RuntimePermissions::writeExternalStorage, refuse);
}

void ApplicationCore::selectStoredLanguage()
{
    // Without a stored setting, the language chosen at construction stays.
    auto language = engine->getApplicationSettings().getValue(LANGUAGE_KEY, localization->getCurrentLanguage());
    localization->selectDictionaryInternal(localization->indexOfLanguage(language));
}

void ApplicationCore::addMp3Formats(const juce::File& executableFile)
{
    auto lame = getLameExecutableFor(executableFile);
    // Each parameter takes ownership of its format, so two objects are made for the same
    // executable.
    engine->getAudioFileFormatManager().addLameFormat(std::make_unique<StreamingLameEncoderFormat>(lame),
                                                      std::make_unique<StreamingLameEncoderFormat>(lame));
}

void ApplicationCore::startDeviceLink(MarluneManager::Seams seams)
{
    formatModifier = std::make_unique<AudioDeviceFormatModifier>(engine->getDeviceManager().deviceManager);

    // The device is polled from here on, while the splash is still up.
    marluneManager = std::make_unique<MarluneManager>(engine->getDeviceManager().deviceManager,
                                                      engine->getApplicationSettings(), std::move(seams));
    // Comes last, once the manager is stored in its member.
    marluneManager->startPolling();
}

// Runs from the application's shutdown and again from the destructor, so it must tolerate repeated
// calls.
void ApplicationCore::releaseOpenProject()
{
    if (projectManager != nullptr)
        projectManager->closeCurrentProject();
}

juce::File ApplicationCore::getLameExecutableFor(const juce::File& executableFile)
{
    // The first ".." removes the executable's own name and the second its folder:
    // "/opt/app/Bin/prog" gives "/opt/app/Resources/Bin/lame". Whether that file exists is not
    // checked here.
    return executableFile.getChildFile("../../Resources/Bin/lame");
}

} // namespace Orvantis

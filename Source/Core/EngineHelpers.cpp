#include "Core/EngineHelpers.h"

#include "Core/FileUtilities.h"
#include "Core/Utilities.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace EngineHelpers
{

namespace
{
constexpr int MAX_CHANNELS = 512;
constexpr int SETTINGS_WIDTH = 400;
constexpr int SETTINGS_HEIGHT = 600;
} // namespace

void showAudioDeviceSettings(engine::Engine& engine)
{
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent>(
        engine.getDeviceManager().deviceManager, 0, MAX_CHANNELS, 1, MAX_CHANNELS, false, false, true, true);
    selector->setSize(SETTINGS_WIDTH, SETTINGS_HEIGHT);

    Orvantis::showModalDialog(juce::translate("Audio Interface"), std::move(selector));
}

void browseForAudioFile(engine::Engine& engine, std::function<void(const juce::File&)> onFileChosen)
{
    auto& storage = engine.getPropertyStorage();
    auto chooser = std::make_shared<juce::FileChooser>(
        juce::translate("Select audio file"), storage.getDefaultLoadSaveDirectory(AUDIO_FILE_CHOOSER_LABEL),
        engine.getAudioFileFormatManager().readFormats.getWildcardForAllFormats(), true);

    auto& formats = engine.getAudioFileFormatManager();

    Orvantis::showFileChooser(
        chooser, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [chooser, &storage, &formats, onFileChosen](const juce::FileChooser& finished)
        {
            auto result = finished.getResult();

            // A name typed past the filter may not be audio; it counts as no choice.
            if (result.existsAsFile() && !Orvantis::isAudioFile(formats, result, true))
                result = juce::File();

            if (result.existsAsFile())
                storage.setDefaultLoadSaveDirectory(AUDIO_FILE_CHOOSER_LABEL, result.getParentDirectory());

            onFileChosen(result);
        });
}

} // namespace EngineHelpers

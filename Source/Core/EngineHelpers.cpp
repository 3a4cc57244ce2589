/*
 * Puts the engine's device settings, file choice, transport and track input switches behind plain
 * functions. The track functions find their inputs anew on each call by searching the current
 * playback context for destinations that match the track and slot, so no input pointers are kept
 * between calls. Queries look at the first matching input, while changes go to all of them. The
 * two dialogs return at once and finish their work in callbacks.
 */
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

// The framework names its advanced-settings switch in English once it has been clicked.
void translateAdvancedSettingsButton(juce::Component& selector)
{
    // The button is found by its text, so this has to run before a first click changes that text.
    // If nothing matches, the selector stays as it is.
    auto* button = Orvantis::findButtonWithText(selector, juce::translate("Show advanced settings..."));
    if (button == nullptr)
        return;

    // The framework's handler is kept and runs first, because it sets the English text that is
    // then replaced. The raw button pointer is valid here, since the handler belongs to the button
    // itself.
    button->onClick = [button, framework = button->onClick]
    {
        if (framework != nullptr)
            framework();
        button->setButtonText(
            juce::translate(button->getToggleState() ? "Hide advanced settings..." : "Show advanced settings..."));
    };
}
} // namespace

void showAudioDeviceSettings(engine::Engine& engine)
{
    // The last argument hides the advanced options behind a button, which is the one
    // translateAdvancedSettingsButton() looks for.
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent>(
        engine.getDeviceManager().deviceManager, 0, MAX_CHANNELS, 1, MAX_CHANNELS, false, false, true, true);
    selector->setSize(SETTINGS_WIDTH, SETTINGS_HEIGHT);
    translateAdvancedSettingsButton(*selector);

    Orvantis::showModalDialog(juce::translate("Audio Interface"), std::move(selector));
}

void browseForAudioFile(engine::Engine& engine, std::function<void(const juce::File&)> onFileChosen)
{
    auto& storage = engine.getPropertyStorage();
    auto chooser = std::make_shared<juce::FileChooser>(
        juce::translate("Select audio file"), storage.getDefaultLoadSaveDirectory(AUDIO_FILE_CHOOSER_LABEL),
        engine.getAudioFileFormatManager().readFormats.getWildcardForAllFormats(), true);

    auto& formats = engine.getAudioFileFormatManager();

    // The captured chooser stays alive after this function returns. The storage and formats are
    // captured by reference, so the engine must outlive the open chooser.
    Orvantis::showFileChooser(
        chooser, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [chooser, &storage, &formats, onFileChosen](const juce::FileChooser& finished)
        {
            auto result = finished.getResult();

            // A name typed past the filter may not be audio; it counts as no choice.
            if (result.existsAsFile() && !Orvantis::isAudioFile(formats, result, true))
                result = juce::File();

            // Cancelling gives an empty File, which fails this test: the remembered folder stays
            // as it was, but the callback below still runs.
            if (result.existsAsFile())
                storage.setDefaultLoadSaveDirectory(AUDIO_FILE_CHOOSER_LABEL, result.getParentDirectory());

            onFileChosen(result);
        });
}

} // namespace EngineHelpers

namespace EngineHelpers
{

namespace
{
// Both the track's ID and the slot must match, so an input that feeds another slot of the same
// track does not count. Returning at the first match is what lets getTrackInputs() list an input
// once even if several destinations match.
bool targets(const engine::InputDeviceInstance& input, const engine::AudioTrack& track, int position)
{
    for (const auto& destination : input.destinations)
        if (destination.targetID == track.itemID && destination.targetIndex == position)
            return true;

    return false;
}

/** The inputs feeding the track at `position`, each once, in the playback context's order. */
juce::Array<engine::InputDeviceInstance*> getTrackInputs(engine::AudioTrack& track, int position)
{
    juce::Array<engine::InputDeviceInstance*> inputs;

    if (auto* context = track.edit.getTransport().getCurrentPlaybackContext())
        for (auto* input : context->getAllInputs())
            if (targets(*input, track, position))
                inputs.add(input);

    return inputs;
}
} // namespace

void togglePlayback(engine::TransportControl& transport)
{
    if (transport.isPlaying())
        transport.stop(false, false);
    else
        transport.play(false);
}

bool trackHasInput(engine::AudioTrack& track, int position)
{
    return getTrackInput(track, position) != nullptr;
}

engine::InputDeviceInstance* getTrackInput(engine::AudioTrack& track, int position)
{
    // getFirst() on an empty array gives a null pointer, which callers use as the sign for no
    // input.
    return getTrackInputs(track, position).getFirst();
}

void armTrack(engine::AudioTrack& track, bool arm, int position)
{
    for (auto* input : getTrackInputs(track, position))
        input->setRecordingEnabled(track, arm);
}

bool isTrackArmed(engine::AudioTrack& track, int position)
{
    auto* input = getTrackInput(track, position);
    return input != nullptr && input->isRecordingEnabled(track);
}

bool isInputMonitoringEnabled(engine::AudioTrack& track, int position)
{
    auto* input = getTrackInput(track, position);
    return input != nullptr && input->owner.isEndToEndEnabled();
}

void enableInputMonitoring(engine::AudioTrack& track, bool enabled, int position)
{
    // The device offers only a flip, so the present state has to be compared first: asking for
    // "on" when it is already on would otherwise switch it off. A track without inputs reads as
    // off; asking for "on" then passes this test, but the loop has nothing to flip.
    if (isInputMonitoringEnabled(track, position) == enabled)
        return;

    for (auto* input : getTrackInputs(track, position))
        input->owner.flipEndToEnd();
}

} // namespace EngineHelpers

#pragma once

#include "Engine/plugins/Plugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace engine
{

/** An external (VST3 or LV2) plug-in on a track ("vst"): its instance, its parameters and its state.

    The instance is made on the message thread from the stored description, and only for a
    plug-in of the known plug-in list: the known entry, not the document's file name, decides
    which code is loaded. A plug-in that is not known or fails to load has no instance, passes
    audio through, leaves its stored state as it was, and the user is warned.

    The instance's state lives base64-encoded in "state". It is written there within a second of
    the instance reporting a change (or of Edit::pluginChanged), at once on
    flushPluginStateToValueTree, and before the instance goes, so a saved document is complete.
    A state written from outside (undo, redo) is given to the instance, and a showing window is
    rebuilt because its editor no longer matches. A stored state the instance cannot read is
    left alone with a warning (until the instance reports a change); the instance keeps its
    defaults.

    Each instance parameter is an AutomatableParameter over its normalised value (0-1):
    values are clamped and NaN ignored before they reach the instance, which would take them
    as they come.

    Audio is processed in stereo at the playback rate and block size. A plug-in that cannot
    take stereo gets the first channel (or two) and its output is spread back over both.
*/
class ExternalPlugin : public Plugin,
                       private juce::AudioProcessorListener,
                       private juce::AsyncUpdater,
                       private juce::Timer
{
public:
    static constexpr const char* xmlTypeName = "vst";

    /** How long after a change reported by the instance its state is written. */
    static constexpr int stateFlushDelayMs = 500;

    explicit ExternalPlugin(PluginCreationInfo);
    ~ExternalPlugin() override;

    /** Stores the description's "name", "manufacturer", "format", "file", "uid" and "identifier". */
    static void writeDescription(juce::ValueTree& pluginState, const juce::PluginDescription&);

    /** Null when the plug-in is not loaded. */
    juce::AudioPluginInstance* getAudioPluginInstance() const { return instance.get(); }

    /** Why the instance is missing; empty when it loaded. */
    const juce::String& getLoadError() const { return loadError; }

    juce::String getName() override;
    juce::String getPluginType() override { return xmlTypeName; }

    void initialise(const PlaybackInitialisationInfo&) override;
    void deinitialise() override;
    void reset() override;
    void applyToBuffer(const PluginRenderContext&) override;

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void flushPluginStateToValueTree() override;
    void scheduleStateFlush() override;

private:
    class Parameter;

    std::unique_ptr<juce::PluginDescription> findKnownDescription() const;
    void loadInstance();
    void addInstanceParameters();
    void useStereoWherePossible();
    void prepareKeepingParameterValues(double sampleRate);
    juce::String describeStored() const;
    void warnUser(const juce::String& message) const;

    void writeStateToTree(juce::UndoManager*);
    void restoreStateFromTree();
    bool isReadableState(const juce::MemoryBlock&) const;
    void followInstanceParameters();

    void processChunk(juce::AudioBuffer<float>&, int startSample, int numSamples);

    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override;
    void instanceStateChanged();
    void handleAsyncUpdate() override;
    void timerCallback() override;

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String loadError;
    juce::Array<Parameter*> instanceParameters; // owned by the base's parameter list

    std::atomic<bool> prepared{false}, stateChangedByInstance{false}, restoringState{false};
    // Set while the stored state could not be read: it stays until the user changes something.
    std::atomic<bool> keepUnreadableState{false};
    bool writingState = false;

    int maxBlockSize = 0;
    juce::AudioBuffer<float> scratch; // audio thread, sized by initialise
    juce::MidiBuffer midi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExternalPlugin)
};

} // namespace engine

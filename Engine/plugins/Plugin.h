#pragma once

#include "Engine/core/EditItemID.h"
#include "Engine/core/EditTimeRange.h"
#include "Engine/plugins/AutomatableParameter.h"
#include "Engine/plugins/PluginWindowState.h"
#include "Engine/selection/Selectable.h"

namespace engine
{

class Edit;
class Track;

/** What a plug-in is made from: its edit, its "PLUGIN" tree, and whether it is new. */
struct PluginCreationInfo
{
    Edit& edit;
    juce::ValueTree state;
    bool isNewPlugin;
};

struct PlaybackInitialisationInfo
{
    double startTime;
    double sampleRate;
    int blockSizeSamples;
};

/** One block of processing. destBuffer may be null. */
struct PluginRenderContext
{
    juce::AudioBuffer<float>* destBuffer;
    int bufferStartSample;
    int bufferNumSamples;
    EditTimeRange editTime;
    bool isPlaying;
    bool isRendering;
};

/** The base of every effect: a view over one "PLUGIN" tree, with its parameters.

    Parameter and state changes happen on the message thread; applyToBuffer runs on the audio
    thread or a render thread and reads only atomics. The plug-in's window is deleted before
    the plug-in is released. Overrides of valueTreePropertyChanged must call this base, which
    keeps "enabled".
*/
class Plugin : public juce::ReferenceCountedObject, public Selectable, public juce::ValueTree::Listener
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<Plugin>;

    explicit Plugin(PluginCreationInfo);
    ~Plugin() override;

    Edit& edit;
    juce::ValueTree state;
    const EditItemID itemID;

    class WindowState;
    std::unique_ptr<WindowState> windowState;

    //==============================================================================
    virtual juce::String getName() = 0;
    virtual juce::String getPluginType() = 0;
    virtual juce::String getShortName(int suggestedLength);
    juce::String getSelectableDescription() override;

    virtual void initialise(const PlaybackInitialisationInfo&) {}
    virtual void deinitialise() {}
    virtual void reset() {}

    /** How graphs prepare and release the plug-ins they play (message thread).

        A live plug-in belongs to the playing graph and to its replacement while one takes over
        from the other, and the audio thread may be running it meanwhile. So a graph joining at the
        rate and block size already in force does not initialise it again, and only the last graph
        to let go deinitialises it.
    */
    void initialiseForGraph(const PlaybackInitialisationInfo&);
    void releaseFromGraph();

    /** A disabled plug-in is never asked; audio passes unchanged. */
    virtual void applyToBuffer(const PluginRenderContext&) {}

    virtual int getNumOutputChannelsGivenInputs(int numInputChannels) { return numInputChannels; }
    virtual bool needsConstantBufferSize() { return false; }

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

    /** Takes the stored values of another state of the same type; by default every property
        but "id" and "type".
    */
    virtual void restorePluginStateFromValueTree(const juce::ValueTree&);

    /** Writes any state held outside the tree into it; built-ins hold none. */
    virtual void flushPluginStateToValueTree() {}

    /** Asks for flushPluginStateToValueTree within a second (Edit::pluginChanged does). */
    virtual void scheduleStateFlush() {}

    //==============================================================================
    bool isEnabled() const { return enabledFlag.load(); }
    void setEnabled(bool);

    void deleteFromParent();

    /** The track whose list holds this plug-in; null for the master volume. */
    Track* getOwnerTrack() const;

    juce::UndoManager* getUndoManager() const;

    const juce::ReferenceCountedArray<AutomatableParameter>& getAutomatableParameters() const { return parameters; }
    int getNumAutomatableParameters() const { return parameters.size(); }
    AutomatableParameter::Ptr getAutomatableParameter(int index) const { return parameters[index]; }
    AutomatableParameter::Ptr getAutomatableParameterByID(const juce::String& paramID) const;

protected:
    AutomatableParameter::Ptr addParam(const juce::String& paramID, const juce::String& name,
                                       juce::NormalisableRange<float>,
                                       std::function<juce::String(float)> valueToText = {},
                                       std::function<float(const juce::String&)> textToValue = {});

    /** Adds a parameter made by the plug-in itself. */
    AutomatableParameter::Ptr addParam(AutomatableParameter::Ptr);

private:
    juce::CachedValue<bool> enabled;
    std::atomic<bool> enabledFlag{true};
    int numGraphsUsing = 0;
    double graphSampleRate = 0.0;
    int graphBlockSize = 0;
    juce::ReferenceCountedArray<AutomatableParameter> parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin)
};

/** The window state of one plug-in. */
class Plugin::WindowState : public PluginWindowState
{
public:
    explicit WindowState(Plugin&);

    Plugin& plugin;
};

} // namespace engine

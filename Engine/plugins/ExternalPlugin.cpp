/*
 * Hosts an instance of a scanned plug-in and keeps it, its parameters and the state tree in
 * agreement. The tree holds the instance's whole state as Base64 text: the constructor restores
 * it, and later changes flow from the instance's reports through an async update and a delay timer
 * back into the tree. Two flags, restoringState and writingState, keep a change in one direction
 * from starting one in the other. Audio passes through a scratch buffer in chunks no larger than
 * the instance was prepared for. When no instance could be loaded, the stored state stays as it is
 * and the audio passes unchanged.
 */
#include "Engine/plugins/ExternalPlugin.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"

namespace engine
{

namespace
{
// The instance is made at these and prepared again at the playback's own.
constexpr double loadingSampleRate = 44100.0;
constexpr int loadingBlockSize = 512;
constexpr int maximumTextLength = 64;
// Channels of the playback buffer that are read and written; any beyond these are left alone.
constexpr int numProcessedChannels = 2;
} // namespace

//==============================================================================
/** One instance parameter: setting it passes the clamped value to the instance. */
class ExternalPlugin::Parameter : public AutomatableParameter
{
public:
    // JUCE parameters are normalised, hence the range 0 to 1. The base class starts at 0, so the
    // instance's real value is fetched at once.
    Parameter(ExternalPlugin& owner, juce::AudioProcessorParameter& parameter, const juce::String& paramID)
        : AutomatableParameter(owner, paramID, parameter.getName(maximumTextLength), {0.0f, 1.0f}), hosted(&parameter)
    {
        followHostedValue();
    }

    /** Takes the instance's value without passing it back. */
    void followHostedValue()
    {
        // Null once the instance is gone; parameters are reference counted and can be held longer
        // than the instance lives.
        if (hosted == nullptr)
            return;

        auto value = hosted->getValue();

        // A value that is not finite is ignored, and the last good one stays.
        if (std::isfinite(value) && setValueIfChanged(valueRange.snapToLegalValue(value)))
            notifyListeners(juce::sendNotificationSync);
    }

    /** The instance is going. */
    void detachFromHosted() { hosted = nullptr; }

    juce::String valueToString(float value) const override
    {
        // Without an instance the base class's plain number stands in for the plug-in's own text.
        return hosted != nullptr ? hosted->getText(value, maximumTextLength) : AutomatableParameter::valueToString(value);
    }

    float stringToValue(const juce::String& text) const override
    {
        return hosted != nullptr ? hosted->getValueForText(text) : AutomatableParameter::stringToValue(text);
    }

private:
    // Reached only from setParameter, and only for a changed value. The instance reports the
    // change to its listeners in turn, which is how a parameter move gets its state saved.
    void currentValueSet(float value) override
    {
        if (hosted != nullptr)
            hosted->setValueNotifyingHost(value);
    }

    // Belongs to the instance, not to this object.
    juce::AudioProcessorParameter* hosted;
};

//==============================================================================
ExternalPlugin::ExternalPlugin(PluginCreationInfo info) : Plugin(info)
{
    loadInstance();

    if (instance == nullptr)
    {
        warnUser("The plug-in " + describeStored() + " could not be loaded: " + loadError
                 + ". The track plays on without it, and its stored settings are kept.");
        // The other methods check for a missing instance, so the object stays usable as a holder
        // of the stored settings.
        return;
    }

    addInstanceParameters();

    // A new plug-in stores its initial state without an undo step, since there is nothing before
    // it to return to.
    if (info.isNewPlugin)
        writeStateToTree(nullptr);
    else
        restoreStateFromTree();

    // Registered last, so that reports made while loading and restoring do not count as changes to
    // save.
    instance->addListener(this);
}

ExternalPlugin::~ExternalPlugin()
{
    notifyListenersOfDeletion();
    // The window's editor belongs to the instance, so it goes first.
    windowState->deleteWindow();
    cancelPendingUpdate();
    stopTimer();

    if (instance == nullptr)
        return;

    instance->removeListener(this);
    // Changes still waiting for the timer stopped above would otherwise be lost.
    writeStateToTree(nullptr);

    // The parameters may outlive this object, so their pointers are cleared before the instance
    // goes.
    for (auto* parameter : instanceParameters)
        parameter->detachFromHosted();

    if (prepared)
        instance->releaseResources();

    instance.reset();
}

// Writes what findKnownDescription looks for later: the identifier first, then file and uid as a
// second way. Name and file also serve the warnings.
void ExternalPlugin::writeDescription(juce::ValueTree& pluginState, const juce::PluginDescription& description)
{
    pluginState.setProperty(IDs::name, description.name, nullptr);
    pluginState.setProperty(IDs::manufacturer, description.manufacturerName, nullptr);
    pluginState.setProperty(IDs::format, description.pluginFormatName, nullptr);
    pluginState.setProperty(IDs::file, description.fileOrIdentifier, nullptr);
    pluginState.setProperty(IDs::uid, description.uniqueId, nullptr);
    pluginState.setProperty(IDs::identifier, description.createIdentifierString(), nullptr);
}

juce::String ExternalPlugin::getName()
{
    if (instance != nullptr)
        return instance->getName();

    // Lets a plug-in that did not load keep showing under its stored name.
    auto storedName = state[IDs::name].toString();
    return storedName.isNotEmpty() ? storedName : juce::String("Plug-in");
}

//==============================================================================
std::unique_ptr<juce::PluginDescription> ExternalPlugin::findKnownDescription() const
{
    auto& knownPlugins = edit.engine.getPluginManager().knownPluginList;

    if (auto known = knownPlugins.getTypeForIdentifierString(state[IDs::identifier].toString()))
        return known;

    // Documents without an identifier still name the file and the plug-in's id.
    const auto file = state[IDs::file].toString();
    const auto uid = (int) state[IDs::uid];

    // File and id must both match, because one file can contain several plug-ins. An empty file
    // name matches nothing.
    for (const auto& type : knownPlugins.getTypes())
        if (file.isNotEmpty() && type.fileOrIdentifier == file && type.uniqueId == uid)
            return std::make_unique<juce::PluginDescription>(type);

    return {};
}

// Answers through two members: `instance` on success, otherwise `loadError`, which the constructor
// puts into its warning.
void ExternalPlugin::loadInstance()
{
    auto description = findKnownDescription();

    if (description == nullptr)
    {
        loadError = "it is not among the scanned plug-ins";
        return;
    }

    juce::String error;
    instance = edit.engine.getPluginManager().pluginFormatManager.createPluginInstance(*description, loadingSampleRate,
                                                                                       loadingBlockSize, error);
    if (instance == nullptr)
        loadError = error.isNotEmpty() ? error : juce::String("its file does not load");
}

void ExternalPlugin::addInstanceParameters()
{
    const auto& parameters = instance->getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameters[i]);
        // A parameter without an ID of its own is named by its index, the third one "2", so that
        // name holds only while the plug-in keeps its parameter order.
        auto paramID = hosted != nullptr ? hosted->getParameterID() : juce::String(i);
        auto* parameter = new Parameter(*this, *parameters[i], paramID);
        addParam(parameter);
        instanceParameters.add(parameter);
    }
}

juce::String ExternalPlugin::describeStored() const
{
    return "\"" + state[IDs::name].toString() + "\" (" + state[IDs::file].toString() + ")";
}

void ExternalPlugin::warnUser(const juce::String& message) const
{
    juce::Logger::writeToLog(message);
    edit.engine.getUIBehaviour().showWarningMessage(message);
}

//==============================================================================
void ExternalPlugin::useStereoWherePossible()
{
    // Only the first bus in each direction is asked. A plug-in without one, such as an instrument
    // with no audio input, gives null and is skipped.
    for (bool isInput : {true, false})
        if (auto* bus = instance->getBus(isInput, 0))
            bus->setCurrentLayout(juce::AudioChannelSet::stereo()); // refused by a plug-in that cannot
}

void ExternalPlugin::initialise(const PlaybackInitialisationInfo& info)
{
    if (instance == nullptr)
        return;

    // Clearing the flag before the release makes applyToBuffer leave the instance alone while it
    // is set up anew. The bus layout below may change only in this unprepared state.
    if (prepared.exchange(false))
        instance->releaseResources();

    // applyToBuffer advances by this size, so 0 would keep its loop from ever ending.
    maxBlockSize = juce::jmax(1, info.blockSizeSamples);
    useStereoWherePossible();
    instance->setRateAndBufferSizeDetails(info.sampleRate, maxBlockSize);
    prepareKeepingParameterValues(info.sampleRate);

    // processBlock works in place, so the scratch buffer needs as many channels as the larger
    // side: 1 input and 6 outputs need 6. Sizing it here spares the audio thread the allocation.
    auto numChannels = juce::jmax(numProcessedChannels, instance->getTotalNumInputChannels(),
                                  instance->getTotalNumOutputChannels());
    scratch.setSize(numChannels, maxBlockSize);
    midi.ensureSize(256);
    // Set last, since applyToBuffer starts processing as soon as it sees this.
    prepared = true;
}

void ExternalPlugin::prepareKeepingParameterValues(double sampleRate)
{
    // JUCE's LV2 host rebuilds the plug-in on prepare from its ports, which take a parameter's
    // value only with the next processed block: a value set since then would be lost. Values
    // that preparing changed are set again; they reach the new ports with the first block.
    const auto& parameters = instance->getParameters();
    std::vector<float> valuesBefore;
    valuesBefore.reserve((size_t) parameters.size());

    // Must be read before prepareToPlay, which may already change them.
    for (auto* parameter : parameters)
        valuesBefore.push_back(parameter->getValue());

    // What the instance reports meanwhile is no change of the user's.
    restoringState = true;
    instance->prepareToPlay(sampleRate, maxBlockSize);

    // The index is checked against both lists, in case preparing changed the number of parameters.
    // Values that survived are not set again, which spares needless reports.
    for (int i = 0; i < parameters.size() && i < (int) valuesBefore.size(); ++i)
        if (parameters[i]->getValue() != valuesBefore[(size_t) i])
            parameters[i]->setValueNotifyingHost(valuesBefore[(size_t) i]);

    restoringState = false;
}

void ExternalPlugin::deinitialise()
{
    // The exchange pairs each release with one prepare, so a repeated call does nothing.
    if (instance != nullptr && prepared.exchange(false))
        instance->releaseResources();
}

void ExternalPlugin::reset()
{
    if (instance != nullptr && prepared)
        instance->reset();
}

void ExternalPlugin::applyToBuffer(const PluginRenderContext& context)
{
    // Returning early leaves the buffer as it came, so a disabled or unprepared plug-in lets the
    // sound through unchanged.
    if (context.destBuffer == nullptr || !isEnabled() || !prepared)
        return;

    // A block may be longer than the one prepared for: 1200 samples at a maximum of 512 are
    // processed as 512, 512 and 176.
    for (int done = 0; done < context.bufferNumSamples; done += maxBlockSize)
        processChunk(*context.destBuffer, context.bufferStartSample + done,
                     juce::jmin(maxBlockSize, context.bufferNumSamples - done));
}

void ExternalPlugin::processChunk(juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    const auto numInputs = instance->getTotalNumInputChannels();
    const auto numOutputs = instance->getTotalNumOutputChannels();
    const auto numBufferChannels = juce::jmin(buffer.getNumChannels(), numProcessedChannels);

    // Every scratch channel is filled or cleared, because those without a matching input still
    // hold the previous chunk's output.
    for (int channel = 0; channel < scratch.getNumChannels(); ++channel)
    {
        if (channel < numInputs && channel < numBufferChannels)
            scratch.copyFrom(channel, 0, buffer, channel, startSample, numSamples);
        else
            scratch.clear(channel, 0, numSamples);
    }

    // A view onto the scratch memory with this chunk's length, so the plug-in does not process the
    // unused rest.
    juce::AudioBuffer<float> chunk(scratch.getArrayOfWritePointers(), scratch.getNumChannels(), numSamples);
    // The plug-in receives no MIDI, and events it writes itself are dropped with the next chunk.
    midi.clear();
    instance->processBlock(chunk, midi);

    // An analyser without outputs leaves the sound as it was. Going on would also make the source
    // channel below -1.
    if (numOutputs == 0)
        return;

    // The last output serves the channels that have none of their own, so a mono plug-in's output
    // 0 is copied to both left and right.
    for (int channel = 0; channel < numBufferChannels; ++channel)
        buffer.copyFrom(channel, startSample, scratch, juce::jmin(channel, numOutputs - 1), 0, numSamples);
}

//==============================================================================
void ExternalPlugin::writeStateToTree(juce::UndoManager* undoManager)
{
    // While keepUnreadableState is set, stored settings that could not be read are not overwritten
    // with the plug-in's defaults.
    if (instance == nullptr || keepUnreadableState)
        return;

    // Timer and flag are reset before the state is read, so a change reported during the reading
    // raises the flag again and gets its own flush.
    stopTimer();
    stateChangedByInstance = false;

    juce::MemoryBlock block;
    instance->getStateInformation(block);
    auto encoded = juce::Base64::toBase64(block.getData(), block.getSize());

    // An unchanged state is not written.
    if (encoded == state[IDs::state].toString())
        return;

    // The write is reported back at once; without the flag, valueTreePropertyChanged would load
    // the instance with the state it has just given.
    const juce::ScopedValueSetter<bool> writing(writingState, true);
    state.setProperty(IDs::state, encoded, undoManager);
}

void ExternalPlugin::flushPluginStateToValueTree()
{
    // A tree that has left the edit is only kept for an undo: that write is no step of its own.
    writeStateToTree(state.getParent().isValid() ? edit.getUndoManagerIfRecording() : nullptr);
}

void ExternalPlugin::scheduleStateFlush()
{
    // A running timer is not restarted, so a knob moved without pause is still saved after one
    // delay instead of being put off until it rests.
    if (instance != nullptr && !isTimerRunning())
        startTimer(stateFlushDelayMs);
}

bool ExternalPlugin::isReadableState(const juce::MemoryBlock& block) const
{
    // JUCE's VST3 host silently ignores a state that is not its own binary XML; check first so
    // the user hears of it. The LV2 host's state is the plug-in's own text, which only it reads.
    if (instance->getPluginDescription().pluginFormatName != juce::VST3PluginFormat::getFormatName())
        return block.getSize() > 0;

    return juce::AudioProcessor::getXmlFromBinary(block.getData(), (int) block.getSize()) != nullptr;
}

void ExternalPlugin::restoreStateFromTree()
{
    auto encoded = state[IDs::state].toString();

    // Nothing was stored, so the instance keeps the values it has.
    if (encoded.isEmpty())
        return;

    juce::MemoryOutputStream decoded;

    if (!juce::Base64::convertFromBase64(decoded, encoded) || !isReadableState(decoded.getMemoryBlock()))
    {
        warnUser("The stored settings of the plug-in " + describeStored()
                 + " could not be read, so it starts with its own defaults.");
        // Blocks writeStateToTree until the instance reports a change of its own; from then on the
        // new state replaces the unreadable one.
        keepUnreadableState = true;
        return;
    }

    // The instance may report each value it restores. The flag keeps those reports from being
    // saved as new changes.
    restoringState = true;
    instance->setStateInformation(decoded.getData(), (int) decoded.getDataSize());
    restoringState = false;

    // A plug-in need not report the values it restores, so the parameters fetch them.
    followInstanceParameters();
}

void ExternalPlugin::followInstanceParameters()
{
    for (auto* parameter : instanceParameters)
        parameter->followHostedValue();
}

void ExternalPlugin::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    Plugin::valueTreePropertyChanged(tree, property);

    // What remains after this check is a state written from elsewhere, such as by undo or redo.
    if (tree != state || property != IDs::state || writingState || instance == nullptr)
        return;

    restoreStateFromTree();

    // An open editor may not pick up the restored state by itself, so its content is built again.
    if (windowState->isWindowShowing())
        edit.engine.getUIBehaviour().recreatePluginWindowContentAsync(*this);
}

//==============================================================================
void ExternalPlugin::audioProcessorParameterChanged(juce::AudioProcessor*, int, float)
{
    // Which parameter changed does not matter here, as handleAsyncUpdate reads them all again.
    instanceStateChanged();
}

void ExternalPlugin::audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&)
{
    instanceStateChanged();
}

void ExternalPlugin::instanceStateChanged()
{
    // Any thread: the plug-in may report from its own.
    if (!restoringState)
    {
        // Both flags are set before the update is triggered, so that the handler sees them.
        stateChangedByInstance = true;
        keepUnreadableState = false;
    }

    // Triggered during a restore too, so that the parameters follow the instance even though
    // nothing is to be saved.
    triggerAsyncUpdate();
}

// Runs on the message thread. Many reports in quick succession are merged into one call.
void ExternalPlugin::handleAsyncUpdate()
{
    followInstanceParameters();

    if (stateChangedByInstance)
        scheduleStateFlush();
}

void ExternalPlugin::timerCallback()
{
    // The timer repeats by nature but serves as a single delay, because writeStateToTree stops it
    // before saving.
    flushPluginStateToValueTree();
}

} // namespace engine

#include "Engine/plugins/Plugin.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/model/StoredValues.h"
#include "Engine/model/Track.h"

namespace engine
{

Plugin::Plugin(PluginCreationInfo info) : edit(info.edit), state(info.state), itemID(info.edit.readOrRepairID(state))
{
    windowState = std::make_unique<WindowState>(*this);
    enabledFlag = StoredValues::readFlag(state[IDs::enabled], true);
    state.addListener(this);
}

Plugin::~Plugin()
{
    notifyListenersOfDeletion();
    state.removeListener(this);
    windowState.reset();
}

juce::String Plugin::getShortName(int)
{
    return getName();
}

juce::String Plugin::getSelectableDescription()
{
    return getName() + " Plugin";
}

void Plugin::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == state && property == IDs::enabled)
        enabledFlag = StoredValues::readFlag(state[IDs::enabled], true);
}

void Plugin::restorePluginStateFromValueTree(const juce::ValueTree& source)
{
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        auto name = source.getPropertyName(i);

        if (name != IDs::id && name != IDs::type)
            state.setProperty(name, source[name], edit.getUndoManagerIfRecording());
    }
}

void Plugin::initialiseForGraph(const PlaybackInitialisationInfo& info)
{
    const bool sameFormat = numGraphsUsing > 0 && info.sampleRate == graphSampleRate
                            && info.blockSizeSamples <= graphBlockSize;

    if (!sameFormat)
    {
        initialise(info);
        graphSampleRate = info.sampleRate;
        graphBlockSize = info.blockSizeSamples;
    }

    ++numGraphsUsing;
}

void Plugin::releaseFromGraph()
{
    jassert(numGraphsUsing > 0);

    if (--numGraphsUsing == 0)
    {
        deinitialise();
        graphSampleRate = 0.0;
        graphBlockSize = 0;
    }
}

void Plugin::setEnabled(bool shouldBeEnabled)
{
    state.setProperty(IDs::enabled, shouldBeEnabled, edit.getUndoManagerIfRecording());
}

void Plugin::deleteFromParent()
{
    auto parent = state.getParent();

    if (parent.isValid())
    {
        Ptr keepAlive(this);
        parent.removeChild(state, edit.getUndoManagerIfRecording());
    }
}

Track* Plugin::getOwnerTrack() const
{
    return edit.findTrackForState(state.getParent());
}

juce::UndoManager* Plugin::getUndoManager() const
{
    return &edit.getUndoManager();
}

AutomatableParameter::Ptr Plugin::getAutomatableParameterByID(const juce::String& paramID) const
{
    for (auto* p : parameters)
        if (p->paramID == paramID)
            return p;

    return {};
}

AutomatableParameter::Ptr Plugin::addParam(const juce::String& paramID, const juce::String& name,
                                           juce::NormalisableRange<float> range,
                                           std::function<juce::String(float)> valueToText,
                                           std::function<float(const juce::String&)> textToValue)
{
    return addParam(new AutomatableParameter(*this, paramID, name, range, std::move(valueToText), std::move(textToValue)));
}

AutomatableParameter::Ptr Plugin::addParam(AutomatableParameter::Ptr parameter)
{
    jassert(parameter != nullptr && &parameter->plugin == this);
    parameters.add(parameter);
    return parameter;
}

Plugin::WindowState::WindowState(Plugin& p) : PluginWindowState(p.edit.engine), plugin(p) {}

} // namespace engine

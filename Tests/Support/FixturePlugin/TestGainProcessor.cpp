#include "TestGainProcessor.h"

#include <cmath>

namespace halden::test
{

namespace
{
const juce::Identifier stateType{"HaldenTestGain"};
const juce::Identifier gainProperty{"gainDb"};
const juce::Identifier bypassProperty{"bypass"};
} // namespace

TestGainProcessor::TestGainProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
    addParameter(gainDb = new juce::AudioParameterFloat(juce::ParameterID{"gain", 1}, "Gain",
                                                        juce::NormalisableRange<float>(minimumGainDb, maximumGainDb),
                                                        0.0f, juce::AudioParameterFloatAttributes().withLabel("dB")));
    addParameter(bypass = new juce::AudioParameterBool(juce::ParameterID{"bypass", 1}, "Bypass", false));
}

void TestGainProcessor::prepareToPlay(double, int) { appliedGainDb = 0.0f; }

bool TestGainProcessor::isBusesLayoutSupported(const BusesLayout& layout) const
{
    return layout.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layout.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void TestGainProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (bypass->get())
        return;

    // A host may push a value no range can clamp (NaN); the last usable one stays in force.
    const float requestedDb = gainDb->get();
    if (std::isfinite(requestedDb))
        appliedGainDb = requestedDb;

    buffer.applyGain(juce::Decibels::decibelsToGain(appliedGainDb, minimumGainDb - 1.0f));
}

juce::AudioProcessorEditor* TestGainProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor(*this);
}

void TestGainProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    juce::ValueTree state{stateType, {{gainProperty, gainDb->get()}, {bypassProperty, bypass->get()}}};
    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, destination);
}

void TestGainProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    auto xml = getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr)
        return;

    auto state = juce::ValueTree::fromXml(*xml);
    if (!state.hasType(stateType))
        return;

    const auto storedGain = static_cast<float>(state.getProperty(gainProperty, gainDb->get()));
    if (std::isfinite(storedGain))
        gainDb->setValueNotifyingHost(gainDb->convertTo0to1(storedGain));

    bypass->setValueNotifyingHost(static_cast<bool>(state.getProperty(bypassProperty, false)) ? 1.0f : 0.0f);
}

} // namespace halden::test

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new halden::test::TestGainProcessor();
}

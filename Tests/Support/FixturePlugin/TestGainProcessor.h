#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halden::test
{

/** The hosting tests' VST3 plug-in: a stereo gain with a bypass switch.

    Its gain is applied exactly, with no smoothing, so a test can predict every output sample.
    The bypass switch is offered as the plug-in's bypass parameter, so a host sees two
    parameters and no extra one added by the VST3 wrapper. Its state holds both values.
*/
class TestGainProcessor : public juce::AudioProcessor
{
public:
    TestGainProcessor();

    static constexpr float minimumGainDb = -60.0f;
    static constexpr float maximumGainDb = 12.0f;

    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported(const BusesLayout&) const override;
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}

    void getStateInformation(juce::MemoryBlock&) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    juce::AudioProcessorParameter* getBypassParameter() const override { return bypass; }

private:
    juce::AudioParameterFloat* gainDb;
    juce::AudioParameterBool* bypass;
    float appliedGainDb = 0.0f; // audio thread only

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TestGainProcessor)
};

} // namespace halden::test

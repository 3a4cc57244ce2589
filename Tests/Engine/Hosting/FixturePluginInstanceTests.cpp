/*
 * Loads the VST3 gain fixture through JUCE's format manager and checks it from the host's side:
 * its parameters, audio, saved state, handling of odd values, and editor. Each test gets a new,
 * prepared instance from SetUp(). Tests set a normalised parameter value, then call
 * processConstant(), whose block carries the change to the plug-in's processor and measures the
 * resulting gain. Where the plug-in's own view of a value matters, they read its state and load it
 * back.
 */
#include "Engine/Hosting/HostingFixtures.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace halden::test;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
// The fixture's gain range; its header needs the plug-in build's macros, so it is not included.
constexpr float minimumGainDb = -60.0f;
constexpr float maximumGainDb = 12.0f;

// Linear in decibels: -60 dB gives 0, 0 dB gives 60 / 72 = 0.833, and 12 dB gives 1. Nothing is
// clamped, so arguments should lie within the range.
float normalisedGain(float decibels) { return (decibels - minimumGainDb) / (maximumGainDb - minimumGainDb); }

/** The fixture loaded the way the engine's external plug-ins are: from its scanned description,
    through the format manager, on the message thread. */
class FixturePluginInstance : public testing::Test
{
protected:
    void SetUp() override
    {
        // The manager takes ownership of the format. It must be added before createInstance(),
        // which asks for format 0.
        pluginFormatManager.addFormat(new juce::VST3PluginFormat());
        instance = createInstance();
        ASSERT_NE(instance, nullptr) << error;
        instance->prepareToPlay(sampleRate, blockSize);
    }

    void TearDown() override
    {
        // TearDown() also runs when SetUp() failed its assertion, and then there is no instance.
        if (instance != nullptr)
            instance->releaseResources();
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::OwnedArray<juce::PluginDescription> found;
        pluginFormatManager.getFormat(0)->findAllTypesForFile(found, getGainFixtureBundle().getFullPathName());
        // The bundle must hold exactly one plug-in. This path leaves the error text untouched;
        // createPluginInstance() is what fills it in.
        if (found.size() != 1)
            return nullptr;
        return pluginFormatManager.createPluginInstance(*found[0], sampleRate, blockSize, error);
    }

    juce::AudioProcessorParameter& parameterNamed(const juce::String& name) const
    {
        for (auto* parameter : instance->getParameters())
            if (parameter->getName(64) == name)
                return *parameter;

        // Marks the test as failed but lets it go on. A reference has to be returned, so the first
        // parameter stands in.
        ADD_FAILURE() << "no parameter " << name;
        return *instance->getParameters().getFirst();
    }

    juce::AudioProcessorParameter& gain() const { return parameterNamed("Gain"); }
    juce::AudioProcessorParameter& bypass() const { return parameterNamed("Bypass"); }

    /** Processes one block of a constant level and answers the level of every output sample,
        or NaN when the samples differ. */
    float processConstant(float level)
    {
        juce::AudioBuffer<float> buffer(2, blockSize);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(channel), level, blockSize);

        juce::MidiBuffer midi;
        instance->processBlock(buffer, midi);

        // The first sample is the yardstick for both channels. A gain still ramping within the
        // block makes the samples differ and yields NaN, which fails each EXPECT_NEAR, so changes
        // must apply to the whole block.
        const float first = buffer.getSample(0, 0);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                if (std::abs(buffer.getSample(channel, i) - first) > 1.0e-6f)
                    return std::numeric_limits<float>::quiet_NaN();
        return first;
    }

    juce::AudioPluginFormatManager pluginFormatManager;
    juce::String error;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

TEST_F(FixturePluginInstance, OffersItsTwoParametersAndStereo)
{
    EXPECT_EQ(instance->getName(), "Halden Test Gain");
    EXPECT_EQ(instance->getParameters().size(), 2);
    // The host must recognise this very parameter object as the plug-in's bypass, not merely one
    // of the same name.
    EXPECT_EQ(instance->getBypassParameter(), &bypass());
    EXPECT_EQ(instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ(instance->getTotalNumOutputChannels(), 2);
    EXPECT_NEAR(gain().getValue(), normalisedGain(0.0f), 1.0e-6f);
    EXPECT_EQ(bypass().getValue(), 0.0f);
}

TEST_F(FixturePluginInstance, ProcessesAtTheGainSet)
{
    EXPECT_NEAR(processConstant(0.5f), 0.5f, 1.0e-6f);

    struct Case
    {
        float decibels;
        float expectedFactor;
    };
    // The factors are 10^(dB / 20), so -20 dB turns 0.5 into 0.05. The bottom of the range, -60
    // dB, still lets 0.001 through and is not silence.
    for (auto c : {Case{-6.0f, 0.501187f}, Case{-20.0f, 0.1f}, Case{6.0f, 1.995262f}, Case{-60.0f, 0.001f}})
    {
        gain().setValueNotifyingHost(normalisedGain(c.decibels));
        EXPECT_NEAR(processConstant(0.5f), 0.5f * c.expectedFactor, 1.0e-4f) << c.decibels << " dB";
    }

    bypass().setValueNotifyingHost(1.0f);
    // The gain is still at -60 dB from the last case, so 0.5 coming back instead of 0.0005 shows
    // that bypass wins.
    EXPECT_NEAR(processConstant(0.5f), 0.5f, 1.0e-6f);
}

TEST_F(FixturePluginInstance, StateRestoresBothParametersInAFreshInstance)
{
    gain().setValueNotifyingHost(normalisedGain(-12.0f));
    bypass().setValueNotifyingHost(1.0f);
    // The output is ignored; the block is there to bring both changes to the processor before its
    // state is read.
    processConstant(0.5f);

    juce::MemoryBlock state;
    instance->getStateInformation(state);
    ASSERT_GT(state.getSize(), 0u);

    instance->releaseResources();
    instance = createInstance();
    ASSERT_NE(instance, nullptr) << error;
    instance->prepareToPlay(sampleRate, blockSize);
    // The new instance starts at the default of 0 dB, so the values found after the restore must
    // come from the saved state.
    EXPECT_NEAR(gain().getValue(), normalisedGain(0.0f), 1.0e-6f);

    instance->setStateInformation(state.getData(), (int) state.getSize());
    EXPECT_NEAR(gain().getValue(), normalisedGain(-12.0f), 1.0e-5f);
    EXPECT_EQ(bypass().getValue(), 1.0f);
    EXPECT_EQ(gain().getCurrentValueAsText(), gain().getText(normalisedGain(-12.0f), 64));

    // Bypass would hide the gain. Turning it off shows that the restored -12 dB, a factor of
    // 0.251189, reaches the audio and not just the parameter.
    bypass().setValueNotifyingHost(0.0f);
    EXPECT_NEAR(processConstant(1.0f), 0.251189f, 1.0e-4f);
}

TEST_F(FixturePluginInstance, ValuesOutsideTheRangeAreClamped)
{
    struct Case
    {
        float normalised;
        float expectedNormalised;
        float expectedFactor;
    };
    const Case cases[] = {
        {1.5f, 1.0f, 3.981072f}, // +12 dB
        {-0.5f, 0.0f, 0.001f},   // -60 dB
        {std::numeric_limits<float>::infinity(), 1.0f, 3.981072f},
    };
    for (auto& c : cases)
    {
        gain().setValueNotifyingHost(c.normalised);
        // An input of 0.25 keeps even the +12 dB case below full scale: 0.25 * 3.981072 = 0.995.
        EXPECT_NEAR(processConstant(0.25f), 0.25f * c.expectedFactor, 1.0e-4f) << c.normalised;

        // JUCE's host keeps the value it was given; what the plug-in took shows in its state.
        juce::MemoryBlock state;
        instance->getStateInformation(state);
        // Loading the plug-in's state back into the same instance replaces the host's value, such
        // as 1.5, with the clamped one.
        instance->setStateInformation(state.getData(), (int) state.getSize());
        EXPECT_NEAR(gain().getValue(), c.expectedNormalised, 1.0e-6f) << c.normalised;
    }
}

TEST_F(FixturePluginInstance, NotANumberLeavesTheLastGainInForce)
{
    gain().setValueNotifyingHost(normalisedGain(-6.0f));
    EXPECT_NEAR(processConstant(0.25f), 0.25f * 0.501187f, 1.0e-4f);

    // NaN compares false with both limits, so clamping by comparison can let it through. The
    // plug-in has to ignore it and keep -6 dB, which gives 0.125 for an input of 0.25.
    gain().setValueNotifyingHost(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(processConstant(0.25f), 0.25f * 0.501187f, 1.0e-4f);

    // A valid value afterwards must work again, so the NaN has not stuck anywhere.
    gain().setValueNotifyingHost(normalisedGain(-20.0f));
    EXPECT_NEAR(processConstant(0.25f), 0.025f, 1.0e-4f);
}

TEST_F(FixturePluginInstance, EditorOpensOnScreenAndClosesCleanly)
{
    ASSERT_TRUE(instance->hasEditor());
    // The caller owns the editor returned here. It has to be deleted before the instance that made
    // it.
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(instance->getActiveEditor(), editor.get());

    editor->addToDesktop(0);
    editor->setVisible(true);
    // The size arrives through messages, so the loop must run until it does.
    EXPECT_TRUE(runMessageLoopUntil([&] { return editor->getWidth() >= 400 && editor->getHeight() >= 2 * 40; }));

    EXPECT_NE(editor->getPeer(), nullptr);
    // The plug-in's view told the host its size: the generic editor's rows of 400 x 40, one per parameter.
    EXPECT_GE(editor->getWidth(), 400);
    EXPECT_GE(editor->getHeight(), 2 * 40);

    // A parameter change while the editor shows reaches the plug-in's view without trouble.
    gain().setValueNotifyingHost(normalisedGain(3.0f));
    runMessageLoopFor(100);

    // Deleting the editor makes the instance forget it; the loop then handles messages still
    // waiting from the closed view.
    editor.reset();
    runMessageLoopFor(100);
    EXPECT_EQ(instance->getActiveEditor(), nullptr);
}

} // namespace

/*
 * Sets up an engine with a one-track edit and gives tests the means to add effects, work their
 * sliders with mouse and keyboard, and measure their sound. The slider helpers act through a
 * UiHarness, so a change takes the same route as a user's. render and differenceRms turn the
 * effect of such a change into a number: each render feeds the same noise to a freshly reset
 * plug-in.
 */
#include "UI/Effects/Editor/EffectEditorFixture.h"
#include "Edit/NoiseGatePlugin.h"
#include "Support/EffectTestSignals.h"

namespace halden::test
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
} // namespace

// makeUI() sets ui while testEngine is being built. This works because ui is declared before
// testEngine: its null default is applied first and cannot wipe the pointer afterwards.
EffectEditorTest::EffectEditorTest()
    : testEngine(makeUI(), "HaldenEffectEditorTest"), project(TestEngine::makeProjectTree(testEngine.get()))
{
    testEngine.get().getPluginManager().createBuiltInType<NoiseGatePlugin>();
    edit = testEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT), juce::File());
    edit->ensureNumberOfAudioTracks(1);
}

EffectEditorTest::~EffectEditorTest()
{
    // Lets go of the edit while the engine it was made from still exists.
    edit.reset();
}

std::unique_ptr<engine::UIBehaviour> EffectEditorTest::makeUI()
{
    auto made = std::make_unique<WarningRecordingUI>();
    // ui only observes; ownership leaves with the returned pointer.
    ui = made.get();
    return made;
}

engine::AudioTrack& EffectEditorTest::track() const
{
    return *engine::getAudioTracks(*edit)[0];
}

engine::Plugin::Ptr EffectEditorTest::addEffect(const juce::String& type, const juce::PluginDescription& description)
{
    auto plugin = edit->getPluginCache().createNewPlugin(type, description);
    // An effect that could not be created comes back as null and leaves the track untouched, so
    // callers check the result.
    if (plugin != nullptr)
        track().pluginList.insertPlugin(plugin->state, 0);
    return plugin;
}

float EffectEditorTest::stored(const engine::Plugin& plugin, const char* property) const
{
    // A property that was never set reads as 0, so a zero does not prove that anything was stored.
    return (float) plugin.state[juce::Identifier(property)];
}

juce::Label& EffectEditorTest::textBoxOf(juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return *label;
    throw std::runtime_error("slider without a text box");
}

void EffectEditorTest::dragToFarEnd(UiHarness& harness, juce::Slider& slider, bool toMaximum)
{
    const auto y = slider.getHeight() / 2;
    const auto from = (int) slider.getPositionOfValue(slider.getValue());
    // Both targets lie one pixel inside the track. With from at 30, low at 11 and high at 109, the
    // distances are 19 and 79, so the drag goes to 109; equal distances go to low.
    const auto low = (int) slider.getPositionOfValue(slider.getMinimum()) + 1;
    const auto high = (int) slider.getPositionOfValue(slider.getMaximum()) - 1;
    const auto toHigh = toMaximum || std::abs(high - from) > std::abs(from - low);
    harness.drag(slider, {from, y}, {toHigh ? high : low, y}, 20);
}

void EffectEditorTest::typeInto(UiHarness& harness, juce::Slider& slider, const juce::String& text)
{
    auto& box = textBoxOf(slider);
    harness.click(box);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return box.getCurrentTextEditor() != nullptr; }));
    box.getCurrentTextEditor()->selectAll();
    harness.typeText(text);
    harness.pressKey(juce::KeyPress(juce::KeyPress::returnKey));
}

juce::AudioBuffer<float> EffectEditorTest::render(engine::Plugin& plugin)
{
    auto signal = makeNoise((int) sampleRate, 2, 0.5f, 11);
    plugin.initialise({0.0, sampleRate, blockSize});
    plugin.reset();
    // The last block is shorter: 48000 samples make 93 blocks of 512 and one of 384.
    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        plugin.applyToBuffer(
            {&signal, start, juce::jmin(blockSize, signal.getNumSamples() - start), {0.0, 0.0}, true, true});
    return signal;
}

double EffectEditorTest::differenceRms(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // The size is taken from a, so b needs at least as many channels and samples.
    double sum = 0.0;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            sum += juce::square((double) a.getSample(channel, i) - b.getSample(channel, i));
    return std::sqrt(sum / (a.getNumChannels() * a.getNumSamples()));
}

} // namespace halden::test

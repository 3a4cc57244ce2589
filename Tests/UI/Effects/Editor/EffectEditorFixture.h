#pragma once

#include "Core/ExtendedUIBehaviour.h"
#include "Support/DefaultLookAndFeel.h"
#include "Support/TestEngine.h"
#include "Support/UiHarness.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** The application's UI behaviour, keeping the warnings it is asked to show. */
struct WarningRecordingUI : Orvantis::ExtendedUIBehaviour
{
    void showWarningMessage(const juce::String& message) override { warnings.add(message); }

    juce::StringArray warnings;
};

/** An engine with the application's noise gate and plug-in windows, and one track for effects. */
class EffectEditorTest : public ::testing::Test
{
protected:
    EffectEditorTest();
    ~EffectEditorTest() override;

    engine::AudioTrack& track() const;

    /** A new effect of the type (the description for an external one) at the front of the track. */
    engine::Plugin::Ptr addEffect(const juce::String& type, const juce::PluginDescription& = {});

    float stored(const engine::Plugin&, const char* property) const;

    /** A slider's text box, which edits on a click. */
    static juce::Label& textBoxOf(juce::Slider&);

    /** Drags the knob with the mouse from where it is to the farther end of its track (or the top). */
    static void dragToFarEnd(UiHarness&, juce::Slider&, bool toMaximum = false);

    /** Clicks the slider's text box, replaces its text and presses return. */
    static void typeInto(UiHarness&, juce::Slider&, const juce::String& text);

    /** The plug-in's output for a fixed stereo noise, from a fresh start. */
    static juce::AudioBuffer<float> render(engine::Plugin&);

    static double differenceRms(const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>&);

    WarningRecordingUI* ui = nullptr;
    DefaultLookAndFeel lookAndFeel;
    TestEngine testEngine;
    juce::ValueTree project;
    std::shared_ptr<engine::Edit> edit;

private:
    std::unique_ptr<engine::UIBehaviour> makeUI();
};

} // namespace halden::test

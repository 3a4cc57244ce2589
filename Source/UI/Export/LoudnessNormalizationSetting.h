#pragma once

#include "UI/Export/AnimatedToggleButton.h"
#include "UI/Export/IInnerComponentBase.h"

namespace Orvantis
{

/** Loudness normalisation on or off and its target, -25.0 to -12.0 LUFS in steps of 0.1.

    One of these sits in each stereo-mix format pane; all three listen to the option, so each
    shows what any of them changed. The slider's value v stands for v / 10 - 25 LUFS.
*/
class LoudnessNormalizationSetting : public IInnerComponentBase, public ExportOptionUpdateService::Listener
{
public:
    explicit LoudnessNormalizationSetting(ExportOptionUpdateService* service,
                                          const Clock& clock = Clock::getSystemClock());
    ~LoudnessNormalizationSetting() override;

    void resized() override;
    void onOptionUpdated(ExportOptionUpdateService*) override { updateParameters(); }

    /** Shows the option without notifying. */
    void updateParameters();

    static double sliderValueToLoudness(double value);
    static double loudnessToSliderValue(double loudness) { return (loudness + 25.0) * 10.0; }
    static juce::String sliderValueToText(double value);
    /** What the user typed: the number it starts with, clamped; `currentValue` when there is none. */
    static double textToSliderValue(const juce::String& text, double currentValue);

    juce::Label titleLabel;
    AnimatedToggleButton normalizeToggle;
    juce::Label levelLabel;
    juce::Slider levelSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessNormalizationSetting)
};

} // namespace Orvantis

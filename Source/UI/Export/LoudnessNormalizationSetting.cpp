/*
 * Edits the loudness switch and target of the shared option and mirrors changes made elsewhere.
 * Input on the slider or toggle is written to the option and then announced; updateParameters
 * carries the option back to the controls silently, so showing a value does not start another
 * round. The static functions convert between slider steps, LUFS and text.
 */
#include "UI/Export/LoudnessNormalizationSetting.h"
#include "UI/Export/ScaledLayout.h"

#include <cstdlib>

namespace Orvantis
{

namespace
{
constexpr double lowestLoudness = -25.0, highestLoudness = -12.0;
}

LoudnessNormalizationSetting::LoudnessNormalizationSetting(ExportOptionUpdateService* optionService, const Clock& clock)
    : IInnerComponentBase(optionService), normalizeToggle(clock)
{
    for (auto* child :
         std::initializer_list<juce::Component*>{&titleLabel, &normalizeToggle, &levelLabel, &levelSlider})
        addAndMakeVisible(child);

    titleLabel.setText(juce::translate("Loudness Normalization"), juce::dontSendNotification);
    levelLabel.setText(juce::translate("Loudness Level"), juce::dontSendNotification);
    titleLabel.setJustificationType(juce::Justification::centredLeft);
    levelLabel.setJustificationType(juce::Justification::centredLeft);

    levelSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    // One step is 0.1 LUFS: 0 stands for -25.0, 110 for -14.0 and 130 for -12.0.
    levelSlider.setRange(0.0, 130.0, 1.0);
    levelSlider.setTextBoxStyle(juce::Slider::TextBoxRight, false, 76, 25);
    levelSlider.textFromValueFunction = sliderValueToText;
    // The current value is passed along so that unreadable text leaves the slider where it was.
    levelSlider.valueFromTextFunction = [this](const juce::String& text)
    { return textToSliderValue(text, levelSlider.getValue()); };
    levelSlider.onValueChange = [this]
    {
        service->option.loudnessTarget = sliderValueToLoudness(levelSlider.getValue());
        service->notifyOptionUpdated();
    };

    normalizeToggle.onClick = [this]
    {
        service->option.normalize = normalizeToggle.getToggleState();
        service->notifyOptionUpdated();
        updateParameters();
    };

    updateParameters();
    // Registered once the controls are set up, and removed in the destructor so that the service
    // keeps no pointer to a deleted component; the service must therefore outlive this one.
    service->addListener(this);
}

LoudnessNormalizationSetting::~LoudnessNormalizationSetting()
{
    service->removeListener(this);
}

double LoudnessNormalizationSetting::sliderValueToLoudness(double value)
{
    return juce::jlimit(lowestLoudness, highestLoudness, value / 10.0 - 25.0);
}

juce::String LoudnessNormalizationSetting::sliderValueToText(double value)
{
    return juce::String::formatted("%.1f LUFS", sliderValueToLoudness(value));
}

double LoudnessNormalizationSetting::textToSliderValue(const juce::String& text, double currentValue)
{
    const auto utf8 = text.trimStart().toStdString();
    char* end = nullptr;
    // Parsing stops at the first character that is not part of the number, so "-14.0 LUFS" reads
    // as -14.
    const auto number = std::strtod(utf8.c_str(), &end);
    if (end == utf8.c_str() || !std::isfinite(number))
        return currentValue;
    if (number < lowestLoudness)
        return 0.0;
    // Too high a number is capped first, so "-5" gives 130. Otherwise it is rounded to the nearest
    // step: -14.26 becomes 107.4, then 107, which shows as -14.3 LUFS.
    return std::round((juce::jmin(number, highestLoudness) + 25.0) * 10.0);
}

void LoudnessNormalizationSetting::updateParameters()
{
    const auto& option = service->option;
    normalizeToggle.setToggleState(option.normalize, juce::dontSendNotification);
    levelSlider.setValue(loudnessToSliderValue(option.loudnessTarget), juce::dontSendNotification);
    levelLabel.setEnabled(option.normalize);
    levelSlider.setEnabled(option.normalize);
}

void LoudnessNormalizationSetting::resized()
{
    const ScaledLayout layout{(float) getWidth() / 438.0f};
    layout.place(titleLabel, 6, 0, 175, 19);
    layout.place(normalizeToggle, 192, 0, 41, 19);
    layout.place(levelLabel, 6, 37, 94, 25);
    layout.place(levelSlider, 110, 37, 312, 25);
    layout.setLabelFont(titleLabel, 19);
    layout.setLabelFont(levelLabel, 17);
    // The value box has pixel measures of its own, so it is scaled by hand along with the slider.
    levelSlider.setTextBoxStyle(juce::Slider::TextBoxRight, false, juce::roundToInt(76 * layout.scale),
                                juce::roundToInt(25 * layout.scale));
}

} // namespace Orvantis

#pragma once

#include "Core/OrvantisDialogWindow.h"

namespace Orvantis
{

/** The content of the pad settings: whether a sound is normalised when it is given to a pad.
    Each click writes the setting and saves the settings file. */
class PadSettingComponent : public juce::Component
{
public:
    explicit PadSettingComponent(juce::PropertiesFile& settings);
    ~PadSettingComponent() override;

    void resized() override;

    juce::ToggleButton& getNormalizeToggle() { return normalizeToggle; }

    static constexpr int WIDTH = 420;
    static constexpr int HEIGHT = 160;

private:
    juce::PropertiesFile& settings;
    juce::ToggleButton normalizeToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadSettingComponent)
};

/** The "Sound Pad Settings" window. */
class PadSettingDialog : public OrvantisDialogWindow
{
public:
    PadSettingDialog();

    /** Shows the dialog modally, centred on the screen; it deletes itself when closed. The settings
        must outlive it. */
    static PadSettingDialog* show(juce::PropertiesFile& settings);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadSettingDialog)
};

} // namespace Orvantis

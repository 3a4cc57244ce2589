/*
 * Shows one check box tied to a settings file, inside a modal window. PadSettingDialog::show
 * builds the window, hands it the content and returns while it is still open; the content then
 * writes straight to the settings.
 */
#include "UI/Pads/PadSettingDialog.h"

#include "UI/Pads/PadButton.h"

namespace Orvantis
{

PadSettingComponent::PadSettingComponent(juce::PropertiesFile& settingsToEdit) : settings(settingsToEdit)
{
    setWantsKeyboardFocus(true);
    setSize(WIDTH, HEIGHT);

    normalizeToggle.setButtonText(juce::translate("Normalize at assigning to PAD"));
    addAndMakeVisible(normalizeToggle);
    // Set without a notification and before onClick is assigned, so opening the dialog does not
    // write the setting.
    normalizeToggle.setToggleState(settings.getBoolValue(PadButton::NORMALIZE_SETTING, false),
                                   juce::dontSendNotification);
    normalizeToggle.onClick = [this]
    {
        settings.setValue(PadButton::NORMALIZE_SETTING, normalizeToggle.getToggleState());
        // Written through at once: a crash or a killed session keeps what the user chose.
        settings.save();
    };
}

PadSettingComponent::~PadSettingComponent() = default;

void PadSettingComponent::resized()
{
    normalizeToggle.setBounds(20, 20, 300, 30);
}

PadSettingDialog::PadSettingDialog() : OrvantisDialogWindow(juce::translate("Sound Pad Settings"), true, true, false)
{
    setWantsKeyboardFocus(true);
}

PadSettingDialog* PadSettingDialog::show(juce::PropertiesFile& settings)
{
    auto* dialog = new PadSettingDialog();
    settings.save();
    dialog->getClippingComponent().setContent(std::make_unique<PadSettingComponent>(settings));
    dialog->setAlwaysOnTop(true);
    dialog->centreWithSize(dialog->getWidth(), dialog->getHeight());
    dialog->setResizable(false, false);
    // The last argument makes JUCE delete the dialog when it is dismissed, so the caller must not
    // delete the returned pointer.
    dialog->enterModalState(true, nullptr, true);
    return dialog;
}

} // namespace Orvantis

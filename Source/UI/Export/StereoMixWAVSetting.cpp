/*
 * Extends the shared stereo-mix format pane with a bit-depth box, the loudness controls and a
 * shortcut to the upload popup. The constructor links the box to the option's bitDepth field, and
 * updateFormatParameters carries the option's values back into the controls.
 */
#include "UI/Export/StereoMixWAVSetting.h"
#include "UI/Export/UploadShortcutPopup.h"

namespace Orvantis
{

StereoMixWAVSetting::StereoMixWAVSetting(ExportOptionUpdateService* optionService,
                                         const ExportDialogServices& dialogServices)
    : StereoMixFormatSetting(optionService, dialogServices, ExportOption::wav), services(dialogServices)
{
    setUpBox(bitDepthBox, "Bit Depth", cbiBitDepth, &ExportOption::bitDepth);
    uploadShortcutButton.setButtonText(juce::translate("Upload Shortcut"));
    uploadShortcutButton.setName("@rectangle");
    uploadShortcutButton.onClick = [this] { showUploadShortcutPopup(); };
    addAndMakeVisible(uploadShortcutButton);
    addAndMakeVisible(loudnessSetting);
}

StereoMixWAVSetting::~StereoMixWAVSetting() = default;

void StereoMixWAVSetting::updateFormatParameters()
{
    cbiBitDepth.show(bitDepthBox, service->option.bitDepth);
    loudnessSetting.updateParameters();
}

void StereoMixWAVSetting::showUploadShortcutPopup()
{
    // With no main window, the popup is placed over the top-level component around this pane. The
    // bounds are taken in screen coordinates, as show() expects.
    auto* window = services.mainWindow != nullptr ? services.mainWindow.getComponent() : getTopLevelComponent();
    UploadShortcutPopup::show(services.dialogs, services.settings,
                              window != nullptr ? window->getScreenBounds() : getScreenBounds());
}

void StereoMixWAVSetting::resized()
{
    layOutTwoBoxes(bitDepthBox);
}

} // namespace Orvantis

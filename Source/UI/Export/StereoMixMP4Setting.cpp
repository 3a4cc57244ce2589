/*
 * Adds the audio bit rate, the frame size and a picture to the shared stereo-mix pane. Choices go
 * from the controls into the option, and updateFormatParameters brings the bit rate and the
 * picture back.
 */
#include "UI/Export/StereoMixMP4Setting.h"
#include "UI/Export/ScaledLayout.h"

namespace Orvantis
{

StereoMixMP4Setting::StereoMixMP4Setting(ExportOptionUpdateService* optionService, const ExportDialogServices& services)
    : StereoMixFormatSetting(optionService, services, ExportOption::mp4), imagePicker(services.dialogs)
{
    setUpBox(bitRateBox, "Bit Rate", cbiBitRateForMp4, &ExportOption::mp4AudioBitRate);
    setUpBox(videoSizeBox, "Video Size", cbiVideoRes, &ExportOption::videoResolution);
    // Runs for a click or a drop, not for the silent setImage below, so a refresh does not write
    // the address back.
    imagePicker.onImageChanged = [this](const juce::URL& url)
    {
        service->option.pictureUrl = url;
        service->notifyOptionUpdated();
    };
    addAndMakeVisible(imagePicker);
    addAndMakeVisible(loudnessSetting);
}

StereoMixMP4Setting::~StereoMixMP4Setting() = default;

void StereoMixMP4Setting::updateFormatParameters()
{
    // The frame size keeps what its box shows.
    cbiBitRateForMp4.show(bitRateBox, service->option.mp4AudioBitRate);
    // An empty address clears the picture, so the picker follows an option that has none.
    imagePicker.setImage(service->option.pictureUrl, juce::dontSendNotification);
}

void StereoMixMP4Setting::resized()
{
    const ScaledLayout layout{(float) getWidth() / 504.0f};
    layout.place(sampleRateBox, 38, 39, 285, 42);
    layout.place(bitRateBox, 38, 94, 285, 42);
    layout.place(videoSizeBox, 38, 149, 285, 42);
    // Ends at 460 units (339 + 121), the right edge of the 422-wide boxes in the two-box layout;
    // 121 is also the width the picker's own drawing is scaled from.
    layout.place(imagePicker, 339, 39, 121, 68);
    layout.place(loudnessSetting, 32, 215, 438, 71);
}

} // namespace Orvantis

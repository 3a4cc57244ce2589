/*
 * Adds the MP3 bit rate to the shared stereo-mix pane and binds it to the option, using the
 * two-box layout of the base.
 */
#include "UI/Export/StereoMixMP3Setting.h"

namespace Orvantis
{

StereoMixMP3Setting::StereoMixMP3Setting(ExportOptionUpdateService* optionService, const ExportDialogServices& services)
    : StereoMixFormatSetting(optionService, services, ExportOption::mp3)
{
    setUpBox(bitRateBox, "Bit Rate", cbiBitRateForMp3, &ExportOption::mp3BitRate);
    // The base owns the strip but does not add it as a child, so the pane does it here.
    addAndMakeVisible(loudnessSetting);
}

StereoMixMP3Setting::~StereoMixMP3Setting() = default;

void StereoMixMP3Setting::updateFormatParameters()
{
    cbiBitRateForMp3.show(bitRateBox, service->option.mp3BitRate);
    loudnessSetting.updateParameters();
}

void StereoMixMP3Setting::resized()
{
    layOutTwoBoxes(bitRateBox);
}

} // namespace Orvantis

#include "UI/Export/StereoMixMP3Setting.h"
#include "UI/Export/ScaledLayout.h"

namespace Orvantis
{

StereoMixMP3Setting::StereoMixMP3Setting(ExportOptionUpdateService* optionService, const ExportDialogServices& services)
    : StereoMixFormatSetting(optionService, services, ExportOption::mp3)
{
    setUpBox(bitRateBox, "Bit Rate", cbiBitRateForMp3, &ExportOption::mp3BitRate);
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
    const ScaledLayout layout{(float) getWidth() / 504.0f};
    layout.place(sampleRateBox, 38, 39, 422, 42);
    layout.place(bitRateBox, 38, 94, 422, 42);
    layout.place(loudnessSetting, 32, 160, 438, 71);
}

} // namespace Orvantis

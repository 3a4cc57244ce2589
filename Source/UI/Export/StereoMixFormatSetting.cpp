#include "UI/Export/StereoMixFormatSetting.h"

namespace Orvantis
{

StereoMixFormatSetting::StereoMixFormatSetting(ExportOptionUpdateService* optionService,
                                               const ExportDialogServices& services,
                                               ExportOption::StereoMixFormat paneFormat)
    : IInnerComponentBase(optionService), loudnessSetting(optionService, services.clock), format(paneFormat)
{
    setUpBox(sampleRateBox, "Sample Rate", cbiSampleRate, &ExportOption::sampleRate);
}

StereoMixFormatSetting::~StereoMixFormatSetting() = default;

void StereoMixFormatSetting::updateParameters()
{
    cbiSampleRate.show(sampleRateBox, service->option.sampleRate);
    updateFormatParameters();
}

void StereoMixFormatSetting::broughtToFront()
{
    updateParameters();
    service->option.stereoMixFormat = format;
    service->notifyOptionUpdated();
    loudnessSetting.updateParameters();
}

} // namespace Orvantis

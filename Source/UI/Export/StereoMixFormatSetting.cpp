/*
 * Holds what the stereo-mix panes have in common: binding the sample rate, refreshing the controls
 * and claiming the format when the pane comes to the front. The refresh ends in
 * updateFormatParameters, through which a derived pane shows its own fields.
 */
#include "UI/Export/StereoMixFormatSetting.h"
#include "UI/Export/ScaledLayout.h"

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
    // Needed for a pane whose updateFormatParameters leaves the loudness strip out, as the MP4 one
    // does.
    loudnessSetting.updateParameters();
}

void StereoMixFormatSetting::layOutTwoBoxes(juce::ComboBox& secondBox)
{
    const ScaledLayout layout{(float) getWidth() / 504.0f};
    layout.place(sampleRateBox, 38, 39, 422, 42);
    layout.place(secondBox, 38, 94, 422, 42);
    // The strip is 438 units wide, the measure its own layout divides by, so both scale alike.
    layout.place(loudnessSetting, 32, 160, 438, 71);
}

} // namespace Orvantis

#pragma once

#include "UI/Export/StereoMixFormatSetting.h"

namespace Orvantis
{

/** A stereo mix as MP3: sample rate, bit rate and loudness. */
class StereoMixMP3Setting : public StereoMixFormatSetting
{
public:
    StereoMixMP3Setting(ExportOptionUpdateService* service, const ExportDialogServices& services);
    ~StereoMixMP3Setting() override;

    void resized() override;

    juce::ComboBox bitRateBox;

private:
    void updateFormatParameters() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoMixMP3Setting)
};

} // namespace Orvantis

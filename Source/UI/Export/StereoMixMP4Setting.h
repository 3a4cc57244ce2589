#pragma once

#include "UI/Export/ImagePicker.h"
#include "UI/Export/StereoMixFormatSetting.h"

namespace Orvantis
{

/** A stereo mix as an MP4 video of one still picture: sample rate, bit rate, frame size, the
    picture and loudness. */
class StereoMixMP4Setting : public StereoMixFormatSetting
{
public:
    StereoMixMP4Setting(ExportOptionUpdateService* service, const ExportDialogServices& services);
    ~StereoMixMP4Setting() override;

    void resized() override;

    juce::ComboBox bitRateBox;
    juce::ComboBox videoSizeBox;
    ImagePicker imagePicker;

private:
    void updateFormatParameters() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoMixMP4Setting)
};

} // namespace Orvantis

#pragma once

#include "UI/Export/StereoMixFormatSetting.h"

namespace Orvantis
{

/** A stereo mix as WAV: sample rate, bit depth and loudness. */
class StereoMixWAVSetting : public StereoMixFormatSetting
{
public:
    StereoMixWAVSetting(ExportOptionUpdateService* service, const ExportDialogServices& services);
    ~StereoMixWAVSetting() override;

    void resized() override;

    juce::ComboBox bitDepthBox;
    /** Not placed by the layout (it stays zero-sized); a click opens the upload-shortcut popup. */
    juce::TextButton uploadShortcutButton;

private:
    void updateFormatParameters() override;
    void showUploadShortcutPopup();

    const ExportDialogServices& services;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoMixWAVSetting)
};

} // namespace Orvantis

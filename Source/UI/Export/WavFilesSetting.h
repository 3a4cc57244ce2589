#pragma once

#include "UI/Export/ExportDialogServices.h"
#include "UI/Export/IInnerComponentBase.h"

namespace Orvantis
{

/** The settings of a WAV-files export: one file per track, at a sample rate and bit depth. */
class WavFilesSetting : public IInnerComponentBase
{
public:
    explicit WavFilesSetting(ExportOptionUpdateService* service);
    ~WavFilesSetting() override;

    void paint(juce::Graphics& g) override { paintExportPaneBackground(*this, g); }
    void resized() override;
    void broughtToFront() override;

    void updateParameters();

    juce::Label descriptionLabel;
    juce::ComboBox sampleRateBox;
    juce::ComboBox bitDepthBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WavFilesSetting)
};

} // namespace Orvantis

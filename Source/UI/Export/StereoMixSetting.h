#pragma once

#include "UI/Common/OrvantisTabbedButtonBar.h"
#include "UI/Export/StereoMixFormatSetting.h"

namespace Orvantis
{

/** The stereo-mix pane: a tab bar of its own switches between the WAV, MP3 and MP4 panes.
    Coming to the front re-selects the format of the current tab, so the format survives a visit
    to another kind. */
class StereoMixSetting : public IInnerComponentBase
{
public:
    StereoMixSetting(ExportOptionUpdateService* service, const ExportDialogServices& services);
    ~StereoMixSetting() override;

    void paint(juce::Graphics& g) override { paintExportPaneBackground(*this, g); }
    void resized() override;
    void broughtToFront() override;

    StereoMixFormatSetting& getFormatPane(int format) { return *formatPanes[format]; }

    juce::Label uploadLabel;
    juce::OwnedArray<StereoMixFormatSetting> formatPanes;
    OrvantisTabbedButtonBar formatTabBar;

private:
    void showFormatPane(int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoMixSetting)
};

} // namespace Orvantis

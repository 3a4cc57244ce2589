/*
 * Switches between the WAV, MP3 and MP4 panes of a stereo mix. The panes are stacked on the same
 * bounds and stay visible, so the one in front is the one the user sees. Selecting a tab brings
 * its pane forward, and the pane's broughtToFront then writes its format into the option. When
 * this component itself comes to the front, it does the same for the current tab and sets the
 * export type.
 */
#include "UI/Export/StereoMixSetting.h"
#include "UI/Common/OrvantisLookAndFeel.h"
#include "UI/Export/ScaledLayout.h"
#include "UI/Export/StereoMixMP3Setting.h"
#include "UI/Export/StereoMixMP4Setting.h"
#include "UI/Export/StereoMixWAVSetting.h"

namespace Orvantis
{

namespace
{
juce::Colour getFirstSchemeColour()
{
    const auto* lookAndFeel = dynamic_cast<OrvantisLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel());
    // The default look may be of another class, in which case the cast gives null and the main
    // scheme is used.
    const auto scheme =
        lookAndFeel != nullptr ? lookAndFeel->getCurrentColourScheme() : OrvantisLookAndFeel::getMainColourScheme();
    return scheme.getUIColour(OrvantisLookAndFeel::UIColour::windowBackground);
}
} // namespace

StereoMixSetting::StereoMixSetting(ExportOptionUpdateService* optionService, const ExportDialogServices& services)
    : IInnerComponentBase(optionService), formatTabBar(juce::TabbedButtonBar::TabsAtTop, getFirstSchemeColour(), 29)
{
    uploadLabel.setText(juce::translate("For Podcast Upload"), juce::dontSendNotification);
    addAndMakeVisible(uploadLabel);

    // The order matters: formatPanes is indexed by the tab index and by the stereoMixFormat value
    // alike, so panes, tabs and enum values have to stay in step.
    formatPanes.add(std::make_unique<StereoMixWAVSetting>(optionService, services));
    formatPanes.add(std::make_unique<StereoMixMP3Setting>(optionService, services));
    formatPanes.add(std::make_unique<StereoMixMP4Setting>(optionService, services));
    for (auto* pane : formatPanes)
        addAndMakeVisible(pane);

    // Format names are shown as written.
    formatTabBar.impl->addTab("Wav", juce::Colours::grey, 0);
    formatTabBar.impl->addTab("MP3", juce::Colours::lightgrey, 1);
    formatTabBar.impl->addTab("MP4", juce::Colours::lightgrey, 2);
    formatTabBar.onCurrentTabChanged = [this](int index) { showFormatPane(index); };
    addAndMakeVisible(formatTabBar);

    if (auto* shown = formatPanes[(int) service->option.stereoMixFormat])
        shown->toFront(true);
}

StereoMixSetting::~StereoMixSetting() = default;

void StereoMixSetting::showFormatPane(int index)
{
    if (auto* pane = formatPanes[index])
        pane->toFront(true);
    // Called directly because the parent's size has not changed, so JUCE would not lay it out
    // again by itself.
    if (auto* dialog = getParentComponent())
        dialog->resized();
}

void StereoMixSetting::broughtToFront()
{
    // Done first, so that the pane has written its format before the export type is announced.
    if (auto* pane = formatPanes[formatTabBar.impl->getCurrentTabIndex()])
        pane->toFront(true);
    service->option.exportType = ExportOption::stereoMix;
    service->notifyOptionUpdated();
}

void StereoMixSetting::resized()
{
    const ScaledLayout layout{(float) getWidth() / 504.0f};
    layout.place(uploadLabel, 38, 18, 140, 19);
    layout.place(formatTabBar, 0, 37, 504, 39);
    // The panes start at 76, right under the tab bar (37 + 39).
    for (auto* pane : formatPanes)
        layout.place(*pane, 0, 76, 504, 503);
    layout.setLabelFont(uploadLabel, 19);
}

} // namespace Orvantis

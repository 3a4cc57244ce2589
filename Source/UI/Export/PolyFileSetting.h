#pragma once

#include "UI/Export/ExportDialogServices.h"
#include "UI/Export/IInnerComponentBase.h"

namespace Orvantis
{

/** The settings of a poly file: its track layout, and whether it goes onto the device's card
    for playback there. With a device connected and the transfer on, the device's own layout
    is used; turning the transfer off brings back the layout chosen before. */
class PolyFileSetting : public IInnerComponentBase
{
public:
    PolyFileSetting(ExportOptionUpdateService* service, const ExportDialogServices& services);
    ~PolyFileSetting() override;

    void paint(juce::Graphics& g) override { paintExportPaneBackground(*this, g); }
    void resized() override;
    void broughtToFront() override;

    void updateParameters();

    juce::Label playbackLabel;
    juce::Label transferLabel;
    juce::ComboBox formatBox;
    juce::TextButton yesButton;
    juce::TextButton noButton;

private:
    void onTransferChoiceChanged();
    static ExportOption::PolyFileFormat getFormatOfModel(int model);

    const ExportDialogServices& services;
    ExportOption::PolyFileFormat savedPolyFileFormat = ExportOption::fourInputModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PolyFileSetting)
};

} // namespace Orvantis

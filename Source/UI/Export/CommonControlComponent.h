#pragma once

#include "UI/Common/DialogService.h"
#include "UI/Export/IInnerComponentBase.h"

namespace Orvantis
{

/** The strip under the export settings: "Execute", the estimated size and, for a stereo mix, the
    upload address box with its "Access" button. The box lists the saved upload addresses; an
    address that the browser opened joins the list and the list is saved. */
class CommonControlComponent : public IInnerComponentBase
{
public:
    CommonControlComponent(ExportOptionUpdateService* service, DialogService& dialogs, juce::PropertiesFile& settings);
    ~CommonControlComponent() override;

    void paint(juce::Graphics&) override {}
    void resized() override;

    /** Shows an estimate in bytes; -1 (a kind without an estimate) shows as 0. A repeat of the
        last estimate changes nothing. */
    void updateEstimatedSize(long long bytes);

    /** "File Size: 1,024 MByte": whole MiB, truncated, with a comma between groups of three digits. */
    static juce::String formatEstimatedSize(long long bytes);
    /** Grey below 250 MiB, red from there on. */
    static juce::Colour getEstimatedSizeColour(long long bytes);

    std::function<void()> onExecuteClicked;

    juce::Label sizeLabel;
    juce::TextButton executeButton;
    juce::Label uploadShortcutLabel;
    juce::ComboBox uploadShortcutBox;
    juce::TextButton accessButton;

private:
    void fillUploadShortcutBox();
    void access();

    DialogService& dialogs;
    juce::PropertiesFile& settings;
    long long lastEstimatedSize = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommonControlComponent)
};

} // namespace Orvantis

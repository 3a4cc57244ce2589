#pragma once

#include "UI/Common/DialogService.h"

#include <juce_data_structures/juce_data_structures.h>

namespace Orvantis
{

/** Three editable upload addresses, each with an "Access" button that opens it in the browser
    and stores all three rows as they stand. Shown in an arrowless call-out over the middle of
    the main window, which owns it. */
class UploadShortcutPopup : public juce::Component
{
public:
    UploadShortcutPopup(DialogService& dialogs, juce::PropertiesFile& settings);
    ~UploadShortcutPopup() override;

    void resized() override;

    /** Opens the popup centred on `area` (screen coordinates), as a desktop call-out. */
    static juce::CallOutBox& show(DialogService& dialogs, juce::PropertiesFile& settings, juce::Rectangle<int> area);

    juce::OwnedArray<juce::TextEditor> urlEditors;
    juce::OwnedArray<juce::TextButton> accessButtons;

private:
    void access(int row);

    DialogService& dialogs;
    juce::PropertiesFile& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UploadShortcutPopup)
};

} // namespace Orvantis

#pragma once

#include "Core/Pad.h"
#include "Core/ProgressableJob.h"
#include "UI/Common/IconTextButton.h"
#include "UI/Pads/PadColorButtonLookAndFeel.h"
#include "UI/Pads/PadPageServices.h"

namespace Orvantis
{

/** The pane beside the pad buttons: the selected pad's bank and number, the name of its sound,
    its colour, play method and special effect, and the transfer of this one pad to or from the
    card. The page makes a new pane whenever the selection or the pad changes, except while the
    pane's own card job runs (jobRunning).

    The pad's tree is written from a receive's job thread too: the listener only posts.
*/
class PadPropertyComponent : public juce::Component,
                             public juce::ValueTree::Listener,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener,
                             private juce::AsyncUpdater
{
public:
    PadPropertyComponent(std::shared_ptr<Pad>, PadPageServices);
    ~PadPropertyComponent() override;

    /** True from the start of a single-pad transfer until its completion has run. */
    bool jobRunning = false;

    /** Brings the controls into line with the pad. */
    void updateProperties();

    void paint(juce::Graphics&) override {}
    void resized() override {}
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void buttonClicked(juce::Button*) override;
    void comboBoxChanged(juce::ComboBox*) override {}

    static constexpr int NUM_COLORS = 10;

    // What tests look at.
    juce::Label& getBankLabel() { return bankLabel; }
    juce::TextEditor& getFileNameEditor() { return fileNameEditor; }
    juce::TextButton& getColorButton(int index) { return *colorButtons[index]; }
    juce::ComboBox& getPlayMethodComboBox() { return playMethodComboBox; }
    juce::Button& getUnassignButton() { return unassignButton; }
    juce::Button& getAdvancedButton() { return advancedButton; }
    juce::Button& getImportButton() { return importButton; }
    juce::Button& getExportButton() { return exportButton; }
    juce::Button& getBrowseButton() { return browseButton; }

private:
    enum class Transfer
    {
        receive,
        send
    };

    void handleAsyncUpdate() override { updateProperties(); }
    void makeColorButtons();
    void makePlayMethodItems();
    juce::String getBankText() const;
    juce::File getSoundPadDirectory() const;
    void renameSoundFile();
    void chooseSoundFile();
    void showSpecialEffects();
    void transfer(Transfer);
    void writePlayMethod();
    void showEditable(bool);

    std::shared_ptr<Pad> pad;
    PadPageServices services;
    std::unique_ptr<PadColorButtonLookAndFeel> padColorLookAndFeel = std::make_unique<PadColorButtonLookAndFeel>();
    std::shared_ptr<ProgressableJob> currentJob;
    juce::OwnedArray<juce::TextButton> colorButtons;
    juce::TextEditor fileNameEditor{"FileName"};
    IconTextButton unassignButton{"Unassign@rectangle"};
    juce::TextButton advancedButton{"Advanced@rectangle"};
    IconTextButton importButton{"Import@rectangle"};
    juce::ComboBox playMethodComboBox{"Play Method"};
    juce::Label bankLabel;
    juce::TextButton browseButton{"@rectangle"};
    IconTextButton exportButton{"Export@rectangle"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadPropertyComponent)
};

} // namespace Orvantis

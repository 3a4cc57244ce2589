#pragma once

#include "Core/Pad.h"
#include "Core/ProgressableJob.h"
#include "UI/Pads/BaseButton.h"
#include "UI/Pads/PadButton.h"
#include "UI/Pads/PadButtonLookAndFeel.h"
#include "UI/Pads/PadPageServices.h"
#include "UI/Pads/PadPropertyComponent.h"
#include "UI/Pads/PadViewState.h"
#include "UI/Pads/WaveEditPane.h"

#include <atomic>

namespace Orvantis
{

/** The "Sound Pad" page: the eight bank buttons, the pad buttons of the current bank, the pane of
    the selected pad, the SD card's free and total size, and the three card buttons.

    The selection lives in the pad tree ("PadViewState"), so user actions only write it and the page
    rebuilds from the tree. The pad tree is also written by the card jobs from their threads, and
    the device reports its card from its MIDI input thread: those callbacks only leave marks and
    trigger one coalesced update on the message thread.
*/
class PadPanel : public juce::Component,
                 private engine::ValueTreeAllEventListener,
                 private ProjectManager::Listener,
                 private MarluneManager::Listener,
                 private juce::AsyncUpdater
{
public:
    explicit PadPanel(PadPageServices);
    ~PadPanel() override;

    /** Binds the page to an opened project. */
    void loadPad(Project&);

    void buildBanksAndPads();
    void updateLayout();

    void visibilityChanged() override {}
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void resized() override;

    /** The card size text for the device's figures: free and total size in units of 2^20 bytes. */
    static juce::String formatSDInfo(uint64_t capacity, uint64_t used);

    // What tests and the owner look at.
    juce::Label& getSDInfoLabel() { return sdInfoLabel; }
    juce::TextButton& getSyncToSDButton() { return syncToSDButton; }
    juce::TextButton& getSyncFromSDButton() { return syncFromSDButton; }
    juce::TextButton& getDefaultSoundsButton() { return defaultSoundsButton; }
    int getNumBankButtons() const { return bankButtons.size(); }
    int getNumPadButtons() const { return padButtons.size(); }
    BankButton& getBankButton(int index) { return *bankButtons[index]; }
    PadButton& getPadButton(int index) { return *padButtons[index]; }
    PadPropertyComponent* getPadPropertyComponent() { return padPropertyComponent.get(); }
    WaveEditPane* getWaveEditPane() { return waveEditPane.get(); }
    PadViewState* getPadViewState() { return padViewState.get(); }
    bool isCardJobRunning() const { return cardJob != nullptr; }

private:
    struct CardFlow;

    void onConnectionStatusChanged(MarluneManager*) override;
    void onGetSDInfo(MarluneManager*, uint64_t capacity, uint64_t used, bool writeProtected, uint8_t sdState) override;
    void onProjectOpen(ProjectManager*, Project*) override;
    void onProjectClosed(ProjectManager*) override;

    void valueTreeChanged() override;
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { valueTreeChanged(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override { valueTreeChanged(); }
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override { valueTreeChanged(); }
    void handleAsyncUpdate() override;

    void setSDInfoText(const juce::String&);
    void registerChangedPadFiles();
    void makeBankButton(int bankIndex);
    void makePadButton(int padIndex, const std::shared_ptr<Pad>&);
    void selectBank(int bankIndex);
    void selectPad(PadButton&, int padIndex);
    void showBankCallOut(BankButton&, const std::shared_ptr<Bank>&);
    std::shared_ptr<Bank> getCurrentBank() const;
    std::shared_ptr<Pad> getCurrentPad() const;
    void replacePane();
    void replaceWaveEditor(const std::shared_ptr<Pad>&);
    void postUpdateLayout();
    juce::String getPadText(const Pad&) const;

    void exportSoundPad();
    void importSoundPad();
    void restoreFactorySounds();
    void runCardFlow(const CardFlow&);
    void setPaneJobRunning(bool);

    PadPageServices services;

    juce::Label headingLabel;
    juce::Label sdInfoLabel;
    juce::TextButton defaultSoundsButton{"Default Sounds@rectangle"};
    juce::TextButton syncToSDButton{"Sync to SD@rectangle"};
    juce::TextButton syncFromSDButton{"Sync from SD@rectangle"};
    juce::Component contentArea;
    juce::Component padArea;
    std::unique_ptr<WaveEditPane> waveEditPane;
    juce::OwnedArray<BankButton> bankButtons;
    juce::OwnedArray<PadButton> padButtons;
    std::unique_ptr<PadButtonLookAndFeel> padButtonLookAndFeel;
    std::unique_ptr<PadPropertyComponent> padPropertyComponent;
    Project* project = nullptr;
    std::shared_ptr<PadAssign> padAssign;
    juce::ValueTree padTree;
    std::unique_ptr<PadViewState> padViewState;
    std::shared_ptr<ProgressableJob> cardJob; // the running card transfer, at most one
    bool layoutSuspended = false;
    std::atomic<bool> banksChanged{false};
    std::atomic<bool> layoutChanged{false};
    std::atomic<bool> sdInfoChanged{false};

    // Handed over from the threads that call the listeners.
    juce::CriticalSection handOverLock;
    juce::String pendingSDInfoText;
    juce::StringArray pendingUndoFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadPanel)
};

} // namespace Orvantis

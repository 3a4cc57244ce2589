/*
 * Runs the pad page as a loop around the pad tree: a click writes the chosen bank or pad through
 * PadViewState, the tree callbacks mark what is stale, and handleAsyncUpdate rebuilds first the
 * buttons, then the layout. The layout step posts replacePane, which swaps the property pane and
 * the wave editor for the current pad. loadPad has to bind a project's pads before there is
 * anything to show. The card buttons share runCardFlow, which admits one transfer at a time and
 * puts optional steps around it.
 */
#include "UI/Pads/PadPanel.h"

#include "Core/ProgressDialog.h"
#include "Core/Project_.h"
#include "Core/Utilities.h"
#include "Pads/ExportSoundPadsThread.h"
#include "Pads/ImportSoundPadsThread.h"
#include "Pads/RestoreSoundPadsThread.h"
#include "UI/Pads/BankPropertyComponent.h"

namespace Orvantis
{

namespace
{
const juce::Colour PAGE_BACKGROUND(0xffebebeb);
const juce::Colour PAD_AREA_BACKGROUND(0xffdbdbdb);
const juce::Colour SEPARATOR(0x809c9c9c);
// In page coordinates, while PANE_X counts from padArea, which resized puts at x = 64. As 64 + 468
// = 532, the line runs along the pane's left edge, so the three numbers have to move together.
constexpr int SEPARATOR_X = 532;
constexpr int PANE_X = 468;
constexpr int PANE_Y = 20;
constexpr int PANE_SIZE = 294;
constexpr int WAVE_EDITOR_X = 64;
constexpr int WAVE_EDITOR_Y = 449;
constexpr int WAVE_EDITOR_BOTTOM_MARGIN = 39; // room for the sync buttons below the editor
// JUCE switches off the other buttons with the same group id under the same parent. Bank and pad
// buttons are both children of padArea, so equal ids would let a chosen pad clear the chosen bank.
constexpr int BANK_RADIO_GROUP = 2;
constexpr int PAD_RADIO_GROUP = 1;
constexpr int SYNC_CLOSE_DELAY_MS = 500;
constexpr int DEFAULT_SOUNDS_CLOSE_DELAY_MS = 1000;
const juce::String NO_CARD_TEXT = "SD[--MB/--MB]";

void styleCardButton(juce::TextButton& button, const juce::String& caption)
{
    // A TextButton first shows the string it was constructed with, so the "@rectangle" names would
    // be visible without this.
    button.setButtonText(juce::translate(caption));
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(0xffdadada));
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(0xff6c6c6c));
}
} // namespace

/** How one card button's transfer differs from the others. */
struct PadPanel::CardFlow
{
    bool forWriting;
    std::function<std::shared_ptr<ProgressableJob>(PadAssign&)> makeJob;
    juce::String title;
    int closeDelayMs;
    // Runs once card access is granted and before the job is made. Either hook may be empty.
    std::function<void()> beforeJob;
    // Runs after the job has ended, whether it succeeded or failed, but not if the page has gone
    // by then.
    std::function<void()> afterJob;
};

PadPanel::PadPanel(PadPageServices servicesToUse) : services(servicesToUse)
{
    services.projects.removeListener(this);
    services.projects.addListener(this);
    services.device.removeListener(this);
    services.device.addListener(this);

    padButtonLookAndFeel = std::make_unique<PadButtonLookAndFeel>();
    setWantsKeyboardFocus(true);

    headingLabel.setFont(juce::Font(22.0f, juce::Font::plain));
    headingLabel.setText(juce::translate("Sound Pad"), juce::dontSendNotification);
    headingLabel.setColour(juce::Label::textColourId, juce::Colour(0xff969696));
    sdInfoLabel.setFont(juce::Font(22.0f, juce::Font::plain));
    sdInfoLabel.setColour(juce::Label::textColourId, juce::Colour(0xff838383));
    sdInfoLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(headingLabel);
    addAndMakeVisible(sdInfoLabel);
    addAndMakeVisible(contentArea);
    contentArea.addAndMakeVisible(padArea);

    styleCardButton(syncToSDButton, "Sync to SD");
    styleCardButton(syncFromSDButton, "Sync from SD");
    styleCardButton(defaultSoundsButton, "Default Sounds");
    syncToSDButton.onClick = [this] { exportSoundPad(); };
    syncFromSDButton.onClick = [this] { importSoundPad(); };
    defaultSoundsButton.onClick = [this] { restoreFactorySounds(); };

    for (auto* button : {&syncToSDButton, &syncFromSDButton, &defaultSoundsButton})
        contentArea.addAndMakeVisible(button);
}

PadPanel::~PadPanel()
{
    // Off both lists first, so that no device or project callback reaches a page being taken down.
    services.device.removeListener(this);
    services.projects.removeListener(this);

    if (padTree.isValid())
        padTree.removeListener(this);

    // Comes after the listeners are removed, as a later callback could trigger the update again.
    cancelPendingUpdate();
    // The pad buttons must go here: padButtonLookAndFeel is declared after padButtons, so it is
    // destroyed before that array, and JUCE asserts when a look and feel is deleted while a
    // component still uses it.
    padButtons.clear();
    bankButtons.clear();
    padAssign.reset();
    padViewState.reset();
    padPropertyComponent.reset();
    waveEditPane.reset();
}

void PadPanel::onProjectOpen(ProjectManager*, Project* openedProject)
{
    if (openedProject != nullptr)
        loadPad(*openedProject);
}

void PadPanel::loadPad(Project& projectToShow)
{
    // A juce::ValueTree keeps its listeners when another tree is assigned to it, so without this
    // the page would already be listening while the new tree is being set up.
    if (padTree.isValid())
        padTree.removeListener(this);

    project = &projectToShow;
    padAssign = projectToShow.padAssign;

    if (padAssign == nullptr)
        return;

    padTree = padAssign->state;
    padViewState = std::make_unique<PadViewState>(padTree);

    // The tree listener hears only later changes, so the files that pads name at opening are
    // registered here.
    for (auto& bank : padAssign->banks)
        for (auto& pad : bank->pads)
            if (pad->filename.get().isNotEmpty())
                project->addUsedInUndoFile(
                    project->getSoundPadDirectory().getChildFile(pad->filename.get()).getFullPathName(), false);

    buildBanksAndPads();
    updateLayout();

    padAssign->changed = false;
    // Listening starts last, so that no tree write made during the set-up above queues another
    // rebuild.
    padTree.addListener(this);
}

void PadPanel::onProjectClosed(ProjectManager*)
{
    if (padTree.isValid())
        padTree.removeListener(this);

    padPropertyComponent.reset();
    waveEditPane.reset();
    // From here on registerChangedPadFiles drops the names it collects and getPadText gives no
    // file names.
    project = nullptr;
}

//==============================================================================
juce::String PadPanel::formatSDInfo(uint64_t capacity, uint64_t used)
{
    // A device that reports more used than it holds has no room left, not sixteen exabytes.
    const auto freeBytes = used < capacity ? capacity - used : 0;
    return juce::String::formatted("SD[%.1fMB/%dMB]", (double) ((float) freeBytes * (1.0f / 1048576.0f)),
                                   (int) (capacity >> 20));
}

void PadPanel::onConnectionStatusChanged(MarluneManager*)
{
    // The placeholder stays until the device next reports its card, whichever way the connection
    // changed.
    setSDInfoText(NO_CARD_TEXT);
}

void PadPanel::onGetSDInfo(MarluneManager* manager, uint64_t capacity, uint64_t used, bool, uint8_t)
{
    const auto state = manager->getLastSDStatus();
    // While the card is handed to the app for reading or writing, the label is left blank instead
    // of showing figures.
    const bool handedOver = state == SD_STATUS_APP_WRITE || state == SD_STATUS_APP_READ;
    setSDInfoText(handedOver ? juce::String() : formatSDInfo(capacity, used));
}

void PadPanel::setSDInfoText(const juce::String& text)
{
    {
        const juce::ScopedLock sl(handOverLock);
        pendingSDInfoText = text;
    }
    // Set after the text is stored, so an update that sees the flag finds the text in place. Of
    // several reports before one update, only the last is shown.
    sdInfoChanged = true;
    triggerAsyncUpdate();
}

//==============================================================================
void PadPanel::valueTreeChanged()
{
    banksChanged = true;
    triggerAsyncUpdate();
}

void PadPanel::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // Each property change rebuilds the buttons, so a new name or colour shows too; only the three
    // properties tested below also replace the pane and the wave editor.
    valueTreeChanged();

    if (property != juce::Identifier("currentBank") && property != juce::Identifier("currentPad") &&
        property != juce::Identifier("filename"))
        return;

    if (property == juce::Identifier("filename"))
    {
        const auto name = tree["filename"].toString();

        if (name.isNotEmpty())
        {
            // The job threads write file names too; the project's list belongs to the message thread.
            const juce::ScopedLock sl(handOverLock);
            pendingUndoFiles.add(name);
        }
    }

    layoutChanged = true;
    // Needed although valueTreeChanged has triggered already: on a job thread, that first update
    // may have run before layoutChanged was set.
    triggerAsyncUpdate();
}

void PadPanel::handleAsyncUpdate()
{
    // Each flag is cleared before its work starts, so a change arriving meanwhile sets it again
    // and is handled by the next update instead of being lost.
    if (sdInfoChanged.exchange(false))
    {
        const juce::ScopedLock sl(handOverLock);
        sdInfoLabel.setText(pendingSDInfoText, juce::dontSendNotification);
    }

    registerChangedPadFiles();

    if (banksChanged.exchange(false))
        buildBanksAndPads();

    if (layoutChanged.exchange(false))
        updateLayout();
}

void PadPanel::registerChangedPadFiles()
{
    juce::StringArray names;
    {
        const juce::ScopedLock sl(handOverLock);
        // Swapping empties the shared list in one short step, so the project is called without the
        // lock and a job thread adding a name does not wait for it.
        names.swapWith(pendingUndoFiles);
    }

    if (project == nullptr)
        return;

    for (auto& name : names)
        project->addUsedInUndoFile(project->getSoundPadDirectory().getChildFile(name).getFullPathName(), false);
}

//==============================================================================
void PadPanel::buildBanksAndPads()
{
    // Deletes the buttons. Tree changes get here through the async update, so a click that writes
    // the selection does not destroy its own button while onClick is still running.
    bankButtons.clear();

    if (padAssign == nullptr || padViewState == nullptr)
        return;

    for (int j = 0; j < (int) padAssign->banks.size(); ++j)
        makeBankButton(j);

    padButtons.clear();

    if (auto bank = getCurrentBank())
        for (int i = 0; i < (int) bank->pads.size(); ++i)
            makePadButton(i, bank->pads[(size_t) i]);

    // New buttons have no bounds until the page is laid out again.
    resized();
}

void PadPanel::makeBankButton(int bankIndex)
{
    auto* button = bankButtons.add(new BankButton("@rectangle"));
    button->setRightClickEnabled(true);
    button->setColour(juce::TextButton::buttonColourId, juce::Colour(0xffcccbcb));
    button->setColour(juce::TextButton::textColourOffId, juce::Colour(0xff6f6f6f));
    button->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xff0071bc));
    button->setColour(juce::TextButton::textColourOnId, juce::Colour(0xfff2f2f2));
    button->getProperties().set("overColor", (int) 0xff155681);
    button->getProperties().set("downColor", (int) 0xff4f9dd1);
    button->setButtonText(juce::String::formatted("%d", bankIndex + 1));
    button->setRadioGroupId(BANK_RADIO_GROUP);
    button->setWantsKeyboardFocus(false);
    button->setMouseClickGrabsKeyboardFocus(false);
    padArea.addAndMakeVisible(button);

    auto bank = padAssign->banks[(size_t) bankIndex];
    button->onClick = [this, bankIndex] { selectBank(bankIndex); };
    // The captured shared pointer keeps the bank alive as long as the button, even if the list of
    // banks changes in between.
    button->onRightClick = [this, button, bank] { showBankCallOut(*button, bank); };

    if (bankIndex == padViewState->currentBank.get())
        button->setToggleState(true, juce::dontSendNotification);
}

void PadPanel::makePadButton(int padIndex, const std::shared_ptr<Pad>& pad)
{
    auto* button = padButtons.add(new PadButton(pad->name.get(), pad, services.engine, services.dialogs));
    button->setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    button->setColour(juce::TextButton::textColourOnId, juce::Colours::black);
    button->setRadioGroupId(PAD_RADIO_GROUP);
    button->setColour(juce::TextButton::buttonColourId, pad->getColor());
    // The button does not own this object, which therefore has to outlive it.
    button->setLookAndFeel(padButtonLookAndFeel.get());
    button->setButtonText(getPadText(*pad));
    padArea.addAndMakeVisible(button);
    button->onClick = [this, button, padIndex] { selectPad(*button, padIndex); };

    if (padIndex == padViewState->currentPad.get())
        button->setToggleState(true, juce::dontSendNotification);
}

// A special effect wins over an assigned file, so a reverb pad that still names a file reads
// "Effect". Otherwise "Kick.wav" becomes "Kick", and an empty pad has no text.
juce::String PadPanel::getPadText(const Pad& pad) const
{
    if (pad.advanced.get() == PAD_ADVANCED_BLEEP)
        return juce::translate("Bleep");

    if (pad.advanced.get() == PAD_ADVANCED_REVERB)
        return juce::translate("Effect");

    if (pad.filename.get().isNotEmpty() && project != nullptr)
        return project->getSoundPadDirectory().getChildFile(pad.filename.get()).getFileNameWithoutExtension();

    return {};
}

void PadPanel::selectBank(int bankIndex)
{
    if (bankIndex == padViewState->currentBank.get())
        return;

    // Both writes reach the tree listener, but their updates coalesce into one. The pane is
    // dropped at once, because it belongs to a pad of the bank being left; the layout step makes
    // the next one.
    padViewState->currentBank = bankIndex;
    padViewState->currentPad = 0;
    padPropertyComponent.reset();
    resized();
}

void PadPanel::selectPad(PadButton& button, int padIndex)
{
    if (button.getToggleState())
        padViewState->currentPad = padIndex;
}

void PadPanel::showBankCallOut(BankButton& button, const std::shared_ptr<Bank>& bank)
{
    juce::Component::SafePointer<BankButton> safeButton(&button);

    // Posted so that the right click finishes first. A rebuild may delete the button before either
    // message runs, hence the safe pointer and the test in both.
    juce::MessageManager::callAsync(
        [safeButton, bank]
        {
            if (safeButton == nullptr)
                return;

            auto& box = juce::CallOutBox::launchAsynchronously(std::make_unique<BankPropertyComponent>(bank),
                                                               safeButton->getScreenBounds(), nullptr);
            box.setArrowSize(20.0f);

            juce::MessageManager::callAsync(
                [safeButton]
                {
                    if (safeButton != nullptr)
                    {
                        // Once the call-out is launched, the button is put back to its normal
                        // look, so it does not stay drawn as hovered or pressed.
                        safeButton->setState(juce::Button::buttonNormal);
                        safeButton->repaint();
                    }
                });
        });
}

std::shared_ptr<Bank> PadPanel::getCurrentBank() const
{
    if (padAssign == nullptr || padViewState == nullptr)
        return {};

    const int index = padViewState->currentBank.get();
    return juce::isPositiveAndBelow(index, (int) padAssign->banks.size()) ? padAssign->banks[(size_t) index] : nullptr;
}

std::shared_ptr<Pad> PadPanel::getCurrentPad() const
{
    auto bank = getCurrentBank();

    if (bank == nullptr)
        return {};

    const int index = padViewState->currentPad.get();
    // The range test also turns index -1 into no pad, which restoreFactorySounds relies on.
    return juce::isPositiveAndBelow(index, (int) bank->pads.size()) ? bank->pads[(size_t) index] : nullptr;
}

//==============================================================================
void PadPanel::updateLayout()
{
    // Set while an import runs. Layout requests in that time are dropped, not stored, so the
    // import's afterJob has to call this itself.
    if (layoutSuspended)
        return;

    contentArea.setVisible(true);

    if (getCurrentPad() == nullptr)
        waveEditPane.reset();
    else
    {
        juce::Component::SafePointer<PadPanel> safeThis(this);
        // Replacing the pane deletes components, so it is posted to keep them alive until the
        // caller has returned.
        juce::MessageManager::callAsync(
            [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->replacePane();
            });
    }

    if (auto* parent = getParentComponent())
        parent->resized();
}

void PadPanel::postUpdateLayout()
{
    juce::Component::SafePointer<PadPanel> safeThis(this);
    juce::MessageManager::callAsync(
        [safeThis]
        {
            if (safeThis != nullptr)
                safeThis->updateLayout();
        });
}

void PadPanel::replacePane()
{
    auto pad = getCurrentPad();

    // Tested again because the selection or the suspension may have changed since this call was
    // posted.
    if (pad == nullptr || layoutSuspended)
        return;

    // A pane with a running job is kept; the wave editor below is still considered for
    // replacement.
    if (padPropertyComponent == nullptr || !padPropertyComponent->jobRunning)
    {
        padPropertyComponent.reset(); // the old pane goes first: it leaves the pad's tree
        padPropertyComponent = std::make_unique<PadPropertyComponent>(pad, services);
        padPropertyComponent->setBounds(PANE_X, PANE_Y, PANE_SIZE, PANE_SIZE);
        padArea.addAndMakeVisible(*padPropertyComponent);
    }

    replaceWaveEditor(pad);
    resized();
}

void PadPanel::replaceWaveEditor(const std::shared_ptr<Pad>& pad)
{
    if (waveEditPane != nullptr && waveEditPane->statusUpdatePending)
    {
        // A step the editor posted is still to run; it is replaced on a later pass.
        waveEditPane->statusUpdatePending = false;
        postUpdateLayout();
        return;
    }

    // A render in flight works on the editor's edit until its completion has run.
    if (waveEditPane != nullptr && waveEditPane->isRendering())
        return;

    waveEditPane.reset();

    // A pad without a file gets no editor, so that part of the page stays empty.
    if (pad->filename.get().isNotEmpty())
    {
        waveEditPane = std::make_unique<WaveEditPane>(pad, services.engine, services.projects);
        contentArea.addAndMakeVisible(*waveEditPane);
    }
}

//==============================================================================
void PadPanel::paint(juce::Graphics& g)
{
    g.fillAll(PAGE_BACKGROUND);

    const auto area = padArea.getBoundsInParent().toFloat();
    g.setColour(PAD_AREA_BACKGROUND);
    g.fillRoundedRectangle(area, 5.0f);

    // Leaves out the line when the 20 pixel margins at both ends would use up its height; at the
    // normal 333 it is 293 long.
    if (padArea.getHeight() > 40)
    {
        g.setColour(SEPARATOR);
        g.fillRect((float) SEPARATOR_X, area.getY() + 20.0f, 1.0f, area.getHeight() - 40.0f);
    }
}

void PadPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    contentArea.setBounds(0, 0, w, h);
    headingLabel.setBounds(70, 53, 100, 22);
    sdInfoLabel.setBounds(111, 97, 375, 25);
    padArea.setBounds(64, 83, 789, 333);

    if (waveEditPane != nullptr)
        waveEditPane->setBounds(WAVE_EDITOR_X, WAVE_EDITOR_Y, std::max(0, w - 2 * WAVE_EDITOR_X),
                                std::max(0, h - WAVE_EDITOR_Y - WAVE_EDITOR_BOTTOM_MARGIN));

    if (padPropertyComponent != nullptr)
        padPropertyComponent->setSize(padPropertyComponent->getWidth(), h);

    for (int i = 0; i < padButtons.size(); ++i)
        padButtons[i]->setBounds((i % 4) * 99 + 39, (i / 4) * 99 + 47, 84, 84);

    for (int j = 0; j < bankButtons.size(); ++j)
        bankButtons[j]->setBounds(42 + 49 * j, 255, 30, 30);

    auto row = juce::Rectangle<int>(0, 0, w, h).withTrimmedLeft(60).withTrimmedBottom(7);
    // The row takes the 30 pixels above a 7 pixel margin, 37 in all, which fits within the 39 that
    // WAVE_EDITOR_BOTTOM_MARGIN keeps free under the editor.
    row = row.removeFromBottom(30);
    syncToSDButton.setBounds(row.removeFromLeft(110));
    row.removeFromLeft(12);
    syncFromSDButton.setBounds(row.removeFromLeft(110));
    defaultSoundsButton.setBounds(713, 38, 142, 37);
}

//==============================================================================
void PadPanel::exportSoundPad()
{
    runCardFlow({true,
                 [](PadAssign& pads) { return std::make_shared<ExportSoundPadsThread>(pads); },
                 "Sending to Marlune...",
                 SYNC_CLOSE_DELAY_MS,
                 {},
                 {}});
}

void PadPanel::importSoundPad()
{
    runCardFlow({false, [](PadAssign& pads) { return std::make_shared<ImportSoundPadsThread>(pads); },
                 "Receiving from Marlune ...", SYNC_CLOSE_DELAY_MS,
                 [this]
                 {
                     // The import rewrites the pad tree while it runs, so the panes are not
                     // replaced at each change; the buttons still follow the tree.
                     layoutSuspended = true;
                     setPaneJobRunning(true);
                 },
                 [this]
                 {
                     // Has to come before updateLayout, which would otherwise return at once and
                     // leave the old panes in place.
                     layoutSuspended = false;
                     setPaneJobRunning(false);
                     updateLayout();
                 }});
}

void PadPanel::restoreFactorySounds()
{
    // Selecting -1 means no current pad, so the next layout pass removes the wave editor. Going
    // back to 0 afterwards selects the first pad and builds its panes anew.
    runCardFlow({true, [](PadAssign& pads) { return std::make_shared<RestoreSoundPadsThread>(pads); }, "Default Sounds",
                 DEFAULT_SOUNDS_CLOSE_DELAY_MS, [this] { padViewState->currentPad = -1; },
                 [this] { padViewState->currentPad = 0; }});
}

void PadPanel::runCardFlow(const CardFlow& flow)
{
    // A second press is ignored while a transfer runs, as cardJob stays set until the completion
    // callback.
    if (padAssign == nullptr || padViewState == nullptr || cardJob != nullptr)
        return;

    // Comes before beforeJob, so a refusal leaves no suspended layout or changed selection behind.
    if (!checkMarluneStorageAccess(services.device, flow.forWriting, services.dialogs))
        return;

    if (flow.beforeJob)
        flow.beforeJob();

    cardJob = flow.makeJob(*padAssign);

    juce::Component::SafePointer<PadPanel> safeThis(this);
    // Copied because the flow is a temporary of the caller and may be gone when the job completes.
    auto afterJob = flow.afterJob;
    auto& dialogs = services.dialogs;

    ProgressDialog::runJob(
        services.engine.getBackgroundJobManager(), cardJob, juce::translate(flow.title), false, flow.closeDelayMs,
        [safeThis, afterJob, &dialogs](const juce::Result& result)
        {
            if (safeThis == nullptr)
                return;

            // Released before afterJob, so the page no longer counts as busy when that step runs.
            safeThis->cardJob.reset();

            if (afterJob)
                afterJob();

            // A failure without a message ends quietly.
            if (result.failed() && result.getErrorMessage().isNotEmpty())
                dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, result.getErrorMessage());
        },
        nullptr);
}

void PadPanel::setPaneJobRunning(bool running)
{
    if (padPropertyComponent != nullptr)
        padPropertyComponent->jobRunning = running;
}

} // namespace Orvantis

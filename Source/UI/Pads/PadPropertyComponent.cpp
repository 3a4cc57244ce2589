/*
 * Binds one pad to a set of controls and keeps both in step. User actions write into the pad's
 * properties or start file work; a change of the pad's state comes back through the value tree
 * listener, which posts an update that ends in updateProperties on the message thread. File choice
 * and card transfers finish after the call that started them, so their callbacks hold the pad
 * itself or a safe pointer to the pane, which may be gone by then. The colour buttons and play
 * method items must exist before updateProperties runs, so the constructor makes them first.
 */
#include "UI/Pads/PadPropertyComponent.h"

#include "Core/AssetUtility.h"
#include "Core/ProgressDialog.h"
#include "Core/Project_.h"
#include "Core/Utilities.h"
#include "Pads/CopyFilesToSoundPadDirectoryThread.h"
#include "Pads/ExportSingleSoundPadThread.h"
#include "Pads/ImportSingleSoundPadThread.h"
#include "UI/Pads/PadButton.h"
#include "UI/Pads/SpecialAssignComponent.h"

namespace Orvantis
{

namespace
{
// Not zero, which JUCE takes as "no group". buttonClicked also uses it to tell a colour button
// from the other text buttons.
constexpr int COLOR_RADIO_GROUP = 1;
constexpr int TRANSFER_CLOSE_DELAY_MS = 500;
// The key under which the last used folder is both looked up and stored.
constexpr const char* AUDIO_FILE_LABEL = "Audio File";

// Compares addresses, not contents; -1 if the pad is not in the list.
int indexOf(const std::vector<std::shared_ptr<Pad>>& pads, const Pad* pad)
{
    for (size_t i = 0; i < pads.size(); ++i)
        if (pads[i].get() == pad)
            return (int) i;

    return -1;
}

int indexOf(const std::vector<std::shared_ptr<Bank>>& banks, const Bank* bank)
{
    for (size_t i = 0; i < banks.size(); ++i)
        if (banks[i].get() == bank)
            return (int) i;

    return -1;
}

/** A new sound name the user typed: one plain, non-empty file name in composed form, or nothing. */
juce::String toPlainSoundName(const juce::String& typed)
{
    // Composed before the check below, so that the name compared is the very one that is returned.
    const auto name = toComposedForm(typed.trim());

    // A name with forbidden characters is refused, not repaired: "kick/1" would become "kick1",
    // which differs from what was typed, so the result is empty.
    if (name.isEmpty() || name == "." || name == ".." || name != juce::File::createLegalFileName(name))
        return {};

    return name;
}
} // namespace

PadPropertyComponent::PadPropertyComponent(std::shared_ptr<Pad> padToShow, PadPageServices servicesToUse)
    : pad(std::move(padToShow)), services(servicesToUse)
{
    setName("PadPropertyComponent");
    makeColorButtons();

    bankLabel.setText(getBankText(), juce::dontSendNotification);
    bankLabel.setFont(juce::Font(20.0f, juce::Font::plain));
    bankLabel.setJustificationType(juce::Justification::centredLeft);
    bankLabel.setEditable(false);
    bankLabel.setColour(juce::Label::textColourId, juce::Colour(0xff838383));
    bankLabel.setBounds(45, 20, 150, 24);
    addAndMakeVisible(bankLabel);

    fileNameEditor.setMultiLine(false);
    fileNameEditor.setReturnKeyStartsNewLine(false);
    fileNameEditor.setBorder({});
    fileNameEditor.setFont(juce::Font(18.0f));
    fileNameEditor.setBounds(45, 50, 189, 30);
    fileNameEditor.onReturnKey = [this] { renameSoundFile(); };
    addAndMakeVisible(fileNameEditor);

    // The editor takes the focus only once the pane is in place, not while it is being made.
    fileNameEditor.setWantsKeyboardFocus(false);
    // The pane may be deleted before the delay is over, so the callback must not hold a bare this.
    juce::Component::SafePointer<PadPropertyComponent> safeThis(this);
    juce::Timer::callAfterDelay(1,
                                [safeThis]
                                {
                                    if (safeThis != nullptr)
                                        safeThis->fileNameEditor.setWantsKeyboardFocus(true);
                                });

    browseButton.setButtonText(juce::String::fromUTF8("\xe2\x80\xa6"));
    browseButton.setBounds(248, 50, 30, 30);
    browseButton.onClick = [this] { chooseSoundFile(); };

    // The look and feel draws the box's name as its caption.
    playMethodComboBox.setName(juce::translate("Play Method"));
    playMethodComboBox.setEditableText(false);
    playMethodComboBox.setJustificationType(juce::Justification::centredLeft);
    playMethodComboBox.setTextWhenNothingSelected({});
    playMethodComboBox.setTextWhenNoChoicesAvailable(juce::translate("(no choices)"));
    playMethodComboBox.setBounds(45, 181, 136, 42);
    playMethodComboBox.addListener(this);
    playMethodComboBox.onChange = [this] { writePlayMethod(); };
    makePlayMethodItems();
    addAndMakeVisible(playMethodComboBox);

    advancedButton.setButtonText(juce::translate("Advanced"));
    advancedButton.setBounds(189, 181, 88, 42);

    importButton.setButtonText(juce::translate("Import"));
    importButton.setShowIcon(false);
    importButton.setBounds(45, 230, 88, 42);

    exportButton.setButtonText("Export");
    exportButton.setShowIcon(false);
    exportButton.setBounds(141, 230, 88, 42);

    unassignButton.setShowText(false);
    unassignButton.setIcon(getImageFromAssets("Icons/PAD_Delete.png"));
    unassignButton.setBounds(237, 230, 42, 42);

    // All five report to buttonClicked, but the browse button does its work in onClick: there it
    // matches no branch, as its radio group is 0.
    for (juce::Button* button : std::initializer_list<juce::Button*>{&browseButton, &advancedButton, &importButton,
                                                                     &exportButton, &unassignButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }

    pad->state.addListener(this);
    updateProperties();
    setSize(600, 400);
}

// The listener goes before the pending update is cancelled, since a change arriving in between
// would post a new one. The colour buttons go while the look and feel they point to still exists.
PadPropertyComponent::~PadPropertyComponent()
{
    pad->state.removeListener(this);
    cancelPendingUpdate();
    colorButtons.clear();
}

void PadPropertyComponent::makeColorButtons()
{
    const auto colors = Pad::getColors();

    // Lays the buttons out in two rows of five: index 7 lands at x = 64 + 39 * 2 = 142, y = 132.
    // The list of colours needs at least NUM_COLORS entries, because the index is not checked.
    for (int i = 0; i < NUM_COLORS; ++i)
    {
        auto* button = colorButtons.add(new juce::TextButton(juce::String(i)));
        button->setButtonText({}); // the name is the colour's index, not a caption
        button->setRadioGroupId(COLOR_RADIO_GROUP);
        button->setClickingTogglesState(true);
        button->setLookAndFeel(padColorLookAndFeel.get());
        button->setColour(juce::TextButton::buttonColourId, colors[(size_t) i].color);
        button->setBounds(64 + 39 * (i % 5), i < 5 ? 93 : 132, 28, 28);
        button->addListener(this);
        addAndMakeVisible(button);
    }
}

// Each method's number serves as the item's id, which writePlayMethod maps back to the method. It
// must not be 0, the id JUCE keeps for "nothing selected".
void PadPropertyComponent::makePlayMethodItems()
{
    for (auto& method : Pad::getPlayMethods())
        playMethodComboBox.addItem(method.label, method.number);
}

// Counts from 1 for the user: the fourth pad of the first bank reads "Bank1-4" when untranslated.
// A bank or pad that is not found (-1) would show as 0.
juce::String PadPropertyComponent::getBankText() const
{
    const int bankIndex = indexOf(pad->padAssign->banks, pad->bank);
    const int padIndex = indexOf(pad->bank->pads, pad.get());
    return juce::translate("Bank") + juce::String(bankIndex + 1) + "-" + juce::String(padIndex + 1);
}

// Without a current project this is an empty File, which is no directory, so renameSoundFile stops
// there.
juce::File PadPropertyComponent::getSoundPadDirectory() const
{
    auto project = services.projects.getCurrentProject();
    return project != nullptr ? project->getSoundPadDirectory() : juce::File();
}

// Must run on the message thread. It replaces the text of the name field, including a name still
// being typed, with what the pad holds.
void PadPropertyComponent::updateProperties()
{
    juce::String text;
    bool readOnly = true;

    // A special effect takes precedence over a file name: its label is shown and cannot be edited.
    // Only a pad that shows its file can be renamed.
    if (pad->advanced.get() == PAD_ADVANCED_BLEEP)
        text = juce::translate("Bleep");
    else if (pad->advanced.get() == PAD_ADVANCED_REVERB)
        text = juce::translate("Effect");
    else if (pad->filename.get().isNotEmpty())
    {
        readOnly = false;
        text = getSoundPadDirectory().getChildFile(pad->filename.get()).getFileNameWithoutExtension();
    }

    fileNameEditor.setText(text, true);
    showEditable(!readOnly);

    const auto color = pad->getColor();
    const auto colors = Pad::getColors();
    // A colour id that is not in the list leaves all the buttons off, whatever colour getColor
    // gives for it.
    const bool known = std::any_of(colors.begin(), colors.end(), [this](auto& c) { return c.id == pad->color.get(); });

    for (int i = 0; i < NUM_COLORS; ++i)
        colorButtons[i]->setToggleState(known && colors[(size_t) i].color == color, juce::dontSendNotification);

    // A changed selection calls writePlayMethod later, which writes the pad's own method back.
    // Selecting the same id again sends nothing, so this does not go round in circles. If no
    // method matches, the former selection stays.
    for (auto& method : Pad::getPlayMethods())
        if (method.id == pad->playmethod.get())
            playMethodComboBox.setSelectedId(method.number, juce::sendNotificationAsync);

    // Goes by the shown text, so a pad with a special effect can be exported as well as one with a
    // file.
    exportButton.setEnabled(text.isNotEmpty());
}

void PadPropertyComponent::showEditable(bool editable)
{
    // Read-only, the name shows as plain text on the page, without the field, its caret or the
    // text cursor, so that nobody types into it in vain.
    fileNameEditor.setReadOnly(!editable);
    fileNameEditor.setCaretVisible(editable);
    fileNameEditor.setMouseCursor(editable ? juce::MouseCursor::IBeamCursor : juce::MouseCursor::NormalCursor);
    // Removing a colour hands it back to the look and feel; the transparent ones hide the
    // background and both outlines.
    for (auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                    juce::TextEditor::focusedOutlineColourId})
        if (editable)
            fileNameEditor.removeColour(id);
        else
            fileNameEditor.setColour(id, juce::Colours::transparentBlack);
}

// Whatever property changed, the whole pane is refreshed. Several changes before the message
// thread gets to it end in a single update.
void PadPropertyComponent::valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&)
{
    // May come from a receive's job thread: only the trigger, which is safe from any thread.
    triggerAsyncUpdate();
}

// With nothing selected the id is 0, no method matches and the pad keeps its own.
void PadPropertyComponent::writePlayMethod()
{
    const int selected = playMethodComboBox.getSelectedId();

    for (auto& method : Pad::getPlayMethods())
        if (method.number == selected)
            pad->playmethod = method.id;
}

void PadPropertyComponent::buttonClicked(juce::Button* button)
{
    if (button == &unassignButton)
    {
        pad->filename = juce::String();
        fileNameEditor.setText({}, true);
    }
    else if (button == &advancedButton)
        showSpecialEffects();
    else if (button == &importButton)
        transfer(Transfer::receive);
    else if (button == &exportButton)
        transfer(Transfer::send);
    else if (auto* colorButton = dynamic_cast<juce::TextButton*>(button);
             colorButton != nullptr && colorButton->getRadioGroupId() == COLOR_RADIO_GROUP &&
             colorButton->getToggleState())
    {
        const auto colors = Pad::getColors();
        // The name was set to the index in makeColorButtons.
        const int index = colorButton->getName().getIntValue();

        if (juce::isPositiveAndBelow(index, (int) colors.size()))
            pad->color = colors[(size_t) index].id;
    }
}

// Runs on the return key. A refused name changes neither the file nor the pad. The typed name
// carries no extension: "kick" becomes "kick.wav".
void PadPropertyComponent::renameSoundFile()
{
    const auto folder = getSoundPadDirectory();
    const auto name = toPlainSoundName(fileNameEditor.getText());

    if (name.isEmpty() || !folder.isDirectory())
        return;

    const auto oldFile = folder.getChildFile(pad->filename.get());
    const auto newFile = folder.getChildFile(name + ".wav");

    // The target must lie directly in the pad folder and must not exist yet, so no other sound is
    // overwritten. Confirming the unchanged name of a .wav file ends here too.
    if (newFile.getParentDirectory() != folder || newFile.exists())
        return;

    // The pad takes the new name only after the move has worked; otherwise it still names the old
    // file.
    if (oldFile.moveFileTo(newFile))
        pad->filename = newFile.getFileName();
}

void PadPropertyComponent::chooseSoundFile()
{
    auto& storage = services.engine.getPropertyStorage();

    FileChooserRequest request;
    request.mode = FileChooserRequest::Mode::openFile;
    request.title = juce::translate("Select audio file");
    request.initialFileOrDirectory = storage.getDefaultLoadSaveDirectory(AUDIO_FILE_LABEL);
    request.patterns = services.engine.getAudioFileFormatManager().readFormats.getWildcardForAllFormats();
    request.parent = this;

    // The callbacks capture the pad and the engine instead of this: the pane may be replaced while
    // the chooser is open, and the sound still reaches the pad it was chosen for. The engine must
    // outlive them.
    auto padToAssign = pad;
    auto& engine = services.engine;

    services.dialogs.chooseFiles(
        request,
        [padToAssign, &engine](const juce::Array<juce::URL>& chosen)
        {
            // Done before the copy starts, and also when the chooser was cancelled.
            engine.getAudioFileManager().releaseAllFiles();
            engine.getAudioFileManager().clearFiles();

            if (chosen.isEmpty())
                return;

            const auto file = chosen.getFirst().getLocalFile();
            const bool normalize = engine.getApplicationSettings().getBoolValue(PadButton::NORMALIZE_SETTING, false);

            copyFilesToSoundPadDirectoryWithProgress(
                {file}, normalize,
                [padToAssign](const juce::Result& result, const juce::Array<juce::File>& converted)
                {
                    if (result.wasOk() && !converted.isEmpty())
                        padToAssign->assignFile(converted.getFirst());
                });

            // The folder is remembered whether or not the copy succeeds.
            engine.getPropertyStorage().setDefaultLoadSaveDirectory(AUDIO_FILE_LABEL, file.getParentDirectory());
        });
}

void PadPropertyComponent::showSpecialEffects()
{
    auto* window = getTopLevelComponent();
    auto content = std::make_unique<SpecialAssignComponent>(pad);
    const auto windowBounds = window->getScreenBounds();
    // Read before the content is moved into the box, after which the pointer is empty.
    const int contentHeight = content->getHeight();
    const auto strip =
        windowBounds.withTop(windowBounds.getBottom() - juce::jmin(contentHeight, windowBounds.getHeight()));
    // Leaves a band as high as the content in the middle of the window. With a window from y = 100
    // to 900 and content 300 high, the strip is 600 to 900, the margin 250 and the band 350 to
    // 650.
    const int margin = juce::jmax(0, (windowBounds.getHeight() - contentHeight) / 2);

    auto& box = juce::CallOutBox::launchAsynchronously(std::move(content), strip, nullptr);
    box.setArrowSize(0.0f);
    box.updatePosition(strip, windowBounds.withTrimmedTop(margin).withTrimmedBottom(margin));
}

// One transfer at a time: while currentJob is set, a further click does nothing.
void PadPropertyComponent::transfer(Transfer kind)
{
    const bool receiving = kind == Transfer::receive;

    if (currentJob != nullptr || !checkMarluneStorageAccess(services.device, !receiving, services.dialogs))
        return;

    if (receiving)
        currentJob = std::make_shared<ImportSingleSoundPadThread>(pad);
    else
        currentJob = std::make_shared<ExportSingleSoundPadThread>(pad);

    // Set before the job starts, so that the page does not replace this pane while the job changes
    // the pad.
    jobRunning = true;

    juce::Component::SafePointer<PadPropertyComponent> safeThis(this);
    // Captured by reference, because a message may have to be shown after the pane is gone. The
    // dialogs must outlive the job.
    auto& dialogs = services.dialogs;

    ProgressDialog::runJob(
        services.engine.getBackgroundJobManager(), currentJob,
        juce::translate(receiving ? "Receiving from Marlune ..." : "Sending to Marlune..."), false,
        TRANSFER_CLOSE_DELAY_MS,
        [safeThis, &dialogs](const juce::Result& result)
        {
            // The job is dropped first and jobRunning is cleared last, after the message. The pane
            // is checked anew each time. A failure without a text ends silently.
            if (safeThis != nullptr)
                safeThis->currentJob.reset();

            if (result.failed() && result.getErrorMessage().isNotEmpty())
                dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, result.getErrorMessage());

            if (safeThis != nullptr)
                safeThis->jobRunning = false;
        },
        nullptr);
}

} // namespace Orvantis

/*
 * Shows the file selected in the tree and drives its preview. A selection change runs through
 * load() into the player and ends in updateView(), which shows either the empty strip or the
 * loaded file. The player's change messages arrive at the same updateView(), so the play button
 * and the labels are derived from the player's state and not tracked separately. Only a refusal is
 * remembered here, in loadError and refusedFile, because the player then holds nothing. Deleting
 * asks first, and the answer continues in deleteUnlessUsed().
 */
#include "UI/Edit/AudioFilePreviewComponent.h"

#include "Core/Utilities.h"
#include "UI/Edit/ProjectFileUsage.h"

namespace Orvantis
{

namespace
{
constexpr int MARGIN = 20;
constexpr int LABEL_TOP = 16;
constexpr int GAP = 6;
constexpr int BUTTON_SIZE = 42;
constexpr int NAME_WIDTH = 130;
constexpr int LENGTH_WIDTH = 70;
constexpr int DATE_WIDTH = 110;

void setUpLabel(juce::Label& label, juce::Justification justification)
{
    label.setFont(juce::Font((float) AudioFilePreviewComponent::LABEL_FONT_HEIGHT, juce::Font::plain));
    label.setJustificationType(justification);
}

// Cuts off fractions of a second: 165375 samples at 44100 Hz last 3.75 s and give "00:00:03", and
// 3725 s give "01:02:05". A sample rate of 0 gives "00:00:00" instead of a division by zero.
juce::String formatLength(juce::int64 lengthInSamples, double sampleRate)
{
    auto seconds = sampleRate > 0.0 ? (int) ((double) lengthInSamples / sampleRate) : 0;
    return juce::String::formatted("%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}
} // namespace

// The thumbnail keeps using the player's format manager and transport, so `player` must stay
// declared before `thumbnail`: it is then built first and destroyed last.
AudioFilePreviewComponent::AudioFilePreviewComponent(FileTreeComponent& tree, juce::AudioDeviceManager& deviceManager,
                                                     ProjectManager& manager, DialogService& dialogService)
    : player(deviceManager), thumbnail(player.getFormatManager(), player.getTransportSource()), fileTree(tree),
      projectManager(manager), dialogs(dialogService)
{
    player.addChangeListener(this);
    fileTree.addListener(this);

    setUpLabel(nameLabel, juce::Justification::topLeft);
    setUpLabel(lengthLabel, juce::Justification::centred);
    setUpLabel(dateLabel, juce::Justification::topRight);
    setUpLabel(messageLabel, juce::Justification::centredLeft);
    // A scale of 1 keeps the label from squeezing a long refusal reason horizontally to make it
    // fit.
    messageLabel.setMinimumHorizontalScale(1.0f);

    playButton.setButtonText(">");
    // A click must not flip the picture by itself: updateView() sets the toggle state from the
    // transport, and the pause images show only while it really plays.
    playButton.setClickingTogglesState(false);
    setDrawableButtonImages(playButton, "Icons/FileList_Play_Normal.png", "Icons/FileList_Play_Over.png",
                            "Icons/FileList_Play_Over.png", {}, "Icons/FileList_Pause_Normal.png",
                            "Icons/Filelist_Pause_Over.png", "Icons/Filelist_Pause_Over.png", {});
    playButton.onClick = [this] { playButtonClicked(); };

    deleteButton.setButtonText("Del");
    deleteButton.setClickingTogglesState(false);
    setDrawableButtonImages(deleteButton, "Icons/FileList_Delete_Normal.png", "Icons/FileList_Delete_Over.png",
                            "Icons/FileList_Delete_Over.png", {}, {}, {}, {}, {});
    deleteButton.onClick = [this] { deleteButtonClicked(); };

    for (auto* child : std::initializer_list<juce::Component*>{&nameLabel, &lengthLabel, &dateLabel, &messageLabel,
                                                               &playButton, &deleteButton, &thumbnail})
        addAndMakeVisible(child);

    updateView();
}

AudioFilePreviewComponent::~AudioFilePreviewComponent()
{
    // The tree outlives this component, so it must not keep it as a listener. Leaving the tree
    // first also means that no selection can load a file during the teardown.
    fileTree.removeListener(this);
    stopPreview();
    player.removeChangeListener(this);
}

void AudioFilePreviewComponent::stopPreview() const
{
    player.stop();
}

// At 400 x 100, d is 360 and e is 68. The labels get 30 % of e, 20 px, and leave 48 px for the
// button row. That row is inset by (48 - 42) / 2 = 3 px, so it starts at y = 39 and is 42 px high.
// Two buttons and two gaps take 96 px, which leaves 264 px for the waveform.
void AudioFilePreviewComponent::resized()
{
    auto d = juce::jmax(0, getWidth() - 2 * MARGIN);
    auto e = juce::jmax(0, getHeight() - 32);
    auto labelHeight = juce::jmin(e, (int) (0.3 * e));

    juce::Rectangle<int> labelRow(MARGIN, LABEL_TOP, d, labelHeight);
    nameLabel.setBounds(labelRow.removeFromLeft(juce::jmin(d, NAME_WIDTH)));
    labelRow.removeFromLeft(GAP);
    lengthLabel.setBounds(labelRow.removeFromLeft(LENGTH_WIDTH));
    labelRow.removeFromLeft(GAP);
    dateLabel.setBounds(labelRow.removeFromLeft(DATE_WIDTH));

    auto rowSpace = e - labelHeight;
    // When the space is smaller than a button, the inset is 0 and the row shrinks to what is left.
    auto inset = juce::jmax(0, (rowSpace - BUTTON_SIZE) / 2);
    juce::Rectangle<int> buttonRow(MARGIN, LABEL_TOP + labelHeight + inset, d, juce::jmax(0, rowSpace - 2 * inset));

    deleteButton.setBounds(buttonRow.removeFromRight(juce::jmin(d, BUTTON_SIZE)));
    buttonRow.removeFromRight(GAP);
    playButton.setBounds(buttonRow.removeFromRight(BUTTON_SIZE));
    buttonRow.removeFromRight(GAP);
    thumbnail.setBounds(buttonRow);
    // The message takes the full width, over the places of the buttons too; it is visible only
    // while they are hidden.
    messageLabel.setBounds(buttonRow.withLeft(MARGIN).withRight(MARGIN + d));
}

void AudioFilePreviewComponent::selectionChanged()
{
    auto current = player.getCurrentUrl();

    if (current.isLocalFile() && !current.getLocalFile().existsAsFile())
    {
        load({});
        return;
    }

    auto selected = fileTree.getSelectedFile(0);

    if (selected.existsAsFile())
    {
        // Selecting the loaded file again must not reload it, as that would stop its playback.
        // After a refusal the player has no URL to compare with, so refusedFile keeps the same
        // file from being opened again on each selection change.
        if (juce::URL(selected) != current && selected != refusedFile)
            load(juce::URL(selected));
        return;
    }

    // A folder or an empty selection ends here. Loading nothing also forgets the refused file, so
    // selecting it later tries it again.
    load({});
}

// loadError and refusedFile must be set before updateView(), since showEmpty() reads both. A
// successful result has an empty message, which clears the previous reason.
void AudioFilePreviewComponent::load(const juce::URL& url)
{
    auto result = player.setResource(url);
    loadError = result.getErrorMessage();
    refusedFile = result.failed() ? url.getLocalFile() : juce::File();
    updateView();
}

void AudioFilePreviewComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    updateView();
}

void AudioFilePreviewComponent::updateView()
{
    auto& transport = player.getTransportSource();
    // Without dontSendNotification the new state would count as a click and call
    // playButtonClicked().
    playButton.setToggleState(transport.isPlaying(), juce::dontSendNotification);

    if (player.getCurrentUrl().isEmpty())
        showEmpty();
    else
        showLoadedFile(player.getCurrentUrl().getLocalFile());
}

void AudioFilePreviewComponent::showEmpty()
{
    // This also resets the thumbnail's file, so loading the same file again passes the comparison
    // in showLoadedFile() and rebuilds the waveform.
    thumbnail.clear();

    for (auto* label : {&lengthLabel, &dateLabel})
        label->setText({}, juce::dontSendNotification);

    // A file that was refused keeps its name, with the reason where the waveform would be.
    nameLabel.setText(loadError.isNotEmpty() ? refusedFile.getFileName() : juce::String(), juce::dontSendNotification);
    messageLabel.setText(loadError, juce::dontSendNotification);
    messageLabel.setVisible(loadError.isNotEmpty());

    for (auto* child : std::initializer_list<juce::Component*>{&thumbnail, &playButton, &deleteButton})
        child->setVisible(false);
}

void AudioFilePreviewComponent::showLoadedFile(const juce::File& file)
{
    auto* reader = player.getReader();

    nameLabel.setText(file.getFileName(), juce::dontSendNotification);
    lengthLabel.setText(reader != nullptr ? formatLength(reader->lengthInSamples, reader->sampleRate) : juce::String(),
                        juce::dontSendNotification);
    dateLabel.setText(file.getLastModificationTime().formatted("%d-%m-%Y %H:%M"), juce::dontSendNotification);
    messageLabel.setVisible(false);

    // This method runs on every start and stop as well. Setting the file each time would read the
    // waveform again and reset the visible range.
    if (thumbnail.getFile() != file)
        thumbnail.setFile(file);

    for (auto* child : std::initializer_list<juce::Component*>{&thumbnail, &playButton, &deleteButton})
        child->setVisible(true);
}

void AudioFilePreviewComponent::playButtonClicked()
{
    if (player.getTransportSource().isPlaying())
        player.stop();
    else
        player.playOrResume();
}

void AudioFilePreviewComponent::deleteButtonClicked()
{
    // The file is the one selected now: the answer comes later, when the selection may differ.
    auto file = fileTree.getSelectedFile(0);

    if (!file.existsAsFile())
        return;

    // The component may be destroyed while the question is open; the SafePointer is then null and
    // the answer is dropped. The file is captured by value for the same reason.
    juce::Component::SafePointer<AudioFilePreviewComponent> safeThis(this);
    dialogs.askOkCancel(
        juce::MessageBoxIconType::QuestionIcon, {},
        juce::translate("Are you sure you want to delete the file?\nFiles in use will not be deleted."),
        [safeThis, file](bool confirmed)
        {
            if (confirmed && safeThis != nullptr)
                safeThis->deleteUnlessUsed(file);
        },
        juce::translate("Delete"), juce::translate("Cancel"));
}

void AudioFilePreviewComponent::deleteUnlessUsed(const juce::File& file)
{
    // A file in use is kept without a further message, as the question already said so. With no
    // project open there is no usage to check.
    if (auto project = projectManager.getCurrentProject())
        if (isFileUsedByProject(*project, file))
            return;

    // Nothing may still read the file while it goes.
    if (player.getCurrentUrl().isLocalFile() && player.getCurrentUrl().getLocalFile() == file)
        load({});

    if (!file.deleteFile())
        return;

    // The other rows keep their state through the rescan.
    fileTree.rescan();
    updateView();
}

} // namespace Orvantis

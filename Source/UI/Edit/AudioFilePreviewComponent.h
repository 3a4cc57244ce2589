#pragma once

#include "Core/ProjectManager.h"
#include "UI/Common/DialogService.h"
#include "UI/Edit/AudioFilePlayer.h"
#include "UI/Edit/AudioThumbnailComponent.h"
#include "UI/Edit/FileTreeComponent.h"

namespace Orvantis
{

/** The strip under the project's file tree that previews the selected file: its name, length and
    date, its waveform with a play cursor, play/pause and delete.

    It follows the tree's selection: a file is loaded (not played) when selected, a folder or an
    empty selection empties the strip, and a file that does not open as sane audio is named with
    the reason instead of a waveform. It plays through its own AudioFilePlayer on the given audio
    device manager, beside the edit's playback. Delete asks first and removes the file only when
    the open project does not use it, stopping and unloading it before.

    Message thread only. The tree, the device manager, the project manager and the dialog service
    must outlive it.
*/
class AudioFilePreviewComponent : public juce::Component,
                                  private juce::FileBrowserListener,
                                  private juce::ChangeListener
{
public:
    AudioFilePreviewComponent(FileTreeComponent&, juce::AudioDeviceManager&, ProjectManager&, DialogService&);
    ~AudioFilePreviewComponent() override;

    /** Stops playback; the project's closing calls it. */
    void stopPreview() const;

    AudioFilePlayer& getPlayer() { return player; }

    void paint(juce::Graphics&) override {}
    void resized() override;

    static constexpr int LABEL_FONT_HEIGHT = 18;

private:
    void selectionChanged() override;
    void fileClicked(const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked(const juce::File&) override {}
    void browserRootChanged(const juce::File&) override {}
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    void load(const juce::URL&);
    void updateView();
    void showEmpty();
    void showLoadedFile(const juce::File&);
    void playButtonClicked();
    void deleteButtonClicked();
    void deleteUnlessUsed(const juce::File&);

    juce::Label nameLabel, lengthLabel, dateLabel, messageLabel;
    juce::DrawableButton playButton{"Preview", juce::DrawableButton::ImageFitted};
    juce::DrawableButton deleteButton{"Delete", juce::DrawableButton::ImageFitted};
    mutable AudioFilePlayer player;
    AudioThumbnailComponent thumbnail;
    FileTreeComponent& fileTree;
    ProjectManager& projectManager;
    DialogService& dialogs;
    juce::String loadError; // why the selected file was not loaded, empty otherwise
    juce::File refusedFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioFilePreviewComponent)
};

} // namespace Orvantis

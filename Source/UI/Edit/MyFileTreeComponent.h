#pragma once

#include "UI/Edit/DirectoryContentsChangeWatcher.h"
#include "UI/Edit/FileTreeComponent.h"
#include "UI/Edit/OpennessStateRestorer.h"

#include <functional>

namespace Orvantis
{

/** The project's file tree: follows the disk (a watcher lists the folder about once a second and
    a change rescans the list, after which open folders and selection come back), takes audio
    files dropped from the system and is the drag container of drags that start on its rows.

    A drop resolves the row under it to a target folder (the row itself for a folder, its parent
    for a file) and hands folder and files to onFilesDropped; what the drop does with them is the
    owner's. Message thread only; the list and its thread must outlive the tree.
*/
class MyFileTreeComponent : public FileTreeComponent, public juce::DragAndDropContainer, private juce::ChangeListener
{
public:
    explicit MyFileTreeComponent(FolderContentsList&);
    ~MyFileTreeComponent() override;

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    /** Which files of a drag from the system are worth a drop: true for audio by extension. */
    std::function<bool(const juce::File&)> isAudioFileByExtension;

    /** Called with the target folder and the dropped paths. */
    std::function<void(const juce::File& targetFolder, const juce::StringArray& files)> onFilesDropped;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    DirectoryContentsChangeWatcher changeWatcher;
    OpennessStateRestorer opennessRestorer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyFileTreeComponent)
};

} // namespace Orvantis

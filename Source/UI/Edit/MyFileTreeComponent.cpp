/*
 * Ties the tree to the disk and to drops from the system. Both the list and the watcher report to
 * one callback: a message from the list moves the watcher along when the folder has changed, and
 * one from the watcher saves the open state and rescans.
 */
#include "UI/Edit/MyFileTreeComponent.h"

namespace Orvantis
{

MyFileTreeComponent::MyFileTreeComponent(FolderContentsList& list)
    : FileTreeComponent(list), changeWatcher(list.getTimeSliceThread(), list.getDirectory()), opennessRestorer(*this)
{
    changeWatcher.addChangeListener(this);
    list.addChangeListener(this);
}

MyFileTreeComponent::~MyFileTreeComponent()
{
    getDirectoryList().removeChangeListener(this);
    changeWatcher.removeChangeListener(this);
}

bool MyFileTreeComponent::isInterestedInFileDrag(const juce::StringArray& files)
{
    for (const auto& path : files)
        if (isAudioFileByExtension != nullptr && isAudioFileByExtension(juce::File(path)))
            return true;

    return false;
}

void MyFileTreeComponent::filesDropped(const juce::StringArray& files, int, int y)
{
    auto* previouslySelected = getSelectedItem(0);
    auto* item = getItemAt(y);

    if (item == nullptr)
        return;

    juce::File target;

    if (item->canBeSelected())
    {
        // Selected just for the drop, because getSelectedFile is what turns the row into a file;
        // the earlier selection is put back below.
        item->setSelected(true, true, juce::dontSendNotification);
        target = getSelectedFile(0);
    }

    if (target.exists() && onFilesDropped != nullptr)
        onFilesDropped(target.isDirectory() ? target : target.getParentDirectory(), files);

    if (previouslySelected != nullptr)
        previouslySelected->setSelected(true, true, juce::dontSendNotification);
    else
        clearSelectedItems();
}

void MyFileTreeComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& list = getDirectoryList();

    if (source == &list)
    {
        // Without this test the refresh would never end, as each one brings another message from
        // the list.
        if (changeWatcher.getDirectory() != list.getDirectory())
        {
            changeWatcher.setDirectory(list.getDirectory());
            list.refresh();
        }
        return;
    }

    // The state must be taken before the rescan, which can remove rows.
    opennessRestorer.startRestorerAction();
    rescan();
}

} // namespace Orvantis

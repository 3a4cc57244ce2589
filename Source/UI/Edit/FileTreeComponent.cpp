/*
 * Hangs an item tree under a root that is never shown and fed by the caller's list. Selection,
 * rescans and row height go from the tree to the items, while clicks and selection changes come
 * back from the rows through the send methods and on to the listeners. A refresh replaces the root
 * with all its rows, whereas a rescan keeps the root.
 */
#include "UI/Edit/FileTreeComponent.h"

#include "UI/Edit/FileListTreeItem.h"

namespace Orvantis
{

FileTreeComponent::FileTreeComponent(FolderContentsList& listToShow) : directoryList(listToShow)
{
    setRootItemVisible(false);
    refresh();
}

FileTreeComponent::~FileTreeComponent()
{
    // TreeView does not own its root item, so the tree must delete it, here while the members its
    // rows refer to still exist.
    deleteRootItem();
}

void FileTreeComponent::refresh()
{
    deleteRootItem();

    auto root = std::make_unique<FileListTreeItem>(*this, nullptr, 0, directoryList.getDirectory(),
                                                   directoryList.getTimeSliceThread());
    // Not owned: the list belongs to the caller and serves the next root as well.
    root->setSubContentsList(&directoryList, false);
    setRootItem(root.release());
}

void FileTreeComponent::rescan()
{
    if (auto* root = dynamic_cast<FileListTreeItem*>(getRootItem()))
        root->refreshContents();
}

juce::File FileTreeComponent::getSelectedFile(int index) const
{
    if (auto* item = dynamic_cast<const FileListTreeItem*>(getSelectedItem(index)))
        return item->file;

    return {};
}

void FileTreeComponent::deselectAllFiles()
{
    clearSelectedItems();
}

void FileTreeComponent::scrollToTop()
{
    getViewport()->getVerticalScrollBar().setCurrentRangeStart(0);
}

void FileTreeComponent::setSelectedFile(const juce::File& target)
{
    auto* root = dynamic_cast<FileListTreeItem*>(getRootItem());

    // A file is no child of itself, so asking for the root folder also clears the selection.
    if (root == nullptr || !target.isAChildOf(root->file))
    {
        clearSelectedItems();
        return;
    }

    root->selectFile(target);
}

void FileTreeComponent::setItemHeight(int newHeight)
{
    if (itemHeight == newHeight)
        return;

    itemHeight = newHeight;

    if (auto* root = getRootItem())
        root->treeHasChanged();

    repaint();
}

void FileTreeComponent::addListener(juce::FileBrowserListener* listener)
{
    listeners.add(listener);
}

void FileTreeComponent::removeListener(juce::FileBrowserListener* listener)
{
    listeners.remove(listener);
}

void FileTreeComponent::sendSelectionChangeMessage()
{
    // A listener may delete this tree in its callback; the checker then stops the remaining calls.
    juce::Component::BailOutChecker checker(this);
    listeners.callChecked(checker, [](juce::FileBrowserListener& l) { l.selectionChanged(); });
}

void FileTreeComponent::sendMouseClickMessage(const juce::File& file, const juce::MouseEvent& e)
{
    juce::Component::BailOutChecker checker(this);
    listeners.callChecked(checker, [&](juce::FileBrowserListener& l) { l.fileClicked(file, e); });
}

void FileTreeComponent::sendDoubleClickMessage(const juce::File& file)
{
    juce::Component::BailOutChecker checker(this);
    listeners.callChecked(checker, [&](juce::FileBrowserListener& l) { l.fileDoubleClicked(file); });
}

} // namespace Orvantis

#pragma once

#include "UI/Edit/FolderContentsList.h"

namespace Orvantis
{

class FileTreeComponent;

/** One row of a FileTreeComponent: a file, or a folder whose rows come from a contents list of
    its own, made when the folder is first opened (with the parent's filter and thread) and brought
    in step whenever that list reports: rows of files still listed are kept as they are (open,
    selected), new ones are added in the list's order and rows of vanished files go.

    Its row component is an ItemView. The row shows the look-and-feel's folder or document image:
    this platform gives no icons of its own for files. Message thread only.
*/
class FileListTreeItem : public juce::TreeViewItem, private juce::ChangeListener
{
public:
    FileListTreeItem(FileTreeComponent& owner, FolderContentsList* parentContents, int indexInContents,
                     const juce::File&, juce::TimeSliceThread&);
    ~FileListTreeItem() override;

    /** Shows this list's entries as the sub-items; the item owns it when `owned`. */
    void setSubContentsList(FolderContentsList*, bool owned);

    /** Selects the item of `target` below this one, opening folders on the way; a folder still
        being scanned is searched again when its list reports. */
    void selectFile(const juce::File& target);

    /** Rescans this folder and every open folder below it. */
    void refreshContents();

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void itemOpennessChanged(bool isNowOpen) override;
    int getItemHeight() const override;
    std::unique_ptr<juce::Component> createItemComponent() override;
    bool customComponentUsesTreeViewMouseHandler() const override { return true; }
    void itemClicked(const juce::MouseEvent&) override;
    void itemDoubleClicked(const juce::MouseEvent&) override;
    void itemSelectionChanged(bool isNowSelected) override;
    juce::var getDragSourceDescription() override;

    /** Draws the row: icon, name and, on wide rows, size and date. */
    void paintRow(juce::Graphics&, int width, int height);

    const juce::File file;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    void rebuildItemsFromContentsList();
    void takeEntry(FolderContentsList*, int index);
    void removeSubContentsList();

    FileTreeComponent& owner;
    FolderContentsList* parentContentsList;
    int indexInContentsList;
    std::unique_ptr<FolderContentsList> ownedSubContentsList;
    FolderContentsList* subContentsList = nullptr;
    bool isDirectory = true;
    juce::TimeSliceThread& thread;
    juce::String fileSize, modTime;
    juce::File pendingSelection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FileListTreeItem)
};

} // namespace Orvantis

#pragma once

#include "UI/Edit/FolderContentsList.h"

namespace Orvantis
{

/** The file browser's tree of a folder: one row per file or sub-folder that its FolderContentsList
    finds, scanned on the list's time-slice thread, so a folder of any size never holds up the
    message thread.

    Rows are FileListTreeItems with their own row component (a hover fill, a press selects the row
    alone), all of the height that setItemHeight gives. It is the source of every file drag of the
    browser: a press selects its row, so a drop target can rely on the drag's source component
    being a FileTreeComponent whose getSelectedFile(0) is the dragged file.

    Selection changes, clicks and double clicks go to the juce::FileBrowserListeners added with
    addListener. Message thread only; the list must outlive the tree.
*/
class FileTreeComponent : public juce::TreeView
{
public:
    explicit FileTreeComponent(FolderContentsList&);
    ~FileTreeComponent() override;

    int getNumSelectedFiles() const { return getNumSelectedItems(); }

    /** The file of the index-th selected row; an empty File when there is none. */
    juce::File getSelectedFile(int index = 0) const;
    void deselectAllFiles();
    void scrollToTop();

    /** Selects the row of `file`, opening folders on the way, or deselects all when it is not
        in the tree's folder. */
    void setSelectedFile(const juce::File&);

    /** Rebuilds the rows from the list's folder. */
    void refresh();

    /** Rescans the list's folder and every open folder below it; rows that stay keep their state. */
    void rescan();

    void setItemHeight(int newHeight);
    int getItemHeight() const { return itemHeight; }

    void setDragAndDropDescription(const juce::String& description) { dragAndDropDescription = description; }
    const juce::String& getDragAndDropDescription() const { return dragAndDropDescription; }

    FolderContentsList& getDirectoryList() const { return directoryList; }

    void addListener(juce::FileBrowserListener*);
    void removeListener(juce::FileBrowserListener*);

    /** Called by the rows. */
    void sendSelectionChangeMessage();
    void sendMouseClickMessage(const juce::File&, const juce::MouseEvent&);
    void sendDoubleClickMessage(const juce::File&);

private:
    FolderContentsList& directoryList;
    juce::ListenerList<juce::FileBrowserListener> listeners;
    int itemHeight = 22;
    juce::String dragAndDropDescription;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FileTreeComponent)
};

} // namespace Orvantis

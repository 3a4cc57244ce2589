/*
 * Represents one file or folder as a row of the file tree and fills in a folder's rows when it
 * opens. An open folder reads from a contents list that scans on a thread shared with the other
 * rows. When the list reports a change, the item rebuilds its rows and resumes a selection that
 * was waiting for them. Clicks and selection changes are passed on to the owning tree component.
 */
#include "UI/Edit/FileListTreeItem.h"

#include "UI/Edit/FileTreeComponent.h"
#include "UI/Edit/ItemView.h"

#include <map>

namespace Orvantis
{

FileListTreeItem::FileListTreeItem(FileTreeComponent& treeComponent, FolderContentsList* parentContents,
                                   int indexInContents, const juce::File& f, juce::TimeSliceThread& t)
    : file(f), owner(treeComponent), parentContentsList(parentContents), thread(t)
{
    takeEntry(parentContents, indexInContents);
}

// Runs for new rows and again for rows kept after a rescan, whose position, size or date may have
// changed. With a null list or an index without an entry, only the index is updated.
void FileListTreeItem::takeEntry(FolderContentsList* contents, int index)
{
    indexInContentsList = index;
    FolderContentsList::Entry entry;

    if (contents != nullptr && contents->getEntry(index, entry))
    {
        fileSize = juce::File::descriptionOfSizeInBytes(entry.fileSize);
        modTime = entry.modificationTime.formatted("%d %b '%y %H:%M");
        isDirectory = entry.isDirectory;
    }
}

FileListTreeItem::~FileListTreeItem()
{
    // The rows go first because they hold a pointer to the list that the next call may delete.
    clearSubItems();
    removeSubContentsList();
}

bool FileListTreeItem::mightContainSubItems()
{
    return isDirectory;
}

// Names within one folder are unique; the root of an empty tree still needs a name to store
// the tree's openness under.
juce::String FileListTreeItem::getUniqueName() const
{
    return file.getFileName().isNotEmpty() ? file.getFileName() : juce::String("/");
}

int FileListTreeItem::getItemHeight() const
{
    return owner.getItemHeight();
}

juce::var FileListTreeItem::getDragSourceDescription()
{
    return owner.getDragAndDropDescription();
}

std::unique_ptr<juce::Component> FileListTreeItem::createItemComponent()
{
    return std::make_unique<ItemView>(*this);
}

void FileListTreeItem::itemOpennessChanged(bool isNowOpen)
{
    if (!isNowOpen)
        return;

    // The disk is asked again because the list entry may be older than what is there now.
    isDirectory = file.isDirectory();

    if (!isDirectory)
        return;

    // The list is made at the first opening and kept after closing. It copies the parent list's
    // filter and kinds, so the same rules hold further down. An item without a parent list gets
    // none here and depends on setSubContentsList.
    if (subContentsList == nullptr && parentContentsList != nullptr)
    {
        auto list = std::make_unique<FolderContentsList>(parentContentsList->getFilter(), thread);
        list->setDirectory(file, parentContentsList->isFindingDirectories(), parentContentsList->isFindingFiles());
        ownedSubContentsList = std::move(list);
        subContentsList = ownedSubContentsList.get();
        subContentsList->addChangeListener(this);
    }

    // Shows what the list holds now; entries found later arrive through changeListenerCallback.
    rebuildItemsFromContentsList();
}

// With owned set the item deletes the list; otherwise the caller must keep it alive while it is in
// use here. The list must not be null, nor the one already owned, since the first step deletes
// that.
void FileListTreeItem::setSubContentsList(FolderContentsList* list, bool owned)
{
    removeSubContentsList();

    subContentsList = list;
    if (owned)
        ownedSubContentsList.reset(list);

    list->addChangeListener(this);
}

void FileListTreeItem::removeSubContentsList()
{
    if (subContentsList != nullptr)
        subContentsList->removeChangeListener(this);

    subContentsList = nullptr;
    ownedSubContentsList.reset();
}

// Opens the folders on the way to the target and selects its row. For Podcast/a/b.wav the item
// above Podcast opens, then Podcast, then a, each handing the target to its children; branches
// that do not contain it return early.
void FileListTreeItem::selectFile(const juce::File& target)
{
    pendingSelection = juce::File();

    if (file == target)
    {
        setSelected(true, true);
        return;
    }

    if (!target.isAChildOf(file))
        return;

    setOpen(true);

    // A list that is still scanning may lack the row, so the target is kept and tried again at the
    // next change. Once the scan is over, a target that was not found is forgotten.
    if (subContentsList != nullptr && subContentsList->isStillLoading())
        pendingSelection = target;

    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<FileListTreeItem*>(getSubItem(i)))
            child->selectFile(target);
}

void FileListTreeItem::changeListenerCallback(juce::ChangeBroadcaster*)
{
    rebuildItemsFromContentsList();

    // Passes a copy because selectFile takes a reference and clears pendingSelection first, which
    // would wipe its own argument.
    if (pendingSelection != juce::File())
        selectFile(juce::File(pendingSelection));
}

void FileListTreeItem::rebuildItemsFromContentsList()
{
    if (!isOpen() || subContentsList == nullptr)
    {
        clearSubItems();
        return;
    }

    // Rows that stay keep their state, so a rescan never closes a folder or drops the selection.
    std::map<juce::String, std::unique_ptr<FileListTreeItem>> previous;

    // Going backwards keeps the remaining indices valid. The rows are taken out undeleted and
    // belong to the map until they are added again.
    for (int i = getNumSubItems(); --i >= 0;)
    {
        auto* child = dynamic_cast<FileListTreeItem*>(getSubItem(i));
        removeSubItem(i, child == nullptr);

        if (child != nullptr)
            previous[child->file.getFullPathName()].reset(child);
    }

    auto numFiles = subContentsList->getNumFiles();

    for (int i = 0; i < numFiles; ++i)
    {
        auto childFile = subContentsList->getFile(i);
        auto kept = previous.find(childFile.getFullPathName());

        // Releasing a row leaves null in the map, so a path listed twice gets a new row the second
        // time. Rows still in the map at the end are no longer listed and are deleted with it.
        if (kept != previous.end() && kept->second != nullptr)
        {
            auto* child = kept->second.release();
            child->takeEntry(subContentsList, i);
            addSubItem(child);
        }
        else
        {
            addSubItem(new FileListTreeItem(owner, subContentsList, i, childFile, thread));
        }
    }
}

void FileListTreeItem::refreshContents()
{
    // Only rows that exist now are visited, and one without a list of its own just passes the call
    // on.
    if (subContentsList != nullptr)
        subContentsList->refresh();

    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<FileListTreeItem*>(getSubItem(i)))
            child->refreshContents();
}

void FileListTreeItem::paintRow(juce::Graphics& g, int width, int height)
{
    auto& lookAndFeel = owner.getLookAndFeel();

    if (isSelected())
        g.fillAll(lookAndFeel.findColour(juce::PopupMenu::highlightedBackgroundColourId));

    constexpr int iconWidth = 32;
    if (auto* image = isDirectory ? lookAndFeel.getDefaultFolderImage() : lookAndFeel.getDefaultDocumentFileImage())
        image->drawWithin(g, {2.0f, 2.0f, iconWidth - 4.0f, (float) height - 4.0f},
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);

    g.setColour(lookAndFeel.findColour(isSelected() ? juce::PopupMenu::highlightedTextColourId
                                                    : juce::PopupMenu::textColourId));
    g.setFont((float) height * 0.8f);

    // Size and date only where the row is wide enough to keep the name readable.
    constexpr int detailsFromWidth = 450;
    // At a width of 500 a file's name gets 318 pixels and ends at 350; the size runs from 350 to
    // 392 and the date from 400 to 492. Folders and rows up to 450 wide give the name the whole
    // width.
    auto nameWidth =
        width > detailsFromWidth && !isDirectory ? juce::roundToInt(width * 0.7f) - iconWidth : width - iconWidth - 4;
    g.drawFittedText(file.getFileName(), iconWidth, 0, nameWidth, height, juce::Justification::centredLeft, 1);

    if (width > detailsFromWidth && !isDirectory)
    {
        auto sizeX = juce::roundToInt(width * 0.7f);
        auto dateX = juce::roundToInt(width * 0.8f);
        g.setFont((float) height * 0.5f);
        g.setColour(juce::Colours::darkgrey);
        g.drawFittedText(fileSize, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText(modTime, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
    }
}

void FileListTreeItem::itemClicked(const juce::MouseEvent& e)
{
    owner.sendMouseClickMessage(file, e);
}

void FileListTreeItem::itemDoubleClicked(const juce::MouseEvent& e)
{
    // The base class opens or closes a folder here, so the owner is told after that has happened.
    juce::TreeViewItem::itemDoubleClicked(e);
    owner.sendDoubleClickMessage(file);
}

void FileListTreeItem::itemSelectionChanged(bool)
{
    // Runs for the row that loses the selection as well as for the one that gains it.
    owner.sendSelectionChangeMessage();
}

} // namespace Orvantis

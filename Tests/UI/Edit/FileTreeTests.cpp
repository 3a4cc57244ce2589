/*
 * Checks that the tree mirrors the project folder: which entries it lists, how it follows changes
 * on disk, and what it hands to a drag target. Most steps change the disk, then poll with
 * waitForRow until the tree has caught up. Checks that a row is absent come after a wait for some
 * other row or poll for the removal itself, since a tree that has not scanned yet would pass them
 * too early. Other tests cover a very large folder and a link that forms a cycle.
 */
#include "UI/Edit/FileBrowserFixture.h"

#include "Support/TestWavFiles.h"

using halden::test::FileBrowserTest;
using halden::test::UiHarness;

namespace
{
// Reads only the root's direct children, and gives an empty list while the tree has no root.
juce::StringArray getTopLevelNames(juce::TreeView& tree)
{
    juce::StringArray names;
    if (auto* root = tree.getRootItem())
        for (int i = 0; i < root->getNumSubItems(); ++i)
            names.add(root->getSubItem(i)->getUniqueName());
    return names;
}
} // namespace

TEST_F(FileBrowserTest, ListsOnlyThePodcastAndSoundPadFoldersAndNoProjectDocuments)
{
    // The capital letters matter: the project's own Show.vmq is hidden, while the same extension
    // in capitals is shown.
    auto shown = getProjectFolder().getChildFile("notes.VMQ");
    auto hiddenFile = getProjectFolder().getChildFile("old.edit");
    // The lower-case podcast is a folder of its own beside Podcast, which takes a file system that
    // tells case apart.
    auto hiddenFolders = {getProjectFolder().getChildFile("Marlune"), getProjectFolder().getChildFile("podcast"),
                          getProjectFolder().getChildFile("Podcast/Other")};
    // createDirectory also makes missing parents, so the project folder already holds these
    // entries when openProject creates the project in it.
    getPodcastFolder().getChildFile("Podcast").createDirectory();
    shown.replaceWithText("x");
    hiddenFile.replaceWithText("x");
    for (auto hiddenFolder : hiddenFolders)
        hiddenFolder.createDirectory();

    openProject();
    // These rows are awaited first, so that the absence checks below look at a tree that has been
    // filled.
    ASSERT_NE(waitForRow(shown), nullptr) << "only the exact extensions hide a file";
    ASSERT_NE(waitForRow(getSoundPadFolder()), nullptr);
    ASSERT_NE(waitForRow(getPodcastFolder().getChildFile("Podcast")), nullptr) << "a nested Podcast folder shows";

    EXPECT_FALSE(getTopLevelNames(getTree()).contains("Show.vmq"));
    EXPECT_EQ(findRow(hiddenFile), nullptr);
    for (auto hiddenFolder : hiddenFolders)
        EXPECT_EQ(findRow(hiddenFolder), nullptr) << hiddenFolder.getFileName();

    UiHarness::saveSnapshot(parent, "project-folders");
}

TEST_F(FileBrowserTest, FollowsFilesAddedRenamedAndDeletedOnDiskAndKeepsTheSelection)
{
    openProject();
    auto first = getPodcastFolder().getChildFile("first.wav");
    ASSERT_TRUE(halden::test::TestWavFiles::writeWav(first, {}));
    ASSERT_NE(waitForRow(first), nullptr) << "a new file shows within about a second";

    clickRow(first);
    ASSERT_EQ(getTree().getSelectedFile(0), first);

    // A file in the other folder makes the tree scan again while first is selected.
    auto second = getSoundPadFolder().getChildFile("Second.wav");
    halden::test::TestWavFiles::writeWav(second, {});
    ASSERT_NE(waitForRow(second), nullptr);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getTree().getSelectedFile(0) == first; }))
        << "the selection comes back after the rescan";

    auto renamed = getSoundPadFolder().getChildFile("second.wav");
    ASSERT_TRUE(second.moveFileTo(renamed));
    ASSERT_NE(waitForRow(renamed), nullptr) << "names differing in case only are different files here";
    // The new name is already listed, so the old one must have left with the same change.
    EXPECT_EQ(findRow(second), nullptr);

    ASSERT_TRUE(renamed.deleteFile());
    EXPECT_TRUE(UiHarness::waitUntil([&] { return findRow(renamed) == nullptr; }));
    UiHarness::saveSnapshot(parent, "after-changes");
}

TEST_F(FileBrowserTest, AFolderOfTenThousandFilesListsWhileTheMessageThreadKeepsRunning)
{
    // openProject is not used here, because the files must exist between creating and opening the
    // project for the first listing to meet them all.
    auto made = projectManager.createProject("Show", folder.getFullPathName(), false);
    ASSERT_NE(made, nullptr);
    constexpr int numFiles = 10000;
    for (int i = 0; i < numFiles; ++i)
        getPodcastFolder().getChildFile("take " + juce::String(i) + ".wav").create();

    project = projectManager.openProject(made->file);
    ASSERT_NE(project, nullptr);

    // While the folder is listed, posted messages keep being delivered: nothing holds the loop.
    auto lastFile = getPodcastFolder().getChildFile("take " + juce::String(numFiles - 1) + ".wav");
    // The limit of 600 round trips ends the loop if the last file never shows up, and the ASSERT
    // after it then reports that.
    int roundTrips = 0;
    while (findRow(lastFile) == nullptr && roundTrips < 600)
    {
        // The callback shares ownership of the flag, because a failed ASSERT leaves the loop while
        // the message may still be waiting to run.
        auto delivered = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([delivered] { *delivered = true; });
        ASSERT_TRUE(UiHarness::waitUntil([&] { return *delivered; }, 5000)) << "the message thread was blocked";
        ++roundTrips;
    }

    ASSERT_NE(findRow(lastFile), nullptr);
    auto* podcastRow = findRow(getPodcastFolder());
    ASSERT_NE(podcastRow, nullptr);
    EXPECT_EQ(podcastRow->getNumSubItems(), numFiles);
    UiHarness::saveSnapshot(parent, "ten-thousand-files");
}

namespace
{
/** Stands where a pad or a track lane would: takes drags whose source is the file tree and
    reads the dragged file as those targets do. */
struct FileDropTarget : public juce::Component, public juce::DragAndDropTarget
{
    bool isInterestedInDragSource(const SourceDetails& details) override
    {
        return dynamic_cast<Orvantis::FileTreeComponent*>(details.sourceComponent.get()) != nullptr;
    }

    void itemDropped(const SourceDetails& details) override
    {
        // The cast needs no null check, as JUCE calls itemDropped only on a target that accepted
        // the source in isInterestedInDragSource.
        droppedFile = dynamic_cast<Orvantis::FileTreeComponent*>(details.sourceComponent.get())->getSelectedFile(0);
        description = details.description.toString();
    }

    juce::File droppedFile;
    juce::String description;
};
} // namespace

TEST_F(FileBrowserTest, ARowDraggedOntoATargetHandsOverTheTreeWithTheDraggedFileSelected)
{
    FileDropTarget target;
    // The target covers x from 0 to 400. The unfolded panel starts at 900 - 424 = 476, so the two
    // do not overlap.
    target.setBounds(0, 0, 400, 800);
    parent.addAndMakeVisible(target);
    openProject();
    auto take = getPodcastFolder().getChildFile("take.wav");
    auto other = getPodcastFolder().getChildFile("other.wav");
    ASSERT_TRUE(halden::test::TestWavFiles::writeWav(take, {}));
    ASSERT_TRUE(halden::test::TestWavFiles::writeWav(other, {}));
    // Another row is selected first, so the test can tell whether the press moves the selection to
    // the dragged row.
    clickRow(other);

    auto* row = waitForRow(take);
    ASSERT_NE(row, nullptr);
    auto from = getRowCentre(*row);
    // This is the target's centre in tree coordinates. Its x is negative, because the tree lies to
    // the right of the target.
    auto to = getTree().getLocalPoint(&parent, juce::Point<int>(200, 400));
    ui->drag(getTree(), from, to, 20);

    ASSERT_TRUE(UiHarness::waitUntil([&] { return target.droppedFile != juce::File(); }));
    EXPECT_EQ(target.droppedFile, take) << "the press selected the dragged row alone";
    // The description does not name the file, so a target has to ask the tree for its selection.
    EXPECT_EQ(target.description, "XXX");
}

TEST_F(FileBrowserTest, ALinkBackUpTheTreeDoesNotStopTheWatch)
{
    openProject();
    // The link in Podcast points to the project folder above it, so a scan that followed links
    // would go through loop/Podcast/loop without end.
    ASSERT_TRUE(getProjectFolder().createSymbolicLink(getPodcastFolder().getChildFile("loop"), true));

    // Written after the link and in another folder, this file shows up only if scans still run to
    // completion.
    auto take = getSoundPadFolder().getChildFile("after-link.wav");
    ASSERT_TRUE(halden::test::TestWavFiles::writeWav(take, {}));
    EXPECT_NE(waitForRow(take), nullptr);
}

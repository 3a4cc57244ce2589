/*
 * Checks that FreedesktopTrash moves files into a trash folder with a record of where they came
 * from, and that PodcastFolderCleanup sends only the right files there. The fixture keeps the
 * podcast folder and the trash under one temporary root. The tests make files in the podcast
 * folder, move them directly or through the cleanup, and then look for them in both places.
 */
#include "Core/FreedesktopTrash.h"
#include "UI/Edit/PodcastFolderCleanup.h"

#include <gtest/gtest.h>

namespace
{
using Orvantis::FreedesktopTrash;
using Orvantis::PodcastFolderCleanup;

class TrashTest : public testing::Test
{
protected:
    TrashTest()
    {
        root.createDirectory();
        podcast.createDirectory();
    }
    ~TrashTest() override { root.deleteRecursively(); }

    // The content names the file, so it can still be recognised after the move.
    juce::File makeFile(const juce::String& name, const juce::File& folder)
    {
        auto file = folder.getChildFile(name);
        file.replaceWithText("take of " + name);
        return file;
    }

    // createTempFile only picks an unused name, so the constructor can make a folder of it. The
    // two members below are derived from root, which therefore has to come first.
    juce::File root = juce::File::createTempFile("trash-test");
    juce::File podcast = root.getChildFile("My Show/Podcast");
    // A data folder of its own keeps the tests out of the user's real trash.
    FreedesktopTrash trash{root.getChildFile("data")};
};

TEST_F(TrashTest, AMovedFileKeepsItsContentAndARecordToRestoreIt)
{
    auto take = makeFile("Show_Track 1_Take_1.wav", podcast);
    ASSERT_TRUE(trash.moveToTrash(take));

    EXPECT_FALSE(take.exists());
    auto trashed = trash.getFilesFolder().getChildFile(take.getFileName());
    EXPECT_EQ(trashed.loadFileAsString(), "take of Show_Track 1_Take_1.wav");

    juce::StringArray record;
    record.addLines(trash.getInfoFolder().getChildFile(take.getFileName() + ".trashinfo").loadFileAsString());
    // Fatal, because the lines are read by index below.
    ASSERT_GE(record.size(), 3);
    EXPECT_EQ(record[0], "[Trash Info]");
    // The record holds the full path with spaces written as %20. The expected text encodes nothing
    // else, so the path of the temporary folder must not hold other characters that need it.
    EXPECT_EQ(record[1],
              "Path=" + take.getParentDirectory().getFullPathName().replace(" ", "%20") + "/Show_Track%201_Take_1.wav");
    EXPECT_TRUE(record[2].startsWith("DeletionDate="));
    // The time of the move varies, so only the length of the line is compared.
    EXPECT_EQ(record[2].length(), juce::String("DeletionDate=2026-12-31T15:00:00").length());
}

TEST_F(TrashTest, SameNamesGetTheirOwnPlaces)
{
    auto other = root.getChildFile("Other/Podcast");
    other.createDirectory();
    ASSERT_TRUE(trash.moveToTrash(makeFile("a.wav", podcast)));
    ASSERT_TRUE(trash.moveToTrash(makeFile("a.wav", other)));
    EXPECT_TRUE(trash.getFilesFolder().getChildFile("a.wav").existsAsFile());
    // The second a.wav gets its number before the extension, and its record takes the same new
    // name.
    EXPECT_TRUE(trash.getFilesFolder().getChildFile("a.2.wav").existsAsFile());
    EXPECT_TRUE(trash.getInfoFolder().getChildFile("a.2.wav.trashinfo").existsAsFile());
}

TEST_F(TrashTest, AFileStaysWhenNoTrashCanBeUsed)
{
    // A plain file where a folder is needed stops the trash for every user, root included, which
    // taking away permissions would not.
    auto blocked = root.getChildFile("blocked");
    blocked.replaceWithText("a file where the data folder should be");
    FreedesktopTrash unusable{blocked};
    auto take = makeFile("take.wav", podcast);
    EXPECT_FALSE(unusable.moveToTrash(take));
    EXPECT_TRUE(take.existsAsFile());
}

TEST_F(TrashTest, CleanupTrashesOnlyUnusedDottedFilesComparingCanonicalPaths)
{
    auto used = makeFile("used.wav", podcast);
    auto viaLink = makeFile("linked.wav", podcast);
    auto unused = makeFile("unused.wav", podcast);
    auto undotted = makeFile("README", podcast);
    auto nested = podcast.getChildFile("sub");
    nested.createDirectory();
    makeFile("deep.wav", nested);
    auto link = root.getChildFile("link");
    ASSERT_TRUE(podcast.createSymbolicLink(link, true));

    // The same folder is spelled once with ".." and once through a symbolic link, so comparing
    // plain strings would trash used.wav and linked.wav. The relative path matches none of the
    // files and must do no harm.
    const juce::StringArray usedPaths{podcast.getFullPathName() + "/../Podcast/used.wav",
                                      link.getChildFile("linked.wav").getFullPathName(), "relative.wav"};
    auto moved = PodcastFolderCleanup::moveUnusedFilesToTrash(podcast, usedPaths, trash);

    // README stays because its name has no dot, and deep.wav because the cleanup does not go into
    // subfolders.
    EXPECT_EQ(moved, juce::Array<juce::File>({unused}));
    EXPECT_TRUE(used.existsAsFile());
    EXPECT_TRUE(viaLink.existsAsFile());
    EXPECT_TRUE(undotted.existsAsFile());
    EXPECT_TRUE(nested.getChildFile("deep.wav").existsAsFile());
    EXPECT_TRUE(trash.getFilesFolder().getChildFile("unused.wav").existsAsFile());
}

TEST_F(TrashTest, CleanupKeepsTheEditsTakesWrittenAfterTheDocumentOnly)
{
    auto document = podcast.getSiblingFile("Weekly Show.vmq");
    ASSERT_TRUE(document.replaceWithText("the project"));
    // An hour back leaves room for file times on both sides of the save that are still in the
    // past.
    const auto saved = juce::Time::getCurrentTime() - juce::RelativeTime::hours(1);
    ASSERT_TRUE(document.setLastModificationTime(saved));

    const struct
    {
        const char* name;
        bool newer;
        // To be kept, a file must be newer than the document, start with this edit's name and have
        // the take part. The track may be empty, as in "Weekly Show__Take_2.wav".
        bool kept;
    } cases[] = {
        {"Weekly Show_Track 1_Take_1.wav", true, true},   {"Weekly Show__Take_2.wav", true, true},
        {"Weekly Show_Track 1_Take_3.wav", false, false}, {"Other Show_Track 1_Take_1.wav", true, false},
        {"Weekly Show_Track 1.wav", true, false},         {"dropped in.wav", true, false},
    };

    for (auto& c : cases)
    {
        auto file = makeFile(c.name, podcast);
        // Set after the writing, which would otherwise leave the current time on the file and make
        // each one newer than the document.
        ASSERT_TRUE(file.setLastModificationTime(saved + juce::RelativeTime::minutes(c.newer ? 1 : -1)));
    }

    // No path is given as used, so only the keepUnsavedTakes filter can hold a file back.
    PodcastFolderCleanup::moveUnusedFilesToTrash(
        podcast, {}, trash,
        PodcastFolderCleanup::keepUnsavedTakes(document, "%projectdir%/Podcast/%edit%_%track%_Take_%take%",
                                               "Weekly Show"));

    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(podcast.getChildFile(c.name).existsAsFile(), c.kept);
        EXPECT_EQ(trash.getFilesFolder().getChildFile(c.name).existsAsFile(), !c.kept);
    }
}

} // namespace

/*
 * Deletes and duplicates projects on real files in a temporary folder, then looks at the disk to
 * see what went, what stayed and what was copied. The fixture makes a projects folder, and each
 * test places a document with its recording there before it calls `ProjectFolder`. The projects
 * folder is passed to each call, because a document lying directly in it does not own the folder
 * around it. Failing calls must leave the disk and the `copy` output as they were.
 */
#include "Core/Project_.h"
#include "UI/Common/ProjectFolder.h"

#include <gtest/gtest.h>

namespace
{

using Orvantis::ProjectFolder;

/** A folder of test files: a projects folder and places a document may sit in. */
class ProjectFiles : public testing::Test
{
protected:
    // `TemporaryFile` only picks an unused name. Creating "Projects" below it also creates the
    // missing parent, which makes `root` a folder.
    ProjectFiles() { projects.createDirectory(); }
    // `root` is a filled folder by now, which the plain file deletion in `TemporaryFile`'s
    // destructor cannot remove, so the tree is deleted here first.
    ~ProjectFiles() override { root.getFile().deleteRecursively(); }

    /** A document with a recording beside it, in `folder`. */
    juce::File makeDocument(const juce::File& folder, const juce::String& name)
    {
        folder.getChildFile(Orvantis::Project::PODCAST_FOLDER).createDirectory();
        folder.getChildFile(Orvantis::Project::PODCAST_FOLDER).getChildFile("take.wav").replaceWithText("audio");
        auto document = folder.getChildFile(name + ".vmq");
        document.replaceWithText("<PROJECT/>");
        return document;
    }

    juce::TemporaryFile root;
    // Must stay below `root`: members are initialised in order of declaration, and this one reads
    // `root`.
    juce::File projects = root.getFile().getChildFile("Projects");
};

struct PlaceCase
{
    const char* name;
    const char* folder; // below the test folder; "" is the projects folder itself
    // True if deleting the document should take the whole folder, including files that are not the
    // project's.
    bool folderGoes;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeletePlace : public ProjectFiles, public testing::WithParamInterface<PlaceCase>
{
};

TEST_P(DeletePlace, TakesTheFolderOnlyWhenItIsTheProjectsOwn)
{
    const auto& c = GetParam();
    // The document is called "Show" in every case, so only the folder varies: "Show" matches it,
    // "Shows" is a near miss, and "" puts the document straight into the projects folder.
    const auto folder = juce::String(c.folder).isEmpty() ? projects : projects.getChildFile(c.folder);
    folder.createDirectory();
    auto document = makeDocument(folder, "Show");
    const auto neighbour = folder.getChildFile("notes.txt");
    neighbour.replaceWithText("keep me");

    EXPECT_TRUE(ProjectFolder::remove(document, projects).wasOk());

    EXPECT_FALSE(document.exists());
    // For "Shows", `folderGoes` is false: Show.vmq is deleted, but the folder and notes.txt must
    // still be there.
    EXPECT_EQ(folder.exists(), !c.folderGoes);
    EXPECT_EQ(neighbour.exists(), !c.folderGoes);
    EXPECT_TRUE(projects.isDirectory()) << "the projects folder stays";
}

INSTANTIATE_TEST_SUITE_P(Places, DeletePlace,
                         testing::Values(PlaceCase{"OwnFolder", "Show", true}, PlaceCase{"ProjectsFolder", "", false},
                                         PlaceCase{"FolderOfAnotherName", "Shows", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFiles, NeverTakesTheHomeFolderOrARoot)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    // The document bears its folder's name, as in /home/user/user.vmq, so comparing names alone
    // would accept the home folder as a project's own.
    EXPECT_FALSE(ProjectFolder::isOwnFolder(home.getChildFile(home.getFileName() + ".vmq"), projects));
    // Here both names are empty, the root's and the document's without its extension, so they
    // match as well.
    EXPECT_FALSE(ProjectFolder::isOwnFolder(juce::File("/.vmq"), projects));
    EXPECT_TRUE(ProjectFolder::remove(projects.getChildFile("gone/gone.vmq"), projects).wasOk())
        << "a document already gone leaves nothing to delete";
}

TEST_F(ProjectFiles, LinksInsideAProjectAreRemovedNotFollowed)
{
    const auto outside = root.getFile().getChildFile("Outside");
    outside.createDirectory();
    outside.getChildFile("precious.wav").replaceWithText("precious");

    auto document = makeDocument(projects.getChildFile("Show"), "Show");
    // The link is created at the path passed in and points to `outside`, so the project holds
    // "Linked" while the real files lie beyond the projects folder.
    outside.createSymbolicLink(document.getSiblingFile("Linked"), true);

    EXPECT_TRUE(ProjectFolder::remove(document, projects).wasOk());
    EXPECT_FALSE(document.getParentDirectory().exists());
    EXPECT_EQ(outside.getChildFile("precious.wav").loadFileAsString(), "precious");
}

TEST_F(ProjectFiles, DuplicateOfAStrayDocumentCopiesOnlyTheProject)
{
    auto document = makeDocument(projects, "Stray");
    projects.getChildFile("Other Show").createDirectory();

    juce::File copy;
    // The location and the new name give the target folder, and the document is renamed too:
    // "Copy" ends up as Copy/Copy.vmq.
    ASSERT_TRUE(ProjectFolder::duplicate(document, "Copy", root.getFile().getFullPathName(), projects, copy).wasOk());

    const auto target = root.getFile().getChildFile("Copy");
    EXPECT_EQ(copy, target.getChildFile("Copy.vmq"));
    EXPECT_TRUE(copy.existsAsFile());
    EXPECT_TRUE(target.getChildFile("Podcast").getChildFile("take.wav").existsAsFile());
    EXPECT_FALSE(target.getChildFile("Other Show").exists()) << "the folder's other contents stay behind";
}

TEST_F(ProjectFiles, AFailedDuplicateRemovesWhatItMadeAndSaysSo)
{
    auto document = makeDocument(projects.getChildFile("Show"), "Show");
    // A link to nothing cannot be copied, so the copy fails half-way.
    root.getFile().getChildFile("missing").createSymbolicLink(document.getSiblingFile("broken.wav"), true);

    // Neither "New" nor "Place" exists yet, so the duplicate has to make both and must take both
    // away again when it fails.
    const auto location = root.getFile().getChildFile("New").getChildFile("Place");
    juce::File copy;
    auto result = ProjectFolder::duplicate(document, "Copy", location.getFullPathName(), projects, copy);

    EXPECT_EQ(result.getErrorMessage(), "The project could not be duplicated.");
    EXPECT_FALSE(root.getFile().getChildFile("New").exists()) << "the folders it made are gone";
    EXPECT_EQ(copy, juce::File());
    EXPECT_TRUE(document.existsAsFile());
}

TEST_F(ProjectFiles, DuplicateRefusesATargetInsideTheProjectOrOneThatExists)
{
    auto document = makeDocument(projects.getChildFile("Show"), "Show");
    juce::File copy;

    EXPECT_EQ(
        ProjectFolder::duplicate(document, "Inner", document.getParentDirectory().getFullPathName(), projects, copy)
            .getErrorMessage(),
        "A project cannot be duplicated into its own folder.");
    // A target two levels down, Show/Podcast/Deeper, shows that the check covers all depths and
    // not just direct children.
    EXPECT_EQ(ProjectFolder::duplicate(document, "Deeper", document.getSiblingFile("Podcast").getFullPathName(),
                                       projects, copy)
                  .getErrorMessage(),
              "A project cannot be duplicated into its own folder.");
    // The target would be Projects/Show, which is the project itself and already exists.
    EXPECT_TRUE(ProjectFolder::duplicate(document, "Show", projects.getFullPathName(), projects, copy).failed());
    EXPECT_FALSE(document.getSiblingFile("Inner").exists());
    EXPECT_EQ(copy, juce::File());
}

} // namespace

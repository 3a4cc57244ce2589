/*
 * Checks the life of a project under ProjectManager: creating, opening and closing it, telling
 * listeners, and keeping the list of recent projects. Creating writes a folder, a document and a
 * list entry but opens nothing; opening reads the document again and makes it current. Closing
 * notifies listeners within the call, while an opening is announced later from the message loop,
 * so the tests run the loop before they expect it. The recent list lives both in memory and in one
 * file shared by all managers, which the fixture deletes before each test.
 */
#include "Support/MessageLoop.h"
#include "Support/TestEngine.h"

#include "Core/IDs.h"
#include "Core/ProjectManager.h"

#include <gtest/gtest.h>

namespace
{

using Orvantis::Project;
using Orvantis::ProjectManager;

/** What a listener heard, with a shared log so that the order across listeners shows. */
class LoggingListener : public ProjectManager::Listener
{
public:
    // The log is held by reference and shared by several listeners, so it must outlive them. Here
    // it belongs to the fixture.
    LoggingListener(juce::String listenerName, juce::StringArray& sharedLog) : name(listenerName), log(sharedLog) {}

    void onProjectOpen(ProjectManager* manager, Project* project) override
    {
        log.add(name + " open " + project->file.getFileNameWithoutExtension());
        openedWhileCurrent = manager->getCurrentProject().get() == project;
    }
    void onProjectClosing(ProjectManager* manager) override
    {
        log.add(name + " closing");
        projectWhileClosing = manager->getCurrentProject() != nullptr;
    }
    void onProjectClosed(ProjectManager* manager) override
    {
        log.add(name + " closed");
        projectWhenClosed = manager->getCurrentProject() != nullptr;
    }

    juce::String name;
    juce::StringArray& log;
    // Each flag starts at the opposite of what the tests expect, so a callback that is never made
    // cannot pass for a correct one.
    bool openedWhileCurrent = false, projectWhileClosing = false, projectWhenClosed = true;
};

class ProjectManagerTest : public testing::Test
{
protected:
    // The list file has a fixed place, so a previous test's entries would otherwise show up here.
    // TemporaryFile supplies a unique path and creates nothing, hence the folder is made by hand.
    ProjectManagerTest()
    {
        ProjectManager::getRecentProjectsFile().deleteFile();
        location.getFile().createDirectory();
    }

    // A destructor's body runs before the members are destroyed, so announcements still queued are
    // delivered while the manager and the engine exist.
    ~ProjectManagerTest() override { halden::test::runMessageLoopFor(20); }

    juce::String locationPath() const { return location.getFile().getFullPathName(); }

    // A project's document sits in a folder of the same name: "Show" gives Show/Show.vmq below the
    // location.
    juce::File documentOf(const juce::String& name) const
    {
        return location.getFile().getChildFile(name).getChildFile(name + Project::FILE_EXTENSION);
    }

    // A failed ASSERT returns from this helper and not from the calling test, which carries on
    // with the failure recorded.
    static void writeRecents(const juce::String& text)
    {
        ASSERT_TRUE(ProjectManager::getRecentProjectsFile().replaceWithText(text));
    }

    // Declared before the manager so that it is destroyed after it; members go in reverse order.
    halden::test::TestEngine engine;
    ProjectManager manager{[this] { return &engine.get(); }};
    juce::TemporaryFile location;
    juce::StringArray log;
};

TEST_F(ProjectManagerTest, ANewProjectHasItsFoldersItsDocumentAndARecentEntry)
{
    LoggingListener listener("panel", log);
    manager.addListener(&listener);

    auto project = manager.createProject("Episode 1", locationPath(), false);
    manager.removeListener(&listener);

    ASSERT_NE(project, nullptr);
    auto folder = location.getFile().getChildFile("Episode 1");
    EXPECT_EQ(project->file, folder.getChildFile("Episode 1.vmq"));
    EXPECT_TRUE(project->file.existsAsFile());
    EXPECT_TRUE(folder.getChildFile("Podcast").isDirectory());
    EXPECT_TRUE(folder.getChildFile("Sound Pad").isDirectory());
    EXPECT_FALSE(folder.getChildFile("Marlune").exists());
    EXPECT_FALSE(project->hasUnsavedChanges());
    EXPECT_EQ(manager.getCurrentProject(), nullptr) << "creating opens nothing";
    EXPECT_TRUE(log.isEmpty());

    auto recentsText = ProjectManager::getRecentProjectsFile().loadFileAsString();
    EXPECT_TRUE(recentsText.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // With every CR LF pair taken out, a remaining LF would be a bare one, so this proves that the
    // whole file uses Windows line ends.
    EXPECT_FALSE(recentsText.replace("\r\n", "").containsChar('\n'));

    auto stored = juce::ValueTree::fromXml(recentsText);
    ASSERT_EQ(stored.getType(), Orvantis::IDs::PROJECTS);
    ASSERT_EQ(stored.getNumChildren(), 1);
    auto entry = stored.getChild(0);
    EXPECT_EQ(entry.getType(), Orvantis::IDs::PROJECT);
    // The order of the properties is the order of the attributes in the file, so the checks fix
    // the written format and not just its content.
    EXPECT_EQ(entry.getPropertyName(0), Orvantis::IDs::name);
    EXPECT_EQ(entry.getPropertyName(1), Orvantis::IDs::path);
    EXPECT_EQ(entry.getPropertyName(2), Orvantis::IDs::modified_time);
    EXPECT_EQ(entry.getPropertyName(3), Orvantis::IDs::duration);
    EXPECT_EQ(entry[Orvantis::IDs::name].toString(), "Episode 1");
    EXPECT_EQ(entry[Orvantis::IDs::path].toString(), project->file.getFullPathName());
    // Compared in whole seconds, so a difference in milliseconds between the stored text and the
    // file system's time does not matter: 5200 and 5900 both give 5.
    EXPECT_EQ(juce::Time::fromISO8601(entry[Orvantis::IDs::modified_time].toString()).toMilliseconds() / 1000,
              project->file.getLastModificationTime().toMilliseconds() / 1000);
}

struct NameCase
{
    // Used as the name of the test case, where GoogleTest accepts letters, digits and underscores
    // but not the blanks, dots and slashes of the project names.
    const char* label;
    const char* name;
};

class IllegalProjectName : public ProjectManagerTest, public testing::WithParamInterface<NameCase>
{
};

TEST_P(IllegalProjectName, MakesNothingAnywhere)
{
    // The folder above the location is counted as well, because a name such as "../Escaped" would
    // create its folder there and leave the location itself empty.
    auto outside = location.getFile().getParentDirectory();
    auto before = outside.findChildFiles(juce::File::findFilesAndDirectories, false).size();

    EXPECT_EQ(manager.createProject(GetParam().name, locationPath(), false), nullptr);

    EXPECT_EQ(location.getFile().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(outside.findChildFiles(juce::File::findFilesAndDirectories, false).size(), before);
    EXPECT_FALSE(ProjectManager::getRecentProjectsFile().exists());
}

// The cases are empty and dot names, names with a path separator of either kind, an absolute path,
// a blank at either end, and a control character.
INSTANTIATE_TEST_SUITE_P(Cases, IllegalProjectName,
                         testing::Values(NameCase{"Empty", ""}, NameCase{"Dot", "."}, NameCase{"DotDot", ".."},
                                         NameCase{"Parent", "../Escaped"}, NameCase{"Nested", "Show/Episode"},
                                         NameCase{"Backslash", "Show\\Episode"}, NameCase{"Absolute", "/tmp/Show"},
                                         NameCase{"LeadingBlank", " Show"}, NameCase{"TrailingBlank", "Show "},
                                         NameCase{"Control", "Show\tOne"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProjectManagerTest, NamesUsersWriteAreLegal)
{
    // "..dots" and "a.b" show that dots are refused only when they make up the whole name, as in
    // "." and "..".
    for (auto* name : {"Episode #1", "Talk: part 2", "Folge ä", "ポッドキャスト", "..dots", "a.b"})
        EXPECT_TRUE(ProjectManager::isLegalProjectName(juce::String::fromUTF8(name))) << name;

    // The document adds the four characters of ".vmq" to the name: 251 + 4 = 255, the longest file
    // name common file systems take, whereas 252 would give 256.
    EXPECT_FALSE(ProjectManager::isLegalProjectName(juce::String::repeatedString("a", 252)));
    EXPECT_TRUE(ProjectManager::isLegalProjectName(juce::String::repeatedString("a", 251)));
}

TEST_F(ProjectManagerTest, ALocationThatIsNotAnAbsoluteFolderMakesNoProject)
{
    EXPECT_EQ(manager.createProject("Show", "", false), nullptr);
    EXPECT_EQ(manager.createProject("Show", "relative/place", false), nullptr);

    // A location that exists but is a file must be refused too, and must keep its content.
    auto plainFile = location.getFile().getChildFile("plain");
    ASSERT_TRUE(plainFile.replaceWithText("not a folder"));
    EXPECT_EQ(manager.createProject("Show", plainFile.getFullPathName(), false), nullptr);
    EXPECT_EQ(plainFile.loadFileAsString(), "not a folder");
}

TEST_F(ProjectManagerTest, CreatingOverAProjectKeepsItsDocumentAndRenamesItsTracks)
{
    auto first = manager.createProject("Show", locationPath(), true);
    ASSERT_NE(first, nullptr);
    engine::getAudioTracks(*first->edit)[0]->setName("Host");
    // Thirteen tracks mark this document. Finding them again later proves that the second creation
    // read the existing document and did not start a new one.
    first->edit->ensureNumberOfAudioTracks(13);
    ASSERT_TRUE(first->save());
    // The first project is released before the second is made, so what the second one shows must
    // come from the saved document.
    first.reset();

    auto again = manager.createProject("Show", locationPath(), false);
    ASSERT_NE(again, nullptr);
    auto tracks = engine::getAudioTracks(*again->edit);
    ASSERT_EQ(tracks.size(), 13);
    // The first track is back to "Mic1" although "Host" was saved: creating over a project keeps
    // its content but resets the track names.
    EXPECT_EQ(tracks[0]->getName(), "Mic1");
    EXPECT_FALSE((bool) tracks[0]->state[Orvantis::IDs::additional]);
    EXPECT_EQ(manager.getRecentProjects().size(), 1u);
}

TEST_F(ProjectManagerTest, CreatingOverADocumentThatIsNoProjectLeavesItAlone)
{
    auto document = documentOf("Show");
    document.getParentDirectory().createDirectory();
    // A document that is no project must make the creation fail, not be replaced, since it may be
    // a file of the user's.
    ASSERT_TRUE(document.replaceWithText("my notes"));

    EXPECT_EQ(manager.createProject("Show", locationPath(), false), nullptr);
    EXPECT_EQ(document.loadFileAsString(), "my notes");
}

TEST_F(ProjectManagerTest, OpeningMakesTheProjectCurrentAndTellsTheListenersAfterwards)
{
    auto created = manager.createProject("Show", locationPath(), false);
    ASSERT_NE(created, nullptr);
    LoggingListener first("first", log), second("second", log);
    manager.addListener(&first);
    manager.addListener(&second);
    // Added a second time on purpose: the log below must hold one line for it, not two.
    manager.addListener(&second);

    auto opened = manager.openProject(created->file);

    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(manager.getCurrentProject(), opened);
    EXPECT_NE(opened, created) << "opening reads the document again";
    EXPECT_TRUE(log.isEmpty()) << "nobody hears of the opening inside the call";

    halden::test::runMessageLoopUntil([&] { return log.size() == 2; });
    // Listeners are told in reverse order of being added, so "second" comes before "first".
    EXPECT_EQ(log, juce::StringArray("second open Show", "first open Show"));
    EXPECT_TRUE(first.openedWhileCurrent);

    manager.removeListener(&first);
    manager.removeListener(&second);
}

TEST_F(ProjectManagerTest, AProjectFolderWithoutItsSubFoldersOpensAndGetsThemBack)
{
    auto created = manager.createProject("Show", locationPath(), false);
    auto folder = created->getProjectDirectory();
    // Both folders are removed while the document stays, so opening must rely on the document
    // alone and create the folders anew.
    ASSERT_TRUE(folder.getChildFile("Podcast").deleteRecursively());
    ASSERT_TRUE(folder.getChildFile("Sound Pad").deleteRecursively());

    auto opened = manager.openProject(created->file);

    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(folder.getChildFile("Podcast").isDirectory());
    EXPECT_TRUE(folder.getChildFile("Sound Pad").isDirectory());
    EXPECT_EQ(engine::getAudioTracks(*opened->edit).size(), Project::NUM_STANDARD_TRACKS);
}

TEST_F(ProjectManagerTest, OpeningTheSameProjectAgainAddsNoSecondEntry)
{
    auto created = manager.createProject("Show", locationPath(), false);
    ASSERT_NE(manager.openProject(created->file), nullptr);
    ASSERT_NE(manager.openProject(created->file), nullptr);

    // A second manager has nothing in memory, so what it lists comes from the file. This shows
    // that the repeated opening left no duplicate there.
    ProjectManager other{[this] { return &engine.get(); }};
    other.loadRecentProjects();
    EXPECT_EQ(other.getRecentProjects().size(), 1u);
}

TEST_F(ProjectManagerTest, WhatIsNoProjectIsNotOpenedAndTheOpenProjectStays)
{
    auto show = manager.createProject("Show", locationPath(), false);
    auto open = manager.openProject(show->file);
    ASSERT_NE(open, nullptr);

    // Well-formed XML with the root of an edit but nothing of a project in it, so being parsable
    // is not enough to be opened.
    auto notes = location.getFile().getChildFile("notes.vmq");
    notes.replaceWithText("<EDIT/>");

    // The candidates are an empty File, a path that does not exist, a folder, and the document
    // above. After each one the project opened before must still be current.
    for (auto file :
         {juce::File(), location.getFile().getChildFile("missing.vmq"), show->file.getParentDirectory(), notes})
    {
        EXPECT_EQ(manager.openProject(file), nullptr) << file.getFullPathName();
        EXPECT_EQ(manager.getCurrentProject(), open);
    }

    EXPECT_EQ(notes.loadFileAsString(), "<EDIT/>");
}

TEST_F(ProjectManagerTest, OpeningAnotherProjectClosesTheOpenOneFirst)
{
    auto a = manager.createProject("A", locationPath(), false);
    auto b = manager.createProject("B", locationPath(), false);
    ASSERT_NE(manager.openProject(a->file), nullptr);
    // Lets the announcement of A go by before the listener joins, so that the log holds nothing
    // but the switch to B.
    halden::test::runMessageLoopFor(20);

    LoggingListener listener("panel", log);
    manager.addListener(&listener);
    ASSERT_NE(manager.openProject(b->file), nullptr);
    halden::test::runMessageLoopUntil([&] { return log.size() == 3; });
    manager.removeListener(&listener);

    // The two closing lines are written during openProject and "open B" later from the loop, so
    // listeners have let go of A before they hear of B.
    EXPECT_EQ(log, juce::StringArray("panel closing", "panel closed", "panel open B"));
}

TEST_F(ProjectManagerTest, ClosingTellsEveryListenerAroundTheRelease)
{
    auto created = manager.createProject("Show", locationPath(), false);
    auto opened = manager.openProject(created->file);
    // A weak pointer watches the edit without keeping it alive. The test's own project pointers
    // are reset below, so that the closing can release the last owner.
    std::weak_ptr<engine::Edit> edit = opened->edit;
    opened.reset();
    created.reset();
    halden::test::runMessageLoopFor(20);

    LoggingListener first("first", log), second("second", log);
    manager.addListener(&first);
    manager.addListener(&second);
    manager.closeCurrentProject();

    EXPECT_EQ(log, juce::StringArray("second closing", "first closing", "second closed", "first closed"));
    EXPECT_TRUE(first.projectWhileClosing);
    EXPECT_FALSE(first.projectWhenClosed);
    // The edit is gone as soon as closeCurrentProject returns; nobody has to run the message loop
    // for that.
    EXPECT_TRUE(edit.expired());

    // Also without an open project.
    log.clear();
    // The same notifications go out although nothing is open, so a listener must cope with a
    // closing it saw no opening for.
    manager.closeCurrentProject();
    EXPECT_EQ(log, juce::StringArray("second closing", "first closing", "second closed", "first closed"));

    manager.removeListener(&first);
    manager.removeListener(&second);
}

TEST_F(ProjectManagerTest, AProjectClosedBeforeTheOpeningStepRanIsNotAnnounced)
{
    auto created = manager.createProject("Show", locationPath(), false);
    LoggingListener listener("panel", log);
    manager.addListener(&listener);

    manager.openProject(created->file);
    // Closed before the loop has run, while the announcement of the opening is still queued.
    manager.closeCurrentProject();
    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return log.size() >= 2; }));
    // The two closing lines are in the log already, so the wait above ends early. This extra run
    // gives the queued announcement time to appear if it were not dropped.
    halden::test::runMessageLoopFor(50);
    manager.removeListener(&listener);

    EXPECT_EQ(log, juce::StringArray("panel closing", "panel closed"));
}

//==============================================================================
juce::String recentEntry(const juce::String& name, const juce::String& path, const juce::String& time)
{
    juce::String text = "<PROJECT name=\"" + name + "\" path=\"" + path + "\"";
    // Without a time the attribute is left out altogether, which differs from an unreadable one.
    // The values go into the XML unescaped, so callers must not pass quotes, "&" or "<".
    if (time.isNotEmpty())
        text << " modified_time=\"" << time << "\"";
    return text + "/>";
}

TEST_F(ProjectManagerTest, RecentProjectsComeNewestFirst)
{
    auto stale = location.getFile().getChildFile("Stale.vmq");
    stale.replaceWithText("x");
    // This entry is written without a time, so its place in the order has to come from the file
    // itself: 11:30 UTC.
    stale.setLastModificationTime(juce::Time::fromISO8601("2023-05-01T11:30:00.000Z"));

    // Times are compared as moments and not as text: 13:00 at +02:00 is 11:00 UTC, so Eleven falls
    // behind Stale (11:30) and Twelve (12:00) but stays ahead of Ten.
    writeRecents("<PROJECTS>" + recentEntry("Ten", "/p/Ten.vmq", "2023-05-01T10:00:00.000Z") +
                 recentEntry("Twelve", "/p/Twelve.vmq", "2023-05-01T12:00:00.000Z") +
                 recentEntry("Eleven", "/p/Eleven.vmq", "2023-05-01T13:00:00.000+02:00") +
                 recentEntry("Stale", stale.getFullPathName(), "") + recentEntry("Unreadable", "", "garbage") +
                 "</PROJECTS>");
    manager.loadRecentProjects();

    juce::StringArray order;
    for (auto& row : manager.getRecentProjects())
        order.add(row.file.getFileNameWithoutExtension());

    EXPECT_EQ(order, juce::StringArray("Twelve", "Stale", "Eleven", "Ten", ""));
    // The time "garbage" counts as 0, which sorts the entry last without dropping it.
    EXPECT_EQ(manager.getRecentProjects().back().modifiedTime.toMilliseconds(), 0);
    EXPECT_EQ(manager.getRecentProjects().front().duration, 0.0);
}

TEST_F(ProjectManagerTest, RemovingTakesEveryEntryOfThatPathFromMemoryOnly)
{
    // B is listed twice to show that every match goes, and "/p/b.vmq" differs in case alone to
    // show that it is another path. Of four entries, A and b remain.
    writeRecents("<PROJECTS>" + recentEntry("A", "/p/A.vmq", "") + recentEntry("B", "/p/B.vmq", "") +
                 recentEntry("B", "/p/B.vmq", "") + recentEntry("b", "/p/b.vmq", "") + "</PROJECTS>");
    auto before = ProjectManager::getRecentProjectsFile().loadFileAsString();
    manager.loadRecentProjects();

    manager.removeRecentProject(juce::File("/p/B.vmq"));

    auto tree = manager.getRecentProjectsTree();
    ASSERT_EQ(tree.getNumChildren(), 2);
    EXPECT_EQ(tree.getChild(0)[Orvantis::IDs::path].toString(), "/p/A.vmq");
    EXPECT_EQ(tree.getChild(1)[Orvantis::IDs::path].toString(), "/p/b.vmq");
    EXPECT_EQ(ProjectManager::getRecentProjectsFile().loadFileAsString(), before);

    // Up to here the file still holds four entries. Saving first is what makes the load after it
    // return two.
    manager.saveRecentProjects();
    manager.loadRecentProjects();
    EXPECT_EQ(manager.getRecentProjectsTree().getNumChildren(), 2);
}

TEST_F(ProjectManagerTest, ProjectsOfOneNameInTwoFoldersKeepTheirOwnFigures)
{
    auto elsewhere = location.getFile().getChildFile("elsewhere");
    elsewhere.createDirectory();
    auto first = manager.createProject("Show", locationPath(), false);
    auto second = manager.createProject("Show", elsewhere.getFullPathName(), false);

    auto track = engine::getAudioTracks(*second->edit)[0];
    // The clip runs from 0 to 42 seconds, which gives the second project its length; the recent
    // list should pick this up when the project is saved.
    track->insertWaveClip("take", elsewhere.getChildFile("take.wav"), {{0.0, 42.0}, 0.0}, false);
    ASSERT_TRUE(second->save());

    auto tree = manager.getRecentProjectsTree();
    ASSERT_EQ(tree.getNumChildren(), 2);
    // Both entries are named "Show", so a lookup by name could write the 42 to the wrong one. The
    // entries must be told apart by path.
    EXPECT_EQ((double) tree.getChild(0)[Orvantis::IDs::duration], 0.0);
    EXPECT_EQ((double) tree.getChild(1)[Orvantis::IDs::duration], 42.0);
}

TEST_F(ProjectManagerTest, TheRecentsTreeStaysTheSameObjectAcrossLoads)
{
    struct ChildCounter : juce::ValueTree::Listener
    {
        void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { ++added; }
        int added = 0;
    } counter;

    auto tree = manager.getRecentProjectsTree();
    // The listener sits on this tree from before the load. It hears of the new entry only if
    // loading fills the existing node; a tree swapped for a new one would leave holders with a
    // stale list.
    tree.addListener(&counter);
    writeRecents("<PROJECTS>" + recentEntry("A", "/p/A.vmq", "") + "</PROJECTS>");
    manager.loadRecentProjects();
    tree.removeListener(&counter);

    EXPECT_EQ(counter.added, 1);
    EXPECT_EQ(tree, manager.getRecentProjectsTree());
}

TEST_F(ProjectManagerTest, AnUnparsableListIsNeitherUsedNorOverwritten)
{
    // The text breaks off inside the second tag, so it does not parse although it clearly holds
    // entries worth keeping.
    const juce::String broken = "<PROJECTS><PROJECT name=\"A\" path=\"/p/A.vmq\"";
    writeRecents(broken);

    auto project = manager.createProject("Show", locationPath(), false);

    ASSERT_NE(project, nullptr) << "the project is made all the same";
    EXPECT_TRUE(project->file.existsAsFile());
    EXPECT_TRUE(manager.getRecentProjects().empty());
    // Creating a project normally writes the list. After a failed read that would replace the
    // user's entries with a single one, so the file must stay as it was.
    EXPECT_EQ(ProjectManager::getRecentProjectsFile().loadFileAsString(), broken);

    // A good file read later brings the list back.
    writeRecents("<PROJECTS>" + recentEntry("A", "/p/A.vmq", "") + "</PROJECTS>");
    manager.loadRecentProjects();
    // The unreadable state must not stick: after a good read the new project joins A, which makes
    // two.
    manager.addRecentProject(project->file);
    EXPECT_EQ(manager.getRecentProjects().size(), 2u);
}

TEST_F(ProjectManagerTest, AnEmptyListFileStartsAFreshList)
{
    // An empty file fails to parse as well, but there is nothing in it to lose, so it is treated
    // as an empty list and written over.
    writeRecents("");

    auto project = manager.createProject("Show", locationPath(), false);

    // Read through a separate manager, so the entry must have reached the file and not just the
    // first manager's memory.
    ProjectManager reader{[this] { return &engine.get(); }};
    reader.loadRecentProjects();
    ASSERT_EQ(reader.getRecentProjects().size(), 1u);
    EXPECT_EQ(reader.getRecentProjects()[0].file, project->file);
}

TEST_F(ProjectManagerTest, AMissingListFileLeavesTheListInMemory)
{
    // The fixture has removed the list file, so this entry exists in memory, and the load that
    // follows must not empty the list.
    manager.addRecentProject(juce::File("/p/A.vmq"));
    manager.loadRecentProjects();

    EXPECT_EQ(manager.getRecentProjectsTree().getNumChildren(), 1);
}

TEST_F(ProjectManagerTest, WithoutAnEngineNoProjectIsMade)
{
    // The cast gives the lambda a return type of Engine pointer; a bare nullptr would make it
    // std::nullptr_t. Creation must check for the missing engine and return null.
    ProjectManager engineless{[] { return static_cast<engine::Engine*>(nullptr); }};

    EXPECT_EQ(engineless.createProject("Show", locationPath(), false), nullptr);
    EXPECT_EQ(engineless.getCurrentProject(), nullptr);
}

} // namespace

/*
 * Checks how a project document is created, opened, saved and refused, and how a project names its
 * folders and undo files. The fixture supplies an engine and document paths; the test bodies build
 * a Project on them, let createNewEdit fill its state where tracks are needed, and compare written
 * bytes, the state tree or the tracks. Two parameterised suites pass hand-written documents to the
 * constructor and share one contract: a refused document leaves the project invalid and the
 * document untouched. A save needs the project folder to exist, so tests that expect one to
 * succeed create the folder first.
 */
#include "Support/TestEngine.h"

#include "Core/IDs.h"
#include "Core/Project_.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

using Orvantis::Project;

class ProjectTest : public testing::Test
{
protected:
    // Builds the path without touching the disk: "Episode 1" gives a folder of that name holding a
    // document of that name plus the extension. A caller that wants to write has to create the
    // parent folder itself.
    juce::File documentIn(const juce::String& projectName)
    {
        return folder.getFile().getChildFile(projectName).getChildFile(projectName + Project::FILE_EXTENSION);
    }

    // The folder is created before the project so that a later save can write into it. The
    // document does not exist yet when the constructor runs, so the project starts as a new one.
    std::unique_ptr<Project> makeNewProject(const juce::String& name, bool blankTrackNames = false)
    {
        auto document = documentIn(name);
        document.getParentDirectory().createDirectory();
        auto project = std::make_unique<Project>(document, engine.get());
        project->createNewEdit(project->state, blankTrackNames);
        return project;
    }

    // As a fixture member the engine outlives the projects, which are locals of the test bodies
    // and are given a pointer to it.
    halden::test::TestEngine engine;
    juce::TemporaryFile folder;
};

// Checks the round trip in both directions: the text on disk, the tree read back from it, and the
// bytes written from that tree.
TEST_F(ProjectTest, ASavedProjectReopensAsTheSameDocument)
{
    auto project = makeNewProject("Episode 1");
    ASSERT_TRUE(project->save());

    juce::MemoryBlock written;
    ASSERT_TRUE(project->file.loadFileAsData(written));
    auto text = written.toString();

    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Steps from one line feed to the next; indexOfChar answers -1 after the last one, which ends
    // the loop. A single bare line feed fails the test.
    for (int i = text.indexOfChar('\n'); i >= 0; i = text.indexOfChar(i + 1, '\n'))
        ASSERT_EQ(text[i - 1], '\r') << "a line without CR at " << i;
    EXPECT_GT(text.indexOf("<PADASSIGN"), text.indexOf("<EDIT"));
    // indexOf answers -1 for text that is not found, so the comparison above would also pass with
    // pads and no edit. This line rules that out.
    EXPECT_GT(text.indexOf("<EDIT"), 0);

    Project reopened(project->file, engine.get());
    // Fatal, because the lines below dereference the edit and the pad assignment, which an invalid
    // project does not have.
    ASSERT_TRUE(reopened.isValid());
    EXPECT_EQ(reopened.state.toXmlString(), project->state.toXmlString());
    EXPECT_EQ(reopened.padAssign->banks.size(), 8u);
    ASSERT_EQ(engine::getAudioTracks(*reopened.edit).size(), Project::NUM_STANDARD_TRACKS);
    // Index 5 is the sixth standard track; its name has to come back from the file, as no
    // createNewEdit is called on the reopened project.
    EXPECT_EQ(engine::getAudioTracks(*reopened.edit)[5]->getName(), "Smart Phone");

    // Saving what was read writes the same bytes back.
    project.reset();
    // The first project is destroyed by now, so the file is written from what the reopened one
    // holds in memory.
    ASSERT_TRUE(reopened.save());
    juce::MemoryBlock rewritten;
    ASSERT_TRUE(reopened.file.loadFileAsData(rewritten));
    EXPECT_EQ(rewritten, written);
}

TEST_F(ProjectTest, SavingClearsTheChangesAndTellsTheOwner)
{
    auto document = documentIn("Episode 2");
    document.getParentDirectory().createDirectory();
    int savedCalls = 0;
    Project project(document, engine.get(),
                    [&](Project& saved)
                    {
                        EXPECT_FALSE(saved.hasUnsavedChanges()) << "told only once the changes count as saved";
                        ++savedCalls;
                    });
    project.createNewEdit(project.state, false);
    project.padAssign->banks[0]->pads[0]->name = "Jingle";

    EXPECT_TRUE(project.hasUnsavedChanges());
    ASSERT_TRUE(project.save());
    EXPECT_FALSE(project.hasUnsavedChanges());
    // Counted directly after save returns, so the owner has to be called during the save and once,
    // not later from the message loop.
    EXPECT_EQ(savedCalls, 1);

    // A bank's name belongs to the pad assignment rather than the edit, so the flag has to cover
    // both parts of the document.
    project.padAssign->banks[1]->name = "Intro";
    EXPECT_TRUE(project.hasUnsavedChanges());
}

TEST_F(ProjectTest, AFailedWriteKeepsTheChangesAndTellsNobody)
{
    // The project folder was never made, so the document cannot be written.
    int savedCalls = 0;
    Project project(documentIn("Nowhere"), engine.get(), [&](Project&) { ++savedCalls; });
    project.createNewEdit(project.state, false);

    EXPECT_FALSE(project.save());
    // Asks the edit itself: if save marked it as saved before the write had succeeded, the unsaved
    // work would no longer be noticed, and this would fail.
    EXPECT_TRUE(project.edit->hasChangedSinceSaved());
    EXPECT_EQ(savedCalls, 0);
    EXPECT_FALSE(project.file.exists());
}

// One expected row for expectStandardTracks; the position in the list is the position of the track
// in the edit.
struct StandardTrack
{
    const char* name;
    bool stereo, additional, hidden;
};

// Compares the first tracks of the edit with the rows and accepts further tracks behind them. A
// test that needs the exact number has to check it separately.
void expectStandardTracks(const Project& project, const std::vector<StandardTrack>& expected)
{
    auto tracks = engine::getAudioTracks(*project.edit);
    // Guards the indexing below. A fatal failure here returns from this helper only; the calling
    // test carries on.
    ASSERT_GE(tracks.size(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("track " + std::to_string(i + 1));
        auto& track = *tracks[(int) i];
        EXPECT_EQ(track.getName(), expected[i].name);
        // A missing property also reads as false, so this line cannot tell "absent" from "stored
        // as false". The next one does, by demanding the property on stereo tracks and its absence
        // on mono ones.
        EXPECT_EQ((bool) track.state[Orvantis::IDs::stereo], expected[i].stereo);
        EXPECT_EQ(track.state.hasProperty(Orvantis::IDs::stereo), expected[i].stereo) << "mono tracks carry no flag";
        EXPECT_EQ((bool) track.state[Orvantis::IDs::additional], expected[i].additional);
        // Unlike the stereo flag, this one has to be stored on every track compared, even when its
        // value is false.
        EXPECT_TRUE(track.state.hasProperty(Orvantis::IDs::additional));
        EXPECT_EQ(track.hidden.get(), expected[i].hidden);
        EXPECT_NEAR(track.getVolumePlugin()->getSliderPos(), 0.7408182f, 1.0e-6f);
    }
}

TEST_F(ProjectTest, ANewEditHasTheTwelveStandardTracks)
{
    auto project = makeNewProject("Standard");
    expectStandardTracks(*project, {{"Mic1", false, false, false},
                                    {"Mic2", false, false, false},
                                    {"Mic3", false, false, false},
                                    {"Mic4", false, false, false},
                                    {"USB", true, false, false},
                                    {"Smart Phone", true, false, false},
                                    {"Bluetooth", true, false, false},
                                    {"Sounds", true, false, false},
                                    {"Additional 1", true, true, true},
                                    {"Additional 2", true, true, true},
                                    {"Additional 3", true, true, true},
                                    {"Additional 4", true, true, true}});
    // Needed because the helper above would also accept a thirteenth track.
    EXPECT_EQ(engine::getAudioTracks(*project->edit).size(), Project::NUM_STANDARD_TRACKS);
}

// Blank names change the names and the additional flag, while the stereo and hidden layout stays
// that of the standard tracks.
TEST_F(ProjectTest, BlankTrackNamesMakeEveryTrackAnAdditionalOne)
{
    auto project = makeNewProject("Blank", true);

    std::vector<StandardTrack> expected;
    static const char* names[] = {"Additional 1", "Additional 2",  "Additional 3",  "Additional 4",
                                  "Additional 5", "Additional 6",  "Additional 7",  "Additional 8",
                                  "Additional 9", "Additional 10", "Additional 11", "Additional 12"};
    // Index 3 expects a visible mono "Additional 4", index 4 a visible stereo "Additional 5" and
    // index 8 a hidden stereo "Additional 9".
    for (int i = 0; i < Project::NUM_STANDARD_TRACKS; ++i)
        expected.push_back({names[i], i >= 4, true, i >= 8});

    expectStandardTracks(*project, expected);
}

TEST_F(ProjectTest, ANewEditOverAnEditWithMoreTracksKeepsThemAndRenamesTheFirstTwelve)
{
    auto project = makeNewProject("Long");
    project->edit->ensureNumberOfAudioTracks(14);
    engine::getAudioTracks(*project->edit)[0]->setName("Host");

    // Runs a second time on a state that already holds an edit. The existing tracks are reused:
    // "Host" is overwritten by the first standard name, and the two tracks beyond the twelve
    // survive.
    project->createNewEdit(project->state, false);

    auto tracks = engine::getAudioTracks(*project->edit);
    ASSERT_EQ(tracks.size(), 14);
    EXPECT_EQ(tracks[0]->getName(), "Mic1");
    // Index 13 lies behind the standard tracks, so it keeps its default numbered name.
    EXPECT_EQ(tracks[13]->getName(), "Track 14");
}

struct DocumentCase
{
    // Becomes the suffix of the test's name, so it has to be unique within the suite and consist
    // of letters, digits and underscores.
    const char* name;
    const char* text; // null: a folder stands at the document's path
    bool valid;
};

class ProjectDocument : public ProjectTest, public testing::WithParamInterface<DocumentCase>
{
};

TEST_P(ProjectDocument, IsOpenedOnlyWhenItIsAProject)
{
    const auto& c = GetParam();
    auto document = documentIn("Doc");
    document.getParentDirectory().createDirectory();

    if (c.text == nullptr)
        ASSERT_TRUE(document.createDirectory());
    else
        ASSERT_TRUE(document.replaceWithText(c.text));

    Project project(document, engine.get());

    EXPECT_EQ(project.isValid(), c.valid);
    // Validity, edit and pad assignment go together: a refused document leaves both pointers null,
    // so callers must check isValid before using either.
    EXPECT_EQ(project.edit != nullptr, c.valid);
    EXPECT_EQ(project.padAssign != nullptr, c.valid);

    if (c.valid)
    {
        // A document without a pad assignment gets the default one.
        EXPECT_EQ(project.state.getChildWithName(Orvantis::IDs::PADASSIGN).getNumChildren(), 8);
        EXPECT_EQ(project.state.getChild(0).getType(), engine::IDs::EDIT);
    }
    else
    {
        // Saving has to fail here, since a project that could not be read would otherwise replace
        // the user's document.
        EXPECT_FALSE(project.save());
        // In the folder case there is no text to compare.
        if (c.text != nullptr)
        {
            EXPECT_EQ(document.loadFileAsString(), c.text) << "an unusable document is left as it was";
        }
    }
}

// An empty file is refused although a missing one starts a new project. "NoEdit" has the right
// root and pads but no edit, while the reverse, "EditButNoPads", is accepted, so the edit is the
// part that is required.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectDocument,
                         testing::Values(DocumentCase{"Empty", "", false},
                                         DocumentCase{"NotXml", "Mic1, Mic2, Mic3", false},
                                         DocumentCase{"Truncated", "<?xml version=\"1.0\"?>\r\n<PROJECT><EDIT>", false},
                                         DocumentCase{"OtherRoot", "<EDIT/>", false},
                                         DocumentCase{"NoEdit", "<PROJECT><PADASSIGN/></PROJECT>", false},
                                         DocumentCase{"EditButNoPads", "<PROJECT><EDIT/></PROJECT>", true},
                                         DocumentCase{"AFolder", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts all openings before all closings, so nested(2) gives "<a><a></a></a>", two levels deep.
juce::String nested(int depth, const juce::String& opening = "<a>", const juce::String& closing = "</a>")
{
    return juce::String::repeatedString(opening, depth) + juce::String::repeatedString(closing, depth);
}

/** Hand-written documents that once crashed the opening or made the edit absurdly long. */
struct HostileDocumentCase
{
    const char* name;
    // Called in the test body, so the long texts are built when their case runs, not when the
    // cases are registered.
    juce::String (*text)();
    bool valid;
    juce::int64 extendedSize = 0; // grown, without data, to this size
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter; without it, the struct would be printed as raw bytes.
void PrintTo(const HostileDocumentCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileProjectDocument : public ProjectTest, public testing::WithParamInterface<HostileDocumentCase>
{
};

TEST_P(HostileProjectDocument, IsRefusedBeforeParsingOrRepaired)
{
    const auto& c = GetParam();
    auto document = documentIn("Doc");
    document.getParentDirectory().createDirectory();
    const auto text = c.text();
    ASSERT_TRUE(document.replaceWithText(text));
    if (c.extendedSize > 0)
    {
        // Growing a file with truncate appends zeros that need not take up disk space. 65 << 20 is
        // 68,157,440 bytes, or 65 MiB.
        ASSERT_EQ(truncate(document.getFullPathName().toRawUTF8(), (off_t) c.extendedSize), 0);
    }
    // Taken after the growth, so the check below compares with the size the constructor met.
    const auto size = document.getSize();

    Project project(document, engine.get());

    ASSERT_EQ(project.isValid(), c.valid);
    if (!c.valid)
    {
        EXPECT_EQ(document.getSize(), size);
        // A grown file is checked by its size alone and is not read back.
        if (c.extendedSize == 0)
        {
            EXPECT_EQ(document.loadFileAsString(), text) << "an unusable document is left as it was";
        }
        return;
    }
    for (auto* track : engine::getAudioTracks(*project.edit))
        for (auto* clip : track->getClips())
            EXPECT_LE(clip->getPosition().getEnd(), engine::Edit::maximumLength);
    EXPECT_LE(project.edit->getLength(), engine::Edit::maximumLength);
    EXPECT_FALSE(project.edit->hasChangedSinceSaved()) << "a repair is not a change";
}

// Depth counts both beside and inside the edit: 50,000 levels are refused, 400 accepted. The
// quoted '>' in the attribute catches a scan that ends a tag too early, and markup inside a
// comment or CDATA must not count as depth. The text of "BeyondTheSizeLimit" is accepted at its
// natural size in the suite above, so its refusal comes from the added length.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileProjectDocument,
    testing::Values(
        HostileDocumentCase{"NestedFiftyThousandDeep", [] { return "<PROJECT><EDIT/>" + nested(50000) + "</PROJECT>"; },
                            false},
        HostileDocumentCase{"NestedInsideTheEdit",
                            [] { return "<PROJECT><EDIT>" + nested(50000, "<a x='>'>") + "</EDIT></PROJECT>"; }, false},
        HostileDocumentCase{"NestedWithinTheLimit", [] { return "<PROJECT><EDIT/>" + nested(400) + "</PROJECT>"; },
                            true},
        HostileDocumentCase{
            "DeepMarkupInACommentAndCdata",
            [] { return "<PROJECT><EDIT/><!--" + nested(50000) + "--><![CDATA[" + nested(50000) + "]]></PROJECT>"; },
            true},
        HostileDocumentCase{"BeyondTheSizeLimit", [] { return juce::String("<PROJECT><EDIT/></PROJECT>"); }, false,
                            65 << 20},
        HostileDocumentCase{"ClipsBeyondTheMaximumLength",
                            []
                            {
                                // The first clip has an enormous start and length. The second has
                                // moderate values whose sum, 200000, is its end, so start and
                                // length have to be limited together.
                                return juce::String("<PROJECT><EDIT><TRACK id=\"5\">"
                                                    "<AUDIOCLIP id=\"6\" start=\"1e300\" length=\"1e300\"/>"
                                                    "<AUDIOCLIP id=\"7\" start=\"100000\" length=\"100000\"/>"
                                                    "</TRACK></EDIT></PROJECT>");
                            },
                            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectTest, AMissingDocumentStartsANewProjectWithoutWritingAnything)
{
    auto document = documentIn("Fresh");
    Project project(document, engine.get());

    ASSERT_TRUE(project.isValid());
    EXPECT_EQ(project.state.getChild(0).getType(), engine::IDs::EDIT);
    EXPECT_EQ(project.state.getChild(1).getType(), Orvantis::IDs::PADASSIGN);
    // Opening alone must not even create the project folder.
    EXPECT_FALSE(document.getParentDirectory().exists());
}

// The check climbs from the given tree to its root and wants a project there that contains an
// edit. The inner track passes through its parents; an empty tree and a project without children
// fail. Pads are not required, as this root has none.
TEST_F(ProjectTest, IsValidLooksAtTheRootOfAnyTreeInside)
{
    juce::ValueTree root(engine::IDs::PROJECT);
    juce::ValueTree editState(engine::IDs::EDIT);
    juce::ValueTree inner("TRACK");
    root.appendChild(editState, nullptr);
    editState.appendChild(inner, nullptr);

    EXPECT_TRUE(Project::isValid(root));
    EXPECT_TRUE(Project::isValid(inner));
    EXPECT_FALSE(Project::isValid({}));
    EXPECT_FALSE(Project::isValid(juce::ValueTree(engine::IDs::PROJECT)));
}

// The folders are derived from the document's path alone, as siblings of the document.
TEST_F(ProjectTest, FoldersAreNamedWhetherTheyExistOrNot)
{
    Project project(juce::File("/media/podcasts/Show/Show.vmq"), engine.get());

    EXPECT_EQ(project.getSoundPadDirectory(), juce::File("/media/podcasts/Show/Sound Pad"));
    EXPECT_EQ(project.getMarluneSettingDirectory(), juce::File("/media/podcasts/Show/Marlune"));
    EXPECT_EQ(project.getProjectDirectory(), juce::File("/media/podcasts/Show"));
}

// The flag says whether the path is relative to the project folder. The first three calls name the
// same file and give one entry; "TAKE.wav" differs in case and counts as another file. Five calls
// therefore leave three entries, in the order they were first added.
TEST_F(ProjectTest, FilesKeptForUndoAreListedOnceByTheirFullPath)
{
    Project project(juce::File("/media/podcasts/Show/Show.vmq"), engine.get());

    project.addUsedInUndoFile("Podcast/take.wav", true);
    project.addUsedInUndoFile("Podcast/take.wav", true);
    project.addUsedInUndoFile("/media/podcasts/Show/Podcast/take.wav", false);
    project.addUsedInUndoFile("Podcast/TAKE.wav", true);
    project.addUsedInUndoFile("/tmp/jingle.wav", false);

    EXPECT_EQ(project.usedInUndoFiles, juce::StringArray("/media/podcasts/Show/Podcast/take.wav",
                                                         "/media/podcasts/Show/Podcast/TAKE.wav", "/tmp/jingle.wav"));
}

} // namespace

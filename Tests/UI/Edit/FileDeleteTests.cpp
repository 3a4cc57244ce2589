/*
 * Checks what the preview's Delete button does to a file on disk, to its row in the tree and to
 * the player. For each DeleteCase, makeFileInUse ties one file to the project in a certain way,
 * then the test selects it, presses Delete, answers the scripted question and compares the result
 * with the case. A separate test covers Cancel and a deletion during playback. Both wait until the
 * player has a source before they press Delete.
 */
#include "UI/Edit/FileBrowserFixture.h"

#include "Support/TestWavFiles.h"

#include <Engine/engine.h>

using halden::test::FileBrowserTest;
using halden::test::TestWavFiles;
using halden::test::UiHarness;
using halden::test::WavSpec;

namespace
{
// Each value is one way in which the project can hold on to a file, apart from none, which leaves
// it free to be deleted.
enum class Use
{
    none,
    clip,
    clipThroughLink,
    undoList,
    pad,
    padDecomposedName
};

struct DeleteCase
{
    const char* name;
    Use use;
    bool deleted;
};

// "Café" with the accent as a combining mark, as some file systems hand names back.
const juce::String decomposedCafe = juce::String::fromUTF8("Cafe\xcc\x81.wav");
// Here letter and accent are one character, so the two names look alike but differ as strings.
const juce::String composedCafe = juce::String::fromUTF8("Caf\xc3\xa9.wav");
} // namespace

class FileDelete : public FileBrowserTest, public ::testing::WithParamInterface<DeleteCase>
{
protected:
    // Needs an open project with at least one audio track. The returned path runs through the real
    // project folder, because that is the path the tree's rows are looked up by.
    juce::File makeFileInUse(Use use)
    {
        auto& edit = *project->edit;
        auto* track = engine::getAudioTracks(edit)[0];

        switch (use)
        {
            case Use::none:
                return writeTake(getPodcastFolder().getChildFile("spare.wav"));
            case Use::clip:
            {
                auto file = writeTake(getPodcastFolder().getChildFile("used.wav"));
                track->insertWaveClip("used", file, {{0.0, 1.0}, 0.0}, false);
                return file;
            }
            case Use::clipThroughLink:
            {
                // The clip names the file through a link to the project folder.
                auto file = writeTake(getPodcastFolder().getChildFile("linked.wav"));
                // The link lies beside the project folder, so the clip's path does not begin with
                // the project's path. Comparing path texts would miss that both name the same
                // file.
                auto link = folder.getChildFile("link");
                EXPECT_TRUE(getProjectFolder().createSymbolicLink(link, true));
                track->insertWaveClip("linked", link.getChildFile("Podcast/linked.wav"), {{0.0, 1.0}, 0.0}, false);
                return file;
            }
            case Use::undoList:
            {
                auto file = writeTake(getPodcastFolder().getChildFile("undone.wav"));
                // No clip or pad uses this file. Only the undo list mentions it, by its path
                // relative to the project folder.
                project->addUsedInUndoFile("Podcast/undone.wav", true);
                return file;
            }
            case Use::pad:
            {
                auto file = writeTake(getSoundPadFolder().getChildFile("bell.wav"));
                // Indices count from 0, so this is the third bank's sixth pad, which a look at the
                // first bank alone would miss.
                project->padAssign->banks[2]->pads[5]->assignFile(file);
                return file;
            }
            case Use::padDecomposedName:
            {
                auto file = writeTake(getSoundPadFolder().getChildFile(decomposedCafe));
                // The name is set directly instead of through assignFile, so that the pad keeps
                // the composed spelling while the disk has the decomposed one.
                project->padAssign->banks[0]->pads[0]->filename = composedCafe;
                return file;
            }
        }
        return {};
    }

    static juce::File writeTake(const juce::File& file)
    {
        EXPECT_TRUE(TestWavFiles::writeWav(file, {}));
        return file;
    }
};

TEST_P(FileDelete, AsksFirstAndRemovesOnlyAFileTheProjectDoesNotUse)
{
    openProject();
    auto file = makeFileInUse(GetParam().use);
    clickRow(file);
    // The preview loads its source some time after the click, and the source shows that the
    // selection has arrived there.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getPlayer().hasSource(); }));

    ui->click(getPreviewChild("Delete"));
    // No answer was queued, so the box stays open and the selection can change underneath it.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getNumPendingBoxes() == 1; })) << "it asks first";
    auto& box = dialogs.getShownBoxes().back();
    EXPECT_EQ(box.icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ(box.message, "Are you sure you want to delete the file?\nFiles in use will not be deleted.");
    EXPECT_EQ(box.buttons, juce::StringArray({"Delete", "Cancel"}));

    // The answer concerns the file selected at the click, whatever is selected by then.
    clickRow(getSoundPadFolder());
    ASSERT_TRUE(dialogs.answerPendingBox("Delete"));
    // A refusal leaves nothing to poll for, so pending messages are run before the file is
    // checked.
    UiHarness::settle();

    EXPECT_EQ(!file.existsAsFile(), GetParam().deleted);
    // The row follows the disk with a delay, so its removal is polled, while the row of a kept
    // file must be there at once.
    if (GetParam().deleted)
        EXPECT_TRUE(UiHarness::waitUntil([&] { return findRow(file) == nullptr; })) << "the row goes";
    else
        EXPECT_NE(findRow(file), nullptr);
    EXPECT_EQ(dialogs.getShownBoxes().size(), 1u) << "a refusal adds no message";
}

TEST_F(FileBrowserTest, CancellingTheDeleteQuestionKeepsTheFileAndDeletingStopsThePlayback)
{
    openProject();
    auto file = getPodcastFolder().getChildFile("take.wav");
    WavSpec spec;
    // Five seconds of sound keep the take from simply running out, so that a stop can be put down
    // to the deletion.
    spec.lengthSeconds = 5.0;
    ASSERT_TRUE(TestWavFiles::writeWav(file, spec));
    clickRow(file);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getPlayer().hasSource(); }));
    getPlayer().playOrResume();

    // Queued before the click, this answers the box as soon as it appears.
    dialogs.answerNextBox("Cancel");
    ui->click(getPreviewChild("Delete"));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownBoxes().size() == 1; }));
    UiHarness::settle();
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_TRUE(getPlayer().getTransportSource().isPlaying());

    dialogs.answerNextBox("Delete");
    ui->click(getPreviewChild("Delete"));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !file.existsAsFile(); }));

    EXPECT_FALSE(file.existsAsFile());
    EXPECT_FALSE(getPlayer().getTransportSource().isPlaying());
    EXPECT_FALSE(getPlayer().hasSource()) << "nothing reads the deleted file";
}

// The lambda makes the case name the end of the test name, as in
// FileBrowser/FileDelete.<test>/Unused. GoogleTest accepts only letters, digits and underscores
// there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(FileBrowser, FileDelete,
                         ::testing::Values(DeleteCase{"Unused", Use::none, true},
                                           DeleteCase{"ClipSource", Use::clip, false},
                                           DeleteCase{"ClipSourceThroughLink", Use::clipThroughLink, false},
                                           DeleteCase{"KeptForUndo", Use::undoList, false},
                                           DeleteCase{"PadSound", Use::pad, false},
                                           DeleteCase{"PadSoundComposedName", Use::padDecomposedName, false}),
                         [](const auto& info) { return std::string(info.param.name); });

/*
 * Checks what EditHelper's copy, paste and insert do with the clipboard: which targets they
 * refuse, which file a pasted clip uses, what ends up selected, and that empty input changes
 * nothing. Tests put clips on the fixture's tracks, fill the clipboard through copyTrack, select
 * targets and then compare layout, selection or source files. Tracks 0 and 1 act as mono here, 2
 * and 3 as stereo. The clipboard and the modal windows are shared by the whole process, so SetUp
 * and TearDown reset them around each test.
 */
#include "EditFixture.h"

namespace halden::test
{

using Orvantis::EditHelper;

namespace
{
class PasteRulesTest : public testing::Test, public EditFixture
{
protected:
    // The clipboard is a singleton that outlives the fixture; without this, the empty-clipboard
    // test could paste what an earlier test copied.
    void SetUp() override { engine::Clipboard::getInstance()->clear(); }

    void TearDown() override
    {
        // A cancelled modal component is dismissed through the message loop, so the loop has to
        // run before the next test looks for windows.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        runMessageLoopFor(50);
    }

    void copyTrack(int index)
    {
        selection->selectOnly(&track(index));
        EditHelper::doCopy(*edit, *selection);
    }

    // Counts any open AlertWindow, whatever its text, so a test must close one warning before it
    // checks for the next.
    static bool isWarningUp()
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)) != nullptr)
                return true;

        return false;
    }
};
} // namespace

TEST_F(PasteRulesTest, StereoMaterialIsRefusedOnMonoTracksWithAWarning)
{
    addClip(2, "d", 0.0, 3.0, 2);
    addClip(0, "a", 0.0, 1.0);
    copyTrack(2);
    const auto before = layout();

    struct Case
    {
        const char* what;
        std::initializer_list<int> targets;
    };

    // The second case lists stereo track 3 before mono track 1: an unchanged layout shows that one
    // unfit target refuses the whole paste, not only its own share.
    for (auto c : {Case{"one mono target", {0}}, Case{"a mono track among the targets", {3, 1}}})
    {
        for (auto insert : {false, true})
        {
            selection->deselectAll();

            for (auto i : c.targets)
                selection->addToSelection(&track(i));

            insert ? EditHelper::doInsert(*edit, *selection, 5.0) : EditHelper::doPaste(*edit, *selection, 5.0);
            EXPECT_EQ(layout(), before) << c.what << (insert ? ", insert" : ", paste");
            EXPECT_TRUE(isWarningUp()) << c.what;
            // A box left open here would satisfy isWarningUp in the next pass even if that pass
            // gave no warning.
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
            runMessageLoopFor(20);
        }
    }
}

TEST_F(PasteRulesTest, MonoMaterialOnAStereoTrackGetsATwoChannelCopyOfItsFile)
{
    auto* c = addClip(1, "c", 0.0, 2.0);
    const auto monoFile = c->getCurrentSourceFile();
    copyTrack(1);
    selection->selectOnly(&track(3));
    EditHelper::doPaste(*edit, *selection, 1.0);

    auto* pasted = dynamic_cast<engine::AudioClipBase*>(track(3).getClips().getFirst());
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(selection->isSelected(pasted));
    auto converted = pasted->getCurrentSourceFile();
    EXPECT_NE(converted, monoFile);
    EXPECT_TRUE(converted.isAChildOf(podcastFolder()));
    EXPECT_EQ(engine::AudioFile(testEngine.get(), converted).getNumChannels(), 2);
    EXPECT_EQ(c->getCurrentSourceFile(), monoFile) << "the copied clip keeps its file";
}

TEST_F(PasteRulesTest, AClipWhoseFileIsGoneKeepsItsSourceWhenPasted)
{
    auto* c = addClip(1, "c", 0.0, 2.0);
    const auto lostFile = c->getCurrentSourceFile();
    ASSERT_TRUE(lostFile.deleteFile());
    copyTrack(1);
    selection->selectOnly(&track(3));
    EditHelper::doPaste(*edit, *selection, 0.0);

    auto* pasted = dynamic_cast<engine::AudioClipBase*>(track(3).getClips().getFirst());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->getCurrentSourceFile(), lostFile);
}

TEST_F(PasteRulesTest, OneTracksMaterialOnSeveralTracksEndsWithEveryPastedClipSelected)
{
    addClip(1, "c", 0.0, 2.0);
    copyTrack(1);
    selection->deselectAll();

    for (auto i : {0, 1, 3})
        selection->addToSelection(&track(i));

    EditHelper::doPaste(*edit, *selection, 4.0);
    auto selected = selection->getItemsOfType<engine::Clip>();
    ASSERT_EQ(selected.size(), 3);

    // Maps positions 0, 1, 2 to tracks 0, 1, 3, the tracks chosen above.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(selected[i]->getTrack(), &track(i == 2 ? 3 : i));
}

TEST_F(PasteRulesTest, AnEmptyClipboardPastesNothing)
{
    addClip(0, "a", 0.0, 1.0);
    // With the history emptied after the setup, canUndo below can only report steps made by the
    // paste or the insert.
    forgetHistory();
    const auto before = layout();
    selection->selectOnly(&track(0));
    EditHelper::doPaste(*edit, *selection, 0.0);
    EditHelper::doInsert(*edit, *selection, 0.0);
    EXPECT_EQ(layout(), before);
    EXPECT_FALSE(edit->getUndoManager().canUndo());
}

TEST_F(PasteRulesTest, CopyWithoutATargetKeepsTheClipboard)
{
    addClip(0, "a", 0.0, 1.0);
    copyTrack(0);
    // The pointer itself is compared later, so replacing the content with an equal copy would fail
    // too.
    auto* content = engine::Clipboard::getInstance()->getContentWithType<engine::Clipboard::Clips>();

    selection->deselectAll();
    EditHelper::doCopy(*edit, *selection);
    EXPECT_EQ(engine::Clipboard::getInstance()->getContentWithType<engine::Clipboard::Clips>(), content);
}

} // namespace halden::test

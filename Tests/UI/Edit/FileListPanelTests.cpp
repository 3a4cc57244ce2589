/*
 * Checks how the panel folds, unfolds and follows its parent's size, and that closing the project
 * stops the preview. Positions are polled because the panel slides to them.
 */
#include "UI/Edit/FileBrowserFixture.h"

#include "Support/TestWavFiles.h"

using halden::test::FileBrowserTest;
using halden::test::TestWavFiles;
using halden::test::UiHarness;

namespace
{
// Takes the first DrawableButton among the panel's direct children, so another one placed before
// the fold button would be picked instead. Returns null when there is none.
juce::Button* findFoldButton(Orvantis::FileListPanel& panel)
{
    for (auto* child : panel.getChildren())
        if (auto* button = dynamic_cast<juce::DrawableButton*>(child))
            return button;
    return nullptr;
}
} // namespace

TEST_F(FileBrowserTest, FoldsToItsStripAtTheParentsRightEdgeAndSlidesOutWithTheFoldButton)
{
    auto* foldButton = findFoldButton(*panel);
    ASSERT_NE(foldButton, nullptr);
    ui->click(*foldButton);
    ASSERT_FALSE(panel->isExpanded());
    // Folded, the panel sits at x = 900 - 74 = 826. It keeps its width of 424, so 350 pixels lie
    // beyond the parent's right edge.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel->getX() == parent.getWidth() - 74; }));
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(900 - 74, 230, 424, 800 - 230 - 40));
    UiHarness::saveSnapshot(parent, "folded");

    ui->click(*foldButton);
    ASSERT_TRUE(panel->isExpanded());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel->getX() == parent.getWidth() - 424; }));

    // The panel leaves 230 pixels above and 40 below, so a parent 270 high gives it no height, and
    // one of 800 gives 530.
    parent.setSize(900, 270);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel->getHeight() == 0; })) << "no room below the header";
    parent.setSize(900, 800);
    EXPECT_TRUE(UiHarness::waitUntil([&] { return panel->getHeight() == 530; })) << "it follows its parent";
}

TEST_F(FileBrowserTest, ClosingTheProjectStopsThePreview)
{
    openProject();
    auto file = getPodcastFolder().getChildFile("take.wav");
    ASSERT_TRUE(TestWavFiles::writeWav(file, {}));
    clickRow(file);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getPlayer().hasSource(); }));
    ui->click(getPreviewChild("Preview"));
    ASSERT_TRUE(getPlayer().getTransportSource().isPlaying());

    projectManager.closeCurrentProject();
    // Checked without waiting, so playback must have ended by the time closeCurrentProject
    // returns.
    EXPECT_FALSE(getPlayer().getTransportSource().isPlaying());
}

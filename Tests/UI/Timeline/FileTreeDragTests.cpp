/*
 * Drags a file from the podcast folder's tree onto a timeline lane with simulated mouse input and
 * checks the clip that results, or that none does on a folded lane. A test writes a WAV into the
 * folder, waits in showInTree() for its row, turns row and lane position into points of the shared
 * holder with centreOf() and laneAt(), and drags between them. Folder scanning, lane building and
 * drag animation all finish later than the calls that start them, so the tests wait for each
 * result before relying on it.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/ScriptedDialogService.h"
#include "Support/TimelineProject.h"
#include "Support/UiHarness.h"

#include "UI/Edit/FolderContentsList.h"
#include "UI/Edit/MyFileTreeComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackComponent.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::ScriptedDialogService;
using halden::test::TimelineProject;
using halden::test::UiHarness;
using halden::test::WavSpec;
using namespace Orvantis;

constexpr int treeWidth = 300, laneWidth = 1200;
// Header and scroll bar are added on top, so that the lanes themselves come out 1200 pixels wide.
constexpr int timelineWidth = laneWidth + EditComponent::headerWidth + EditComponent::scrollBarThickness;

/** The file tree of the project's "Podcast" folder beside the timeline, in one window, as the
    edit window holds them. */
class FileTreeDragTest : public testing::Test
{
protected:
    FileTreeDragTest()
    {
        directoryThread.startThread();
        // JUCE's file tree starts no drags while this description is empty.
        tree.setDragAndDropDescription("XXX");
        tree.setDefaultOpenness(true);
        holder.setSize(treeWidth + timelineWidth, 1000);
        tree.setBounds(0, 0, treeWidth, 1000);
        timeline.setBounds(treeWidth, 0, timelineWidth, 1000);
        holder.addAndMakeVisible(tree);
        holder.addAndMakeVisible(timeline);
        ui = std::make_unique<UiHarness>(holder);
        // The tests index the lanes directly, so all twelve must exist first. EXPECT is used
        // because gtest's ASSERT macros cannot return from a constructor.
        EXPECT_TRUE(UiHarness::waitUntil([this] { return timeline.getTrackComponents().size() == 12; }));
    }

    ~FileTreeDragTest() override
    {
        // A fading drag picture lives on the desktop until its animation ends.
        UiHarness::waitUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); });
        // The window goes before the components it shows, and the thread is stopped before the
        // list that uses it is destroyed.
        ui.reset();
        directoryThread.stopThread(2000);
    }

    /** Lists the folder in the tree and answers the row of `file` once it shows. */
    juce::TreeViewItem* showInTree(const juce::File& file)
    {
        directoryList.setDirectory(project.podcastFolder(), true, true);
        tree.refresh();
        juce::TreeViewItem* row = nullptr;
        // The folder is scanned on directoryThread, so the row appears some time later. The root
        // is fetched anew on each try, and a timeout leaves the result null for the caller to
        // assert on.
        UiHarness::waitUntil(
            [&]
            {
                auto* root = tree.getRootItem();
                row =
                    root != nullptr
                        ? tree.findItemFromIdentifierString(root->getItemIdentifierString() + "/" + file.getFileName())
                        : nullptr;
                return row != nullptr;
            });
        return row;
    }

    juce::Point<int> centreOf(juce::TreeViewItem& row)
    {
        // The row has to be scrolled into sight for a press to reach it.
        tree.scrollToKeepItemVisible(&row);
        UiHarness::settle();
        auto* viewport = tree.getViewport();
        auto inTree =
            viewport->getBounds().getPosition() + row.getItemPosition(true).getCentre() - viewport->getViewPosition();
        return holder.getLocalPoint(&tree, inTree);
    }

    /** A point of the track's lane at this time, in the holder's coordinates. */
    juce::Point<int> laneAt(int trackIndex, double time)
    {
        auto& lane = *timeline.getTrackComponents()[trackIndex];
        // With 60 s in view, 10 s on a 1200-pixel lane gives x = 200.
        const auto x = timeline.getEditViewState().timeToPixel(time, lane.getWidth());
        return holder.getLocalPoint(&lane, juce::Point<int>(x, lane.getHeight() / 2));
    }

    halden::test::DefaultLookAndFeel lookAndFeel;
    TimelineProject project;
    ScriptedDialogService dialogs;
    // Declared ahead of the list and the tree that depend on it, so that it is destroyed after
    // them.
    juce::TimeSliceThread directoryThread{"Directory thread"};
    FolderContentsList directoryList{nullptr, directoryThread};
    MyFileTreeComponent tree{directoryList};
    EditComponent timeline{project.getEdit(), *project.selection, dialogs};
    juce::Component holder;
    std::unique_ptr<UiHarness> ui;
};

TEST_F(FileTreeDragTest, AFileDraggedFromTheTreeOntoALaneBecomesAClipWhereItWasDropped)
{
    WavSpec spec;
    spec.sampleRate = 8000.0;
    spec.lengthSeconds = 4.0;
    const auto take = project.wavs.write("Show/Podcast/take.wav", spec);
    auto* row = showInTree(take);
    ASSERT_NE(row, nullptr) << "the tree lists the take";

    ui->drag(holder, centreOf(*row), laneAt(2, 10.0), 20);

    ASSERT_TRUE(UiHarness::waitUntil([this] { return project.track(2).getClips().size() == 1; }));
    auto* clip = project.track(2).getClips().getFirst();
    EXPECT_TRUE(clip->getName().startsWith("take")) << clip->getName();
    // The drop lands on a whole pixel, so the start may be off by one pixel's worth of time: 60 /
    // 1200 = 0.05 s.
    const auto secondsPerPixel = timeline.getEditViewState().getViewLength() / laneWidth;
    EXPECT_NEAR(clip->getPosition().getStart(), 10.0, secondsPerPixel);
    EXPECT_NEAR(clip->getPosition().getLength(), 4.0, 1e-6);
    EXPECT_TRUE(project.track(1).getClips().isEmpty());
    EXPECT_TRUE(project.track(3).getClips().isEmpty());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return timeline.getClipComponents().size() == 1; }));
    UiHarness::saveSnapshot(holder, "dropped-from-tree");
}

TEST_F(FileTreeDragTest, ADragOntoAFoldedLaneIsRefused)
{
    project.track(2).hidden = true;
    const auto take = project.wavs.write("Show/Podcast/take.wav", {});
    auto* row = showInTree(take);
    ASSERT_NE(row, nullptr);
    // Folding reaches the layout later, and laneAt() reads the lane's height, so the drag must
    // wait for the folded one.
    ASSERT_TRUE(UiHarness::waitUntil(
        [this] { return timeline.getTrackComponents()[2]->getHeight() == EditComponent::foldedRowHeight; }));

    ui->drag(holder, centreOf(*row), laneAt(2, 10.0), 20);
    // A refused drag picture travels back to its source. Waiting for that, then settling, gives a
    // wrongly inserted clip time to show up before the check.
    UiHarness::waitUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); });
    UiHarness::settle();

    EXPECT_TRUE(project.track(2).getClips().isEmpty());
}

} // namespace

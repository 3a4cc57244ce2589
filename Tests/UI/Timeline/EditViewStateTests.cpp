/*
 * Checks the timeline's view settings, which live in a child of the edit's own state tree and so
 * are saved with the document. Tests make a view state on the project's edit, change it, and in
 * some cases save and reopen the project to see what a new view state reads back. Others check the
 * arithmetic between time, pixels and ruler ticks. The last test covers the updater that merges
 * several flagged changes into one callback.
 */
#include "Support/TimelineProject.h"

#include "Core/IDs.h"
#include "UI/Timeline/EditViewState.h"
#include "UI/Timeline/FlaggedAsyncUpdater.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using halden::test::TimelineProject;
using Orvantis::EditViewState;

class EditViewStateTest : public testing::Test
{
protected:
    // Asks the project for its edit on every call, so a view state made after `saveAndReopen`
    // belongs to the reopened edit.
    std::unique_ptr<EditViewState> makeViewState()
    {
        return std::make_unique<EditViewState>(project.getEdit(), *project.selection, nullptr);
    }

    // Looks at direct children only. A count above 1 would mean that a view state added a second
    // child instead of using the one there.
    int countViewStateChildren() const
    {
        int count = 0;

        for (const auto& child : project.getEdit().state)
            count += child.hasType(Orvantis::IDs::EDITVIEWSTATE) ? 1 : 0;

        return count;
    }

    TimelineProject project;
};

TEST_F(EditViewStateTest, ANewEditGetsOneEmptyChildAndTheDefaults)
{
    auto view = makeViewState();

    EXPECT_EQ(countViewStateChildren(), 1);
    // Defaults are used without being written, so merely opening the timeline leaves the edit
    // unchanged, as the last check confirms.
    EXPECT_EQ(view->state.getNumProperties(), 0);
    EXPECT_EQ(view->viewX1.get(), 0.0);
    EXPECT_EQ(view->viewX2.get(), 60.0);
    EXPECT_TRUE(view->drawWaveforms.get());
    EXPECT_TRUE(view->showWaveDevices.get());
    EXPECT_FALSE(view->showMarkerTrack.get());
    EXPECT_FALSE(view->MultiSelecthMode.get());
    EXPECT_FALSE(view->TimeStretchMode.get());
    EXPECT_EQ(view->showTrackEffectIndex.get(), -1);
    EXPECT_TRUE(view->followPlayhead);
    EXPECT_FALSE(view->scrollToPlayhead);
    EXPECT_FALSE(project.getEdit().hasChangedSinceSaved());
}

TEST_F(EditViewStateTest, StoredSettingsComeBackThroughTheDocument)
{
    {
        // The inner block ends this view state's life before the project is reopened.
        auto view = makeViewState();
        view->setViewRange(12.5, 42.5);
        view->viewY = 146.0;
        view->showHeaders = false;
        view->drawWaveforms = false;
        view->MultiSelecthMode = true;
        view->TimeStretchMode = true;
    }

    project.saveAndReopen();
    auto view = makeViewState();

    EXPECT_EQ(countViewStateChildren(), 1);
    EXPECT_EQ(view->viewX1.get(), 12.5);
    EXPECT_EQ(view->viewX2.get(), 42.5);
    EXPECT_EQ(view->viewY.get(), 146.0);
    EXPECT_FALSE(view->showHeaders.get());
    EXPECT_FALSE(view->drawWaveforms.get());
    EXPECT_TRUE(view->MultiSelecthMode.get());
    EXPECT_TRUE(view->TimeStretchMode.get());
}

TEST_F(EditViewStateTest, ViewRangeChangesAddNoUndoStep)
{
    auto view = makeViewState();
    view->setViewRange(30.0, 50.0);
    view->setViewRange(31.0, 51.0);

    EXPECT_EQ(view->viewX1.get(), 31.0);
    EXPECT_EQ(view->viewX2.get(), 51.0);
    // Scrolling and zooming are not edits, so undo must not step through them.
    EXPECT_FALSE(project.getEdit().getUndoManager().canUndo());
}

struct StoredRange
{
    const char* name;
    double start, end;
};

void PrintTo(const StoredRange& c, std::ostream* os)
{
    *os << c.name;
}

class UnusableStoredRangeTest : public EditViewStateTest, public testing::WithParamInterface<StoredRange>
{
};

TEST_P(UnusableStoredRangeTest, FallsBackToTheFirstMinute)
{
    {
        auto view = makeViewState();
        // Written straight into the tree, because `setViewRange` would not store an empty range.
        view->state.setProperty(Orvantis::IDs::viewX1, GetParam().start, nullptr);
        view->state.setProperty(Orvantis::IDs::viewX2, GetParam().end, nullptr);
    }

    project.saveAndReopen();
    auto view = makeViewState();

    EXPECT_EQ(view->viewX1.get(), 0.0);
    EXPECT_EQ(view->viewX2.get(), 60.0);
    // 30 s is half of the restored minute, hence pixel 500. An empty range would have no length to
    // divide by here.
    EXPECT_EQ(view->timeToPixel(30.0, 1000), 500);

    view->setViewRange(5.0, 5.0);
    EXPECT_EQ(view->viewX2.get(), 60.0) << "an empty range is never written";
}

const auto inf = std::numeric_limits<double>::infinity();
const auto nan = std::numeric_limits<double>::quiet_NaN();

// Each case needs its own kind of check: 0 to infinity is in the right order yet has no usable
// length, and every ordered comparison with NaN is false.
INSTANTIATE_TEST_SUITE_P(Ranges, UnusableStoredRangeTest,
                         testing::Values(StoredRange{"empty", 20.0, 20.0}, StoredRange{"inverted", 40.0, 10.0},
                                         StoredRange{"infiniteEnd", 0.0, inf}, StoredRange{"notANumber", nan, 60.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditViewStateTest, ConvertsBetweenTimeAndPixels)
{
    auto view = makeViewState();
    view->setViewRange(10.0, 20.0);

    EXPECT_EQ(view->timeToPixel(15.0, 1000), 500);
    // Ten seconds over 1000 px are 100 px per second. Times before the view give negative pixels
    // and are not clamped, so things partly out of view keep their true place.
    EXPECT_EQ(view->timeToPixel(5.0, 1000), -500);
    EXPECT_DOUBLE_EQ(view->pixelToTime(250, 1000), 12.5);
}

struct TickCase
{
    const char* name;
    double start, end;
    int width;
    int expectedCount;
    double firstTime, secondTime;
    int firstX;
    bool subSecond;
};

void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.name;
}

class TickInfoTest : public EditViewStateTest, public testing::WithParamInterface<TickCase>
{
};

TEST_P(TickInfoTest, StepsGiveAtLeastAHundredPixels)
{
    const auto& c = GetParam();
    auto view = makeViewState();
    view->setViewRange(c.start, c.end);
    auto ticks = view->getTickInfos(c.width);

    // Stops the test on a wrong count, since the lines below index up to element 5.
    ASSERT_EQ(ticks.size(), c.expectedCount);
    EXPECT_NEAR(ticks[0].time, c.firstTime, 1e-9);
    EXPECT_NEAR(ticks[1].time, c.secondTime, 1e-9);
    EXPECT_EQ(ticks[0].x, c.firstX);
    // Levels rank the ticks: 3 for the start of a main step, 2 for its middle and 1 for the
    // others, with ten ticks to a step.
    EXPECT_EQ(ticks[0].level, 3);
    EXPECT_EQ(ticks[5].level, 2);
    EXPECT_EQ(ticks[1].level, 1);
    EXPECT_EQ(ticks[0].subSecond, c.subSecond);
    EXPECT_LT(ticks.getLast().time, c.end);
}

// In 60 s over 1000 px, 100 px are 6 s, so the main step is 10 s and the ticks are 1 s apart: 60
// of them. Half a second gives steps of 0.05 s, exactly 100 px. A view from 12.3 s begins with the
// main tick before it, at 10 s, which lies 2.3 s or 38 px left of the edge. Ticks up to 72 s make
// 63.
INSTANTIATE_TEST_SUITE_P(Ranges, TickInfoTest,
                         testing::Values(TickCase{"firstMinute", 0.0, 60.0, 1000, 60, 0.0, 1.0, 0, false},
                                         TickCase{"halfSecond", 0.0, 0.5, 1000, 100, 0.0, 0.005, 0, true},
                                         TickCase{"startsRightOfATick", 12.3, 72.3, 1000, 63, 10.0, 11.0, -38, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountingUpdater : public FlaggedAsyncUpdater
{
    void handleAsyncUpdate() override
    {
        ++updates;
        // Reads the flag and resets it in one go, so the next update does not handle the same
        // change again.
        firstSeen = testAndClearFlag(first);
        secondSeen = testAndClearFlag(second);
    }

    bool first = false, second = false, firstSeen = false, secondSeen = false;
    int updates = 0;
};

TEST(FlaggedAsyncUpdaterTest, SeveralFlagsBeforeTheUpdateGiveOneUpdate)
{
    CountingUpdater updater;
    updater.setFlagAndUpdate(updater.first);
    updater.setFlagAndUpdate(updater.second);
    updater.setFlagAndUpdate(updater.first);
    // Runs the pending update at once, so the test needs no message loop.
    updater.handleUpdateNowIfNeeded();

    EXPECT_EQ(updater.updates, 1);
    EXPECT_TRUE(updater.firstSeen);
    EXPECT_TRUE(updater.secondSeen);
    EXPECT_FALSE(updater.first);
    EXPECT_FALSE(updater.second);
}

} // namespace

#include "EndToEnd/RoadFixture.h"

#include "Edit/EditHelper.h"
#include "UI/Edit/EditCommandIDs.h"
#include "UI/Edit/EditToolbar.h"
#include "UI/Timeline/ClipComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TimebarComponent.h"

namespace halden::test
{
namespace
{

namespace Ids = Orvantis::EditCommandIDs;

class EditingARecording : public RoadTest
{
protected:
    Orvantis::EditComponent& timeline()
    {
        auto* component = edit().getEditComponent();
        EXPECT_NE(component, nullptr) << "the edit window shows the timeline";
        return *component;
    }

    /** Drags along the time bar from one time to another: the selected range. */
    void selectRange(double start, double end)
    {
        auto& timebar = timeline().getTimebar();
        auto& view = timeline().getEditViewState();
        const auto y = timebar.getHeight() / 2;
        ASSERT_TRUE(input().drag(timebar, {view.timeToPixel(start, timebar.getWidth()), y},
                                 {view.timeToPixel(end, timebar.getWidth()), y}));
        const auto range = Orvantis::EditHelper::getSelectedRange(*edit().getEdit());
        ASSERT_NEAR(range.getStart(), start, 0.1);
        ASSERT_NEAR(range.getEnd(), end, 0.1);
    }

    void clickTool(int commandId)
    {
        auto* tool = edit().getToolbar().getTool(commandId);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(LiveInput::waitUntil([&] { return tool->isEnabled(); })) << "tool " << commandId;
        ASSERT_TRUE(input().click(*tool));
    }

    double length() { return edit().getEdit()->getLength(); }
};

TEST_F(EditingARecording, ARangeCutFromTheTakeIsPastedAtItsEndAndStaysAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Cut Show"));
    ASSERT_NO_FATAL_FAILURE(recordTake(3.0));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return timeline().getClipComponents().size() == countAudioClips(); }));
    const auto recorded = length();
    screens->take("take on the timeline");

    ASSERT_NO_FATAL_FAILURE(selectRange(1.0, 2.0));
    screens->take("range selected");
    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::copy));
    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::remove));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return std::abs(length() - (recorded - 1.0)) < 0.1; }))
        << "the range is cut out: " << length();
    screens->take("range cut");

    // Paste needs a selection and goes to the play position: the end, after Skip Forward.
    auto* firstClip = timeline().getClipComponents()[0];
    ASSERT_TRUE(input().click(*firstClip, {10, firstClip->getHeight() / 2}));
    ASSERT_TRUE(input().click(edit().getSkipForwardButton()));
    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::paste));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return std::abs(length() - recorded) < 0.1; }))
        << "the cut second is pasted at the end: " << length();
    screens->take("pasted at the end");

    const auto clips = countAudioClips();
    ASSERT_NO_FATAL_FAILURE(saveFromMenu());
    ASSERT_NO_FATAL_FAILURE(closeProject());
    ASSERT_NO_FATAL_FAILURE(reopenProject("Cut Show"));
    EXPECT_EQ(countAudioClips(), clips);
    EXPECT_NEAR(length(), recorded, 0.1);
}

} // namespace
} // namespace halden::test

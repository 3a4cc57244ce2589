#pragma once

#include "Support/DefaultLookAndFeel.h"
#include "Support/ScriptedDialogService.h"
#include "Support/TimelineProject.h"
#include "Support/UiHarness.h"

#include "UI/Timeline/EditComponent.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** The timeline over the standard project, shown in a window of its own and driven through its
    peer. Its lanes are `laneWidth` pixels wide, so the first minute shows at 20 pixels a second.
    Clips are added to the project before the timeline shows. */
class TimelineOnScreen : public testing::Test
{
protected:
    static constexpr int laneWidth = 1200;
    static constexpr int timelineWidth =
        laneWidth + Orvantis::EditComponent::headerWidth + Orvantis::EditComponent::scrollBarThickness;

    ~TimelineOnScreen() override;

    /** Starts the undo history afresh and shows the timeline `height` pixels high; false when it
        does not come to show `expectedClips` clips. */
    bool showTimeline(int height, int expectedClips);

    DefaultLookAndFeel lookAndFeel;
    TimelineProject project;
    ScriptedDialogService dialogs;
    std::unique_ptr<Orvantis::EditComponent> timeline;
    std::unique_ptr<UiHarness> ui;
};

} // namespace halden::test

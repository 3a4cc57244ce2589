/*
 * Shows the project's timeline in a harness window and waits for its clips.
 */
#include "Support/TimelineOnScreen.h"

namespace halden::test
{

TimelineOnScreen::~TimelineOnScreen()
{
    // The harness detaches the timeline in its destructor, so it goes while the timeline still
    // exists.
    ui.reset();
    timeline.reset();
}

bool TimelineOnScreen::showTimeline(int height, int expectedClips)
{
    project.forgetHistory();
    timeline = std::make_unique<Orvantis::EditComponent>(project.getEdit(), *project.selection, dialogs);
    timeline->setSize(timelineWidth, height);
    ui = std::make_unique<UiHarness>(*timeline);
    return UiHarness::waitUntil([this, expectedClips]
                                { return timeline->getClipComponents().size() == expectedClips; });
}

} // namespace halden::test

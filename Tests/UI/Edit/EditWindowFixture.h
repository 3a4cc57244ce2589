#pragma once

#include "Support/ChooserFixture.h"

#include "UI/Edit/EditPanel.h"
#include "UI/Timeline/ClipComponent.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** The main window with one project, "Weekly Show", opened into the edit window, on a simulated
    sound card that runs in real time. Message thread only. */
class EditWindow : public testing::Test
{
protected:
    void SetUp() override;

    Orvantis::EditPanel& panel() { return fixture.main->getMainPanel().getEditPanel(); }
    UiHarness& ui() { return *fixture.ui; }

    /** Clicks the burger menu's row of that command; fails the test when there is none. */
    void clickBurgerRow(const juce::String& text);

    /** Waits until a message box with that text has been shown. */
    bool waitForBox(const juce::String& message);

    /** Opens the side-panel menu with the Menu button and waits until it has slid in. */
    void openMenu();

    /** A clip of a sine file written into the project's "Podcast" folder, placed on the track
        (made when missing) as an undoable step; null when it could not be placed. */
    engine::AudioClipBase* addClip(int trackIndex, double start, double seconds);

    /** The clip's component on the timeline once the timeline shows it, or null. */
    Orvantis::ClipComponent* waitForClipComponent(const engine::Clip&);

    ChooserFixture fixture{{{"Weekly Show", juce::Time::getCurrentTime(), 0.0}}, "en"};
};

} // namespace halden::test

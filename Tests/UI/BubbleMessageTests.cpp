/*
 * Counts the bubble components on the desktop to check that a bubble message shows beside its
 * target and later goes by itself, and that an info message shows none while the mouse is over no
 * window.
 */
#include "Support/MessageLoop.h"

#include "Core/ExtendedUIBehaviour.h"
#include "Core/Utilities.h"

#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace
{

int countBubbles()
{
    int bubbles = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (dynamic_cast<juce::BubbleMessageComponent*>(juce::Desktop::getInstance().getComponent(i)) != nullptr)
            ++bubbles;
    return bubbles;
}

TEST(ShowBubbleMessge, ShowsTheTextBesideTheTargetAndGoesAway)
{
    juce::Component target;
    target.setBounds(100, 100, 80, 30);
    target.addToDesktop(0);
    target.setVisible(true);

    Orvantis::showBubbleMessge(&target, "Hello");

    // The bubble counts as soon as the call returns, while its removal needs the message loop to
    // run.
    EXPECT_EQ(countBubbles(), 1);
    EXPECT_TRUE(halden::test::runMessageLoopUntil([] { return countBubbles() == 0; }, 6000));
}

TEST(ExtendedUIBehaviour, AnInfoMessageWithThePointerOverNoWindowShowsNothing)
{
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition({5000.0f, 5000.0f});
    Orvantis::ExtendedUIBehaviour behaviour;

    behaviour.showInfoMessage("Nothing to see");

    EXPECT_EQ(countBubbles(), 0);
}

} // namespace

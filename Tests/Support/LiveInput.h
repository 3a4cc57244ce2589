#pragma once

#include "Support/XTestInput.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace halden::test
{

/** Real X input to this process's own windows while its message loop runs: the events go
    through the X server (XTest) and come back on the framework's X connection, so the whole
    road of a user's input is taken. Each step waits until the message loop has handled its
    events: a move until a mouse listener on the desktop heard the pointer there, a press or a
    release until it heard the button; keys until a pointer nudge sent after them arrived, since
    the server delivers events in order.

        LiveInput input;
        ASSERT_TRUE(input.click(window.getCreateButton()));
        input.typeText("Weekly Show");

    Positions are in the named component's coordinates. Message thread only.
*/
class LiveInput
{
public:
    LiveInput();
    ~LiveInput();

    bool isOpen() const { return x.isOpen(); }

    /** Each answers whether the program handled the input within the time-out. */
    bool moveTo(juce::Component& target, juce::Point<int> position);
    bool click(juce::Component& target);
    bool click(juce::Component& target, juce::Point<int> position, int button = 1);
    bool doubleClick(juce::Component& target, juce::Point<int> position);
    /** Presses at `from`, moves in `steps` steps to `to` with the button held, releases. */
    bool drag(juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps = 12);
    bool typeText(const juce::String& text);
    /** An X keysym name and the modifier keys held with it, as for XTestInput::pressKey. */
    bool pressKey(const juce::String& keysymName, const juce::StringArray& modifierKeysymNames = {});

    /** Runs the message loop until `condition` holds or `timeoutMs` passed; answers the condition. */
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

private:
    struct Witness : juce::MouseListener
    {
        // The first event in another window is an enter at the pointer's place, with no move.
        void mouseEnter(const juce::MouseEvent& e) override { heard(e, 0); }
        void mouseMove(const juce::MouseEvent& e) override { heard(e, 0); }
        void mouseDrag(const juce::MouseEvent& e) override { heard(e, 0); }
        void mouseDown(const juce::MouseEvent& e) override { heard(e, 1); }
        void mouseUp(const juce::MouseEvent& e) override { heard(e, 2); }
        void heard(const juce::MouseEvent&, int kind);

        juce::Point<float> lastPosition{-1.0f, -1.0f};
        int downs = 0, ups = 0;
    };

    bool moveToScreen(juce::Point<int> screenPosition);
    bool pressAndRelease(int button);
    bool waitForPendingEvents();
    static juce::Point<int> toScreen(juce::Component& target, juce::Point<int> position);

    XTestInput x;
    Witness witness;
    juce::Point<int> pointer{-1, -1};
    int nudge = 3; // more than the pixel a move is allowed to be off

    JUCE_DECLARE_NON_COPYABLE(LiveInput)
};

} // namespace halden::test

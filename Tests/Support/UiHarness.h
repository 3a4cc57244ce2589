#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace halden::test
{

/** Puts a component in a real top-level window on the desktop and drives it with input sent
    through the window's peer, the road the X event loop takes, so hit testing, focus, drag
    thresholds and popups behave as for a user.

    Positions are in the coordinates of the component named with them; the event goes to that
    component's own window (a popup's too). Each event gets its own time stamp: separate clicks
    lie apart by more than the double-click interval, the two halves of a click well within the
    long-press time. After each event the message loop delivers what the event posted.

        UiHarness ui(menu);                                  // a window of the menu's size
        ui.click(menu, {40, 30});
        ASSERT_TRUE(UiHarness::waitUntil([&] { return model.selected == 2; }));
        ui.saveSnapshot(menu, "after-click");                // build/screens/<suite>/after-click.png

    Message thread only; the test's main thread is the message thread.
*/
class UiHarness
{
public:
    /** Shows `content` (not owned) at its current size in a borderless window. */
    explicit UiHarness(juce::Component& content);
    ~UiHarness();

    juce::Component& getWindow() { return *window; }
    juce::ComponentPeer& getPeer();

    // Mouse, left button unless said otherwise. `modifiers` adds keys such as shift.
    void moveMouse(juce::Component& target, juce::Point<int> position);
    void press(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers = {});
    void release(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers = {});
    void click(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers = {});
    void click(juce::Component& target);
    void doubleClick(juce::Component& target, juce::Point<int> position);
    void rightClick(juce::Component& target, juce::Point<int> position);
    /** Presses at `from`, moves in `steps` equal steps to `to` with the button held, releases. */
    void drag(juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps = 10,
              juce::ModifierKeys modifiers = {});
    /** Moves the mouse with the left button held, as between a press and a release. */
    void moveWithButtonHeld(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers = {});
    /** One wheel turn; a positive deltaY scrolls up, as a wheel pushed away from the user does. */
    void wheel(juce::Component& target, juce::Point<int> position, float deltaY, float deltaX = 0.0f);
    /** Moves the mouse off every window, so nothing stays hovered. */
    void moveMouseAway();

    // Keyboard: to the component that has the keyboard focus, in whichever window it is.
    void typeText(const juce::String& text);
    void pressKey(const juce::KeyPress& key);

    /** The newest popup menu window on the desktop (combo boxes and context menus open one), or
        null; send clicks to it like any other component. */
    static juce::Component* findShownPopupMenu();

    /** Waits until a popup menu shows and has been up for the framework's guard time (a release
        within 250 ms of opening chooses nothing), then answers it; null after the time-out. */
    static juce::Component* waitForPopupMenu(int timeoutMs = 10000);

    /** Runs the message loop until `condition` holds or `timeoutMs` passed; answers the condition. */
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

    /** Delivers what has been posted so far. */
    static void settle();

    /** What `component` draws now, at one pixel per unit. */
    static juce::Image snapshot(juce::Component& component);

    /** Saves `image` (or the component's snapshot) as build/screens/<suite>/<name>.png, the suite
        being the current test suite unless one is given. */
    static juce::File saveSnapshot(const juce::Image& image, const juce::String& name, const juce::String& suite = {});
    static juce::File saveSnapshot(juce::Component& component, const juce::String& name,
                                   const juce::String& suite = {});

    /** The same into another folder, such as getScreensFolder("pads"). */
    static juce::File saveSnapshot(const juce::Image& image, const juce::String& name, const juce::File& folder);

    /** build/screens/<suite>, by default the current test suite's. */
    static juce::File getScreensFolder(const juce::String& suite = {});

private:
    static void focusWindowOf(juce::Component& target);
    void sendMouse(juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons,
                   juce::ModifierKeys modifiers, juce::int64 stepMs);
    juce::int64 nextEventTime(juce::int64 stepMs);

    std::unique_ptr<juce::Component> window;
    juce::Component& content;
    juce::int64 lastEventTime = 0;

    JUCE_DECLARE_NON_COPYABLE(UiHarness)
};

} // namespace halden::test

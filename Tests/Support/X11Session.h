#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halden::test
{

class SpawnedProcess;

/** A private X server (Xvfb) of a chosen screen size, so a GUI test sees only its own windows
    and a known display. Stopped when this goes. */
class VirtualDisplay
{
public:
    /** With `endsWithLastClient`, the server also goes when its last client disconnects, so a
        test process killed by a time-out leaves no server behind. */
    VirtualDisplay(int width, int height, bool endsWithLastClient = false);
    ~VirtualDisplay();

    /** ":N", or empty when the server did not start. */
    const std::string& getName() const { return name; }

private:
    int pid = -1;
    std::string name;
};

/** What a test needs to know of one top-level window. */
struct X11Window
{
    unsigned long id = 0;
    std::string name;
    int pid = -1;
    juce::Rectangle<int> bounds; // on the screen
    juce::Rectangle<int> frame;  // with a window manager's frame round it; the bounds without one
};

/** A connection to an X display: lists the mapped top-level windows, asks one to close the way a
    window manager does, and captures a window's pixels. Open it before starting the program
    under test, since it also makes the window manager's atoms that the program looks for. */
class X11Client
{
public:
    explicit X11Client(const std::string& display);
    ~X11Client();

    bool isOpen() const { return display != nullptr; }
    juce::Rectangle<int> getScreenSize() const;
    /** The root window: capture it for the whole screen. */
    unsigned long getRootWindow() const;

    /** The program's mapped windows that are children of the root, or of a window manager's
        frame there. */
    std::vector<X11Window> listTopLevelWindows(int pid) const;
    /** The process's mapped top-level window of that name, if it shows one. */
    std::optional<X11Window> findTopLevelWindow(int pid, const std::string& name) const;

    /** True once a window manager has announced itself on the root window. */
    bool hasWindowManager() const;

    /** Sends WM_DELETE_WINDOW, as a window manager's close button does. */
    bool sendDeleteWindow(unsigned long window) const;
    /** Sends the window an event that means nothing, so that its program reads its connection. */
    void poke(unsigned long window) const;

    juce::Image captureWindow(unsigned long window) const;
    /** The part of the window's pixels inside `area` (window coordinates), clipped to the window. */
    juce::Image captureWindowArea(unsigned long window, juce::Rectangle<int> area) const;

private:
    void* display = nullptr;
};

/** Until a mapped top-level window of the process passes `match`, the process ends, or the
    time-out passes; answers the window found. */
std::optional<X11Window> waitForWindow(const X11Client&, SpawnedProcess&,
                                       const std::function<bool(const X11Window&)>& match, int timeoutMs);

/** Closes the window as a window manager's close button does and waits for its program to end;
    answers the exit code, or nothing after the time-out. The framework reads its connection only
    when new data arrives there, so a close message that came in while it was waiting for another
    answer would wait in its queue: the window is poked now and then until the program has ended. */
std::optional<int> closeWindowAndWaitForExit(const X11Client&, SpawnedProcess&, unsigned long window, int timeoutMs);

/** Sends the window an event from a connection of our own (on $DISPLAY). The framework reads its
    connection only when new data arrives there, so focus events that were queued when the server
    answered a focus question wait until this one comes in and brings them along. */
void pokeWindow(unsigned long window);

} // namespace halden::test

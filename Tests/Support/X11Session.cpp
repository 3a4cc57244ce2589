/*
 * Starts a private Xvfb server and, over a separate Xlib connection, finds, captures and closes
 * the windows that programs show on it. The window search goes from the root's viewable children
 * one level further down at most and matches on _NET_WM_PID; the ids it yields are what the
 * capturing and closing calls take. The waiting functions poll that search and the process's state
 * instead of listening for X events. An X11Client has to be open before its other methods are
 * used, because they all work on its connection.
 */
#include "Support/X11Session.h"
#include "Support/SpawnedProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <limits>
#include <spawn.h>
#include <unistd.h>

namespace halden::test
{

namespace
{
Display* asDisplay(void* display)
{
    return static_cast<Display*>(display);
}

// Windows come and go while we look at them; Xlib's default handler would end the test.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Empty when the property is missing or cannot be read. The length of 1024 counts 32-bit units, so
// up to 4096 bytes are fetched and longer text is cut there.
std::string readTextProperty(Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) != Success ||
        data == nullptr)
        return {};

    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text;
}

/** Sends a client message of this type to the window, and flushes it out at once. */
bool sendClientMessage(Display* d, unsigned long window, const char* type, long first = 0, long second = 0)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, type, False);
    // Format 32 makes the payload an array of longs; those not set here stay zero from the
    // initialisation above.
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;

    // With an empty event mask the server delivers to the client that created the window, whatever
    // events it has selected. The result only says that the event could be encoded, not that the
    // window received it.
    const bool sent = XSendEvent(d, window, False, NoEventMask, &event) != 0;
    XFlush(d);
    return sent;
}

int readPid(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const auto property = XInternAtom(display, "_NET_WM_PID", False);

    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) != Success ||
        data == nullptr)
        return -1;

    // Xlib hands out format-32 items as longs, 8 bytes each on 64-bit Linux, so reading through
    // unsigned long is needed here. A property of another type gives a count of 0 and thus -1.
    const int pid = count == 1 ? (int) *reinterpret_cast<unsigned long*>(data) : -1;
    XFree(data);
    return pid;
}

std::vector<Window> listViewableChildren(Display* display, Window parent)
{
    std::vector<Window> viewable;
    Window root = 0, grandParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree(display, parent, &root, &grandParent, &children, &count) == 0)
        return viewable;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        // A window destroyed since the tree was queried makes the attribute call return 0 and is
        // skipped. The order stays that of XQueryTree, bottom to top in the stack.
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            viewable.push_back(children[i]);
    }

    if (children != nullptr)
        XFree(children);

    return viewable;
}

juce::Rectangle<int> getScreenBounds(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return {};

    int x = 0, y = 0;
    Window child = 0;
    // The attributes' own x and y are relative to the parent, which is the frame under a window
    // manager. Translating the window's origin to the root gives the screen position in both
    // cases.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Counts the zero bits below a colour mask: 0xff0000 gives 16, 0x0000ff gives 0. The test for zero
// keeps an empty mask from looping for ever.
int maskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

VirtualDisplay::VirtualDisplay(int width, int height, bool endsWithLastClient)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;

    // Xvfb picks a free display number and writes it to the pipe.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs only the write end, whose number it gets through -displayfd.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Its notes on display numbers already taken are noise, and its output must not hold the
    // runner's pipe open should it outlive the test.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const auto screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> arguments{
        "/usr/bin/Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen, "-nolisten", "tcp"};
    if (endsWithLastClient)
        arguments.emplace_back("-terminate");
    pid = spawnProgram(arguments, {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading. While it is open, a server that
    // dies without writing would never cause an end of file, and the read below would block.
    close(pipeEnds[1]);

    std::string number;
    char c = 0;
    // Ends at the newline or at end of file. "99" and a newline become ":99"; a server that writes
    // nothing leaves the name empty.
    while (pid > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);

    if (!number.empty())
        name = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    stopProgram(pid);
}

X11Client::X11Client(const std::string& name) : display(XOpenDisplay(name.c_str()))
{
    // The handler applies to the whole process, not just this connection. With it, a request on a
    // vanished window comes back as a zero status or null, which the callers check.
    XSetErrorHandler(ignoreXErrors);

    // A window manager would have made these; programs only take part in the close protocol
    // when they exist by the time the programs start.
    if (display != nullptr)
        for (auto* atom : {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PID", "_NET_WM_NAME"})
            XInternAtom(asDisplay(display), atom, False);
}

X11Client::~X11Client()
{
    if (display != nullptr)
        XCloseDisplay(asDisplay(display));
}

juce::Rectangle<int> X11Client::getScreenSize() const
{
    auto* d = asDisplay(display);
    return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

std::optional<X11Window> X11Client::findTopLevelWindow(int pid, const std::string& name) const
{
    for (const auto& window : listTopLevelWindows(pid))
        if (window.name == name)
            return window;
    return std::nullopt;
}

std::vector<X11Window> X11Client::listTopLevelWindows(int pid) const
{
    auto* d = asDisplay(display);
    std::vector<X11Window> windows;
    const auto nameAtom = XInternAtom(d, "_NET_WM_NAME", False);

    for (const auto topLevel : listViewableChildren(d, DefaultRootWindow(d)))
    {
        // A window manager puts each window into a frame of its own, a child of the root.
        auto client = topLevel;
        // Without a window manager the root's child carries the pid itself. Otherwise its children
        // are searched, and if several match, the last and so topmost one is taken.
        if (readPid(d, topLevel) != pid)
            for (const auto child : listViewableChildren(d, topLevel))
                if (readPid(d, child) == pid)
                    client = child;

        // Still the root's child if nothing inside it matched, so other programs' windows and
        // frames drop out here.
        if (readPid(d, client) != pid)
            continue;

        X11Window window;
        window.id = client;
        window.pid = pid;
        window.name = readTextProperty(d, client, nameAtom);
        // Falls back to the older WM_NAME. A window with neither stays in the list with an empty
        // name, which is how the tests recognise the splash.
        if (window.name.empty())
            window.name = readTextProperty(d, client, XA_WM_NAME);
        window.bounds = getScreenBounds(d, client);
        window.frame = getScreenBounds(d, topLevel);
        windows.push_back(window);
    }

    return windows;
}

bool X11Client::hasWindowManager() const
{
    auto* d = asDisplay(display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const auto property = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);

    if (XGetWindowProperty(d, DefaultRootWindow(d), property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &remaining, &data) != Success || data == nullptr)
        return false;

    XFree(data);
    return count == 1;
}

bool X11Client::sendDeleteWindow(unsigned long window) const
{
    auto* d = asDisplay(display);
    // The close protocol travels as a WM_PROTOCOLS message with the protocol's atom in the first
    // long and a timestamp in the second.
    return sendClientMessage(d, window, "WM_PROTOCOLS", (long) XInternAtom(d, "WM_DELETE_WINDOW", False), CurrentTime);
}

void X11Client::poke(unsigned long window) const
{
    sendClientMessage(asDisplay(display), window, "HALDEN_TEST_POKE");
}

unsigned long X11Client::getRootWindow() const
{
    return DefaultRootWindow(asDisplay(display));
}

juce::Image X11Client::captureWindow(unsigned long window) const
{
    // Half the largest int exceeds any window and leaves room for edge arithmetic; the clipping in
    // captureWindowArea reduces it to the real size.
    return captureWindowArea(window, {0, 0, std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2});
}

juce::Image X11Client::captureWindowArea(unsigned long window, juce::Rectangle<int> area) const
{
    auto* d = asDisplay(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, window, &attributes) == 0)
        return {};

    // XGetImage fails for a rectangle that reaches outside the window. For a window of 200 x 100,
    // an area of 100 x 100 at (150, 50) shrinks to 50 x 50.
    area = area.getIntersection({0, 0, attributes.width, attributes.height});
    if (area.isEmpty())
        return {};

    auto* xImage = XGetImage(d, window, area.getX(), area.getY(), (unsigned) area.getWidth(),
                             (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    if (xImage == nullptr)
        return {};

    juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const int redShift = maskShift(xImage->red_mask);
    const int greenShift = maskShift(xImage->green_mask);
    const int blueShift = maskShift(xImage->blue_mask);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // Coordinates count from the captured area's corner, not the window's. With a red mask
            // of 0xff0000, pixel 0x336699 gives red 0x330000 >> 16 = 0x33.
            const auto pixel = XGetPixel(xImage, x, y);
            image.setPixelAt(x, y,
                             juce::Colour((juce::uint8)((pixel & xImage->red_mask) >> redShift),
                                          (juce::uint8)((pixel & xImage->green_mask) >> greenShift),
                                          (juce::uint8)((pixel & xImage->blue_mask) >> blueShift)));
        }

    // Frees the pixel data along with the structure.
    XDestroyImage(xImage);
    return image;
}

std::optional<X11Window> waitForWindow(const X11Client& x, SpawnedProcess& process,
                                       const std::function<bool(const X11Window&)>& match, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);

    for (;;)
    {
        for (const auto& window : x.listTopLevelWindows(process.getPid()))
            if (match(window))
                return window;

        // Checked only after a look at the windows, so a time-out of 0 still makes one full
        // search; the tests use that to ask whether the splash is gone. The empty answer does not
        // tell an ended process from a time-out.
        if (process.hasEnded() || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;

        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::optional<int> closeWindowAndWaitForExit(const X11Client& x, SpawnedProcess& process, unsigned long window,
                                             int timeoutMs)
{
    if (!x.sendDeleteWindow(window))
        return std::nullopt;

    constexpr int POKE_INTERVAL_MS = 500;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is looked at only between waits, so the call can run past it by about one
    // interval.
    while (!process.waitForExit(POKE_INTERVAL_MS) && std::chrono::steady_clock::now() < deadline)
        x.poke(window);

    return process.waitForExit(0);
}

void pokeWindow(unsigned long window)
{
    // Opened on the first call and kept for the life of the process, so a later change of DISPLAY
    // has no effect here.
    static Display* display = XOpenDisplay(std::getenv("DISPLAY"));
    if (display == nullptr)
        return;

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "HALDEN_TEST_POKE", False);
    event.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Waits for the server's reply, so the event has been dispatched when this returns.
    XSync(display, False);
}

} // namespace halden::test

#include "Support/X11Session.h"
#include "Support/SpawnedProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace halden::test
{

namespace
{
Display* asDisplay(void* display) { return static_cast<Display*>(display); }

// Windows come and go while we look at them; Xlib's default handler would end the test.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string readTextProperty(Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) != Success || data == nullptr)
        return {};

    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text;
}

int readPid(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const auto property = XInternAtom(display, "_NET_WM_PID", False);

    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) != Success || data == nullptr)
        return -1;

    const int pid = count == 1 ? (int) *reinterpret_cast<unsigned long*>(data) : -1;
    XFree(data);
    return pid;
}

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
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Its notes on display numbers already taken are noise, and its output must not hold the
    // runner's pipe open should it outlive the test.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const auto screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> arguments{"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                       screen, "-nolisten", "tcp"};
    if (endsWithLastClient)
        arguments.emplace_back("-terminate");
    pid = spawnProgram(arguments, {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);

    std::string number;
    char c = 0;
    while (pid > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);

    if (!number.empty())
        name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { stopProgram(pid); }

X11Client::X11Client(const std::string& name) : display(XOpenDisplay(name.c_str()))
{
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

std::vector<X11Window> X11Client::listTopLevelWindows(int pid) const
{
    auto* d = asDisplay(display);
    std::vector<X11Window> windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0)
        return windows;

    const auto nameAtom = XInternAtom(d, "_NET_WM_NAME", False);

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;

        X11Window window;
        window.id = children[i];
        window.pid = readPid(d, children[i]);
        window.name = readTextProperty(d, children[i], nameAtom);
        if (window.name.empty())
            window.name = readTextProperty(d, children[i], XA_WM_NAME);
        window.bounds = {attributes.x, attributes.y, attributes.width, attributes.height};

        if (window.pid == pid)
            windows.push_back(window);
    }

    if (children != nullptr)
        XFree(children);

    return windows;
}

bool X11Client::sendDeleteWindow(unsigned long window) const
{
    auto* d = asDisplay(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom(d, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;

    const bool sent = XSendEvent(d, window, False, NoEventMask, &event) != 0;
    XFlush(d);
    return sent;
}

unsigned long X11Client::getRootWindow() const { return DefaultRootWindow(asDisplay(display)); }

juce::Image X11Client::captureWindow(unsigned long window) const
{
    auto* d = asDisplay(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, window, &attributes) == 0)
        return {};

    auto* xImage = XGetImage(d, window, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes,
                             ZPixmap);
    if (xImage == nullptr)
        return {};

    juce::Image image(juce::Image::RGB, attributes.width, attributes.height, false);
    const int redShift = maskShift(xImage->red_mask);
    const int greenShift = maskShift(xImage->green_mask);
    const int blueShift = maskShift(xImage->blue_mask);

    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel(xImage, x, y);
            image.setPixelAt(x, y,
                             juce::Colour((juce::uint8) ((pixel & xImage->red_mask) >> redShift),
                                          (juce::uint8) ((pixel & xImage->green_mask) >> greenShift),
                                          (juce::uint8) ((pixel & xImage->blue_mask) >> blueShift)));
        }

    XDestroyImage(xImage);
    return image;
}

void pokeWindow(unsigned long window)
{
    static Display* display = XOpenDisplay(std::getenv("DISPLAY"));
    if (display == nullptr)
        return;

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "HALDEN_TEST_POKE", False);
    event.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

} // namespace halden::test

#pragma once

#include "Support/SpawnedProcess.h"
#include "Support/X11Session.h"

#include <memory>

namespace halden::test
{

/** A window manager on a test's X display, as a desktop has one: a frame with a title bar and
    borders round each window and a panel along the bottom edge that windows keep clear of. It
    runs with a configuration of its own, never the computer's. Stopped when this goes. */
class WindowManager
{
public:
    WindowManager(const X11Client&, const std::string& display);
    ~WindowManager();

    /** True once it manages the display. */
    bool isRunning() const { return running; }

    static constexpr int PANEL_HEIGHT = 30;

private:
    juce::File configuration;
    std::unique_ptr<SpawnedProcess> process;
    bool running = false;
};

} // namespace halden::test

#include "Support/SpawnedProcess.h"
#include "Support/X11Session.h"

#include "Core/Application.h"
#include "Core/SplashWindow.h"
#include "UI/Common/OrvantisLookAndFeel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Limits, not expectations: the sanitized application takes long to start on a loaded machine.
constexpr int WINDOW_WAIT_MS = 60000;

using namespace halden::test;
using Clock = std::chrono::steady_clock;

const std::string APP_EXECUTABLE = HALDEN_TEST_APP_FOLDER "/bin/velmor-halden";

/** Polls until the condition holds or the time-out passes; answers the condition. */
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    while (!condition())
    {
        if (Clock::now() >= deadline)
            return condition();

        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    return true;
}

std::optional<X11Window> waitForWindow(const X11Client& x, int pid, const std::function<bool(const X11Window&)>& match,
                                       int timeoutMs)
{
    std::optional<X11Window> found;
    waitUntil(
        [&] {
            for (const auto& window : x.listTopLevelWindows(pid))
                if (match(window))
                    found = window;
            return found.has_value();
        },
        timeoutMs);
    return found;
}

bool isSplash(const X11Window& window) { return window.name.empty(); }
bool isMainWindow(const X11Window& window) { return window.name == "VELMOR Halden"; }

struct DisplayCase
{
    const char* name;
    int width, height;
    const char* screenshot; // file in the build folder, or null
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class ApplicationRun : public testing::TestWithParam<DisplayCase>
{
};

TEST_P(ApplicationRun, ShowsTheSplashThenTheMainWindowAndQuitsCleanlyWhenClosed)
{
    const auto& c = GetParam();
    VirtualDisplay display(c.width, c.height);
    ASSERT_FALSE(display.getName().empty()) << "Xvfb did not start";
    X11Client x(display.getName());
    ASSERT_TRUE(x.isOpen());

    SpawnedProcess app(APP_EXECUTABLE, display.getName());
    ASSERT_TRUE(app.isStarted()) << APP_EXECUTABLE;

    auto splash = waitForWindow(x, app.getPid(), isSplash, WINDOW_WAIT_MS);
    ASSERT_TRUE(splash.has_value()) << "no splash window";
    const auto splashSeen = Clock::now();

    // The picture's 520 x 320 inside the dialog border on every side, centred.
    constexpr int border = Orvantis::OrvantisDialogWindow::BORDER;
    EXPECT_EQ(splash->bounds.getWidth(), Orvantis::SplashWindow::IMAGE_WIDTH + 2 * border);
    EXPECT_EQ(splash->bounds.getHeight(), Orvantis::SplashWindow::IMAGE_HEIGHT + 2 * border);
    EXPECT_NEAR(splash->bounds.getCentreX(), c.width / 2, 1);
    EXPECT_NEAR(splash->bounds.getCentreY(), c.height / 2, 1);

    auto mainWindow = waitForWindow(x, app.getPid(), isMainWindow, WINDOW_WAIT_MS);
    ASSERT_TRUE(mainWindow.has_value()) << "no main window";
    const auto splashShownFor = Clock::now() - splashSeen;
    // Its 2 s timer is a lower bound; how soon after it the main window shows depends on the machine.
    EXPECT_GE(splashShownFor, std::chrono::milliseconds(1500));

    // Without a window manager there is no frame, so the whole user area is the screen's.
    auto expected = Orvantis::Application::getMainWindowSize(x.getScreenSize(), 0, 0);
    EXPECT_EQ(mainWindow->bounds.getWidth(), expected.x);
    EXPECT_EQ(mainWindow->bounds.getHeight(), expected.y);
    EXPECT_NEAR(mainWindow->bounds.getCentreX(), c.width / 2, 1);
    EXPECT_NEAR(mainWindow->bounds.getCentreY(), c.height / 2, 1);
    const auto splashGone = [&] { return waitForWindow(x, app.getPid(), isSplash, 0) == std::nullopt; };
    EXPECT_TRUE(waitUntil(splashGone, WINDOW_WAIT_MS)) << "the splash is still up";

    // Painted once its centre shows the background.
    const auto background = Orvantis::OrvantisLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
    juce::Image picture;
    const auto centreShowsBackground = [&] {
        picture = x.captureWindow(mainWindow->id);
        return picture.isValid()
               && picture.getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2).getARGB() == background.getARGB();
    };
    EXPECT_TRUE(waitUntil(centreShowsBackground, WINDOW_WAIT_MS)) << "the main window was never painted";
    ASSERT_TRUE(picture.isValid());

    if (c.screenshot != nullptr)
    {
        auto file = juce::File(HALDEN_TEST_APP_FOLDER).getParentDirectory().getChildFile(c.screenshot);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, stream));
    }

    ASSERT_TRUE(x.sendDeleteWindow(mainWindow->id));
    EXPECT_EQ(app.waitForExit(WINDOW_WAIT_MS), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Displays, ApplicationRun,
                         testing::Values(DisplayCase{"FullHd", 1920, 1080, "main-window.png"},
                                         // Lower than the window's 800 but above its 680 minimum: a display
                                         // narrower than the minimum width lets the window's own size
                                         // limits race the start-up's size, so that rule is left to the
                                         // size calculation's own test.
                                         DisplayCase{"Short", 1366, 700, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

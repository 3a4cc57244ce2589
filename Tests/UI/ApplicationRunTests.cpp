#include "Support/RoadScreens.h"
#include "Support/SpawnedProcess.h"
#include "Support/UserFolders.h"
#include "Support/WindowManager.h"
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

    UserFolders user;
    SpawnedProcess app(APP_EXECUTABLE, display.getName(), user.getEnvironment());
    ASSERT_TRUE(app.isStarted()) << APP_EXECUTABLE;

    auto splash = waitForWindow(x, app, isSplash, WINDOW_WAIT_MS);
    ASSERT_TRUE(splash.has_value()) << "no splash window: " << app.describeState();
    const auto splashSeen = Clock::now();

    // The picture's 520 x 320 inside the dialog border on every side, centred.
    constexpr int border = Orvantis::OrvantisDialogWindow::BORDER;
    EXPECT_EQ(splash->bounds.getWidth(), Orvantis::SplashWindow::IMAGE_WIDTH + 2 * border);
    EXPECT_EQ(splash->bounds.getHeight(), Orvantis::SplashWindow::IMAGE_HEIGHT + 2 * border);
    EXPECT_NEAR(splash->bounds.getCentreX(), c.width / 2, 1);
    EXPECT_NEAR(splash->bounds.getCentreY(), c.height / 2, 1);

    auto mainWindow = waitForWindow(x, app, isMainWindow, WINDOW_WAIT_MS);
    ASSERT_TRUE(mainWindow.has_value()) << "no main window: " << app.describeState();
    const auto splashShownFor = Clock::now() - splashSeen;
    // Its 2 s timer is a lower bound; how soon after it the main window shows depends on the machine.
    EXPECT_GE(splashShownFor, std::chrono::milliseconds(1500));

    // Without a window manager there is no frame, so the whole user area is the screen's.
    auto expected = Orvantis::Application::getMainWindowSize(x.getScreenSize(), 0, 0);
    EXPECT_EQ(mainWindow->bounds.getWidth(), expected.x);
    EXPECT_EQ(mainWindow->bounds.getHeight(), expected.y);
    EXPECT_NEAR(mainWindow->bounds.getCentreX(), c.width / 2, 1);
    EXPECT_NEAR(mainWindow->bounds.getCentreY(), c.height / 2, 1);
    const auto splashGone = [&] { return waitForWindow(x, app, isSplash, 0) == std::nullopt; };
    EXPECT_TRUE(waitUntil(splashGone, WINDOW_WAIT_MS)) << "the splash is still up";

    // Painted once its centre shows the background.
    const auto background = Orvantis::OrvantisLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
    juce::Image picture;
    const auto centreShowsBackground = [&] {
        picture = x.captureWindow(mainWindow->id);
        return picture.isValid()
               && picture.getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2).getARGB() == background.getARGB();
    };
    EXPECT_TRUE(waitUntil(centreShowsBackground, WINDOW_WAIT_MS))
        << "the main window was never painted: " << app.describeState();
    ASSERT_TRUE(picture.isValid());

    if (c.screenshot != nullptr)
    {
        auto file = juce::File(HALDEN_TEST_APP_FOLDER).getParentDirectory().getChildFile(c.screenshot);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, stream));
    }

    EXPECT_EQ(closeWindowAndWaitForExit(x, app, mainWindow->id, WINDOW_WAIT_MS), std::optional<int>(0))
        << app.describeState();
}

INSTANTIATE_TEST_SUITE_P(Displays, ApplicationRun,
                         testing::Values(DisplayCase{"FullHd", 1920, 1080, "main-window.png"},
                                         // Lower than the window's 800 but above its 680 minimum: a display
                                         // narrower than the minimum width lets the window's own size
                                         // limits race the start-up's size, so that rule is left to the
                                         // size calculation's own test.
                                         DisplayCase{"Short", 1366, 700, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

/** The built program started as a user of the computer, up to its main window. */
struct RunningProgram
{
    RunningProgram(const VirtualDisplay& display, const X11Client& x, const UserFolders& user, bool runtimeFolder)
        : process(APP_EXECUTABLE, display.getName(), user.getEnvironment("en_US.UTF-8", runtimeFolder))
    {
        if (process.isStarted())
            mainWindow = waitForWindow(x, process, isMainWindow, WINDOW_WAIT_MS);
    }

    void quit(const X11Client& x)
    {
        ASSERT_TRUE(mainWindow.has_value());
        EXPECT_EQ(closeWindowAndWaitForExit(x, process, mainWindow->id, WINDOW_WAIT_MS), std::optional<int>(0))
            << process.describeState();
    }

    SpawnedProcess process;
    std::optional<X11Window> mainWindow;
};

class ApplicationInstances : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(display.getName().empty()) << "Xvfb did not start";
        ASSERT_TRUE(x.isOpen());
    }

    VirtualDisplay display{1920, 1080};
    X11Client x{display.getName()};
};

TEST_P(ApplicationInstances, TwoUsersRunTheProgramAtTheSameTime)
{
    UserFolders first, second;
    RunningProgram one(display, x, first, GetParam());
    ASSERT_TRUE(one.mainWindow.has_value()) << "no main window for the first user: " << one.process.describeState();
    RunningProgram other(display, x, second, GetParam());
    ASSERT_TRUE(other.mainWindow.has_value())
        << "no main window for the second user: " << other.process.describeState();

    EXPECT_FALSE(one.process.hasEnded());
    one.quit(x);
    other.quit(x);
}

TEST_P(ApplicationInstances, ASecondStartByTheSameUserEndsAtOnceAndLeavesTheFirstRunning)
{
    UserFolders user;
    RunningProgram first(display, x, user, GetParam());
    ASSERT_TRUE(first.mainWindow.has_value()) << "no main window: " << first.process.describeState();

    SpawnedProcess second(APP_EXECUTABLE, display.getName(), user.getEnvironment("en_US.UTF-8", GetParam()));
    ASSERT_TRUE(second.isStarted());
    // It ends without a window of its own: the wait ends with it.
    const auto shown = waitForWindow(
        x, second, [](const X11Window&) { return true; }, WINDOW_WAIT_MS);
    EXPECT_FALSE(shown.has_value()) << "the second start showed a window";
    EXPECT_EQ(second.waitForExit(WINDOW_WAIT_MS), std::optional<int>(0)) << second.describeState();

    EXPECT_FALSE(first.process.hasEnded());
    EXPECT_EQ(x.listTopLevelWindows(first.process.getPid()).size(), 1u) << "the first program's window stays";
    first.quit(x);
}

// The lock lies in the user's runtime folder, or in the user's cache folder where there is none.
INSTANTIATE_TEST_SUITE_P(LockFolders, ApplicationInstances, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "RuntimeFolder" : "CacheFolder"); });

/** A desktop of a given size with a window manager, which frames the windows and keeps a panel. */
class ApplicationOnADesktop : public testing::TestWithParam<DisplayCase>
{
};

TEST_P(ApplicationOnADesktop, FitsTheMainWindowWithItsFrameInsideTheScreenBesideThePanel)
{
    const auto& c = GetParam();
    VirtualDisplay display(c.width, c.height);
    ASSERT_FALSE(display.getName().empty()) << "Xvfb did not start";
    X11Client x(display.getName());
    ASSERT_TRUE(x.isOpen());
    WindowManager windowManager(x, display.getName());
    ASSERT_TRUE(windowManager.isRunning()) << "the window manager did not start";

    UserFolders user;
    SpawnedProcess app(APP_EXECUTABLE, display.getName(), user.getEnvironment());
    auto mainWindow = waitForWindow(x, app, isMainWindow, WINDOW_WAIT_MS);
    ASSERT_TRUE(mainWindow.has_value()) << "no main window: " << app.describeState();

    // Framed once the window manager has taken it up; fitted again once the program knows the frame.
    const juce::Rectangle<int> workArea(0, 0, c.width, c.height - WindowManager::PANEL_HEIGHT);
    const auto fits = [&]
    {
        for (const auto& window : x.listTopLevelWindows(app.getPid()))
            if (window.id == mainWindow->id)
                mainWindow = window;
        return mainWindow->frame.getHeight() > mainWindow->bounds.getHeight() && workArea.contains(mainWindow->frame);
    };
    EXPECT_TRUE(waitUntil(fits, WINDOW_WAIT_MS))
        << "framed at " << mainWindow->frame.toString() << " on a work area of " << workArea.toString();

    const auto frameHeights = mainWindow->frame.getHeight() - mainWindow->bounds.getHeight();
    EXPECT_EQ(mainWindow->bounds.getWidth(), Orvantis::Application::MAIN_WIDTH);
    EXPECT_EQ(mainWindow->bounds.getHeight(),
              juce::jmin(Orvantis::Application::MAIN_HEIGHT, workArea.getHeight() - frameHeights));
    // Where a window manager puts a frame round a requested position is its own choice, so the
    // centring is left to the placing calculation's own test.

    RoadScreens screens("ApplicationOnADesktop." + juce::String(c.name));
    const auto painted = [&] { return x.captureWindow(mainWindow->id).isValid(); };
    EXPECT_TRUE(waitUntil(painted, WINDOW_WAIT_MS));
    screens.save(x.captureWindow(x.getRootWindow()), "main window");

    EXPECT_EQ(closeWindowAndWaitForExit(x, app, mainWindow->id, WINDOW_WAIT_MS), std::optional<int>(0))
        << app.describeState();
}

INSTANTIATE_TEST_SUITE_P(Desktops, ApplicationOnADesktop,
                         testing::Values(DisplayCase{"SmallScreen", 1366, 768, nullptr},
                                         DisplayCase{"FullHd", 1920, 1080, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "Support/X11Session.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <cstdlib>

namespace
{
// Each test run gets a home and a temp folder of its own, so settings, caches and recent lists
// never touch the user's and runs never see each other's.
juce::File makePrivateHome()
{
    // A unique name: suites run in parallel, and a shared one would be deleted under another run.
    auto home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                    .getChildFile("halden-tests-home-" + juce::Uuid().toDashedString());
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    // Temporary files too: fixtures pick free names in the temp folder, which would race
    // between suites running side by side.
    auto temp = home.getChildFile("tmp");
    temp.createDirectory();
    setenv("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_CONFIG_HOME");

    // The program's one-instance lock lives there: runs side by side must not share it.
    auto runtime = home.getChildFile("run");
    runtime.createDirectory();
    setenv("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
    return home;
}

// The framework ignores X protocol errors only in a real application, and without a window
// manager it sets properties on atoms nobody made; Xlib's default handler would end the run.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Keyboard focus belongs to one window per X display, so suites that run their windows side by
// side each ask for a display of their own (HALDEN_TEST_PRIVATE_DISPLAY set).
std::unique_ptr<halden::test::VirtualDisplay> startPrivateDisplayWhenAsked()
{
    if (std::getenv("HALDEN_TEST_PRIVATE_DISPLAY") == nullptr)
        return {};

    auto display = std::make_unique<halden::test::VirtualDisplay>(1920, 1080, true);
    if (!display->getName().empty())
        setenv("DISPLAY", display->getName().c_str(), 1);

    return display;
}
} // namespace

int main(int argc, char** argv)
{
    auto home = makePrivateHome();
    testing::InitGoogleTest(&argc, argv);
    XSetErrorHandler(ignoreXErrors);
    auto privateDisplay = startPrivateDisplayWhenAsked();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}

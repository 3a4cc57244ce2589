/*
 * Runs jwm on a test's display from a temporary configuration file and waits in the constructor
 * until it has announced itself. The X11Client passed in must already be connected to that same
 * display, since it is what notices the announcement.
 */
#include "Support/WindowManager.h"

#include <chrono>
#include <thread>

namespace halden::test
{

namespace
{
juce::String makeConfiguration()
{
    // PANEL_HEIGHT goes into the tray's height, so the panel and the work area that tests derive
    // from it agree: 1080 rows leave 1050.
    return R"(<?xml version="1.0"?>
<JWM>
    <Tray x="0" y="-1" height=")" +
           juce::String(WindowManager::PANEL_HEIGHT) + R"(" autohide="off"><Spacer/></Tray>
    <WindowStyle decorations="flat">
        <Font>Sans-10</Font>
        <Width>4</Width>
        <Height>22</Height>
    </WindowStyle>
    <FocusModel>click</FocusModel>
</JWM>
)";
}
} // namespace

WindowManager::WindowManager(const X11Client& x, const std::string& display)
    : configuration(juce::File::createTempFile(".jwmrc"))
{
    if (!configuration.replaceWithText(makeConfiguration()))
        return;

    process =
        std::make_unique<SpawnedProcess>("/usr/bin/jwm", display, std::vector<std::string>{},
                                         std::vector<std::string>{"-f", configuration.getFullPathName().toStdString()});

    // Limits, not expectations: it starts in well under a second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (process->isStarted() && !process->hasEnded() && std::chrono::steady_clock::now() < deadline)
    {
        if ((running = x.hasWindowManager()))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WindowManager::~WindowManager()
{
    // Ends the process object first, so the file it was given outlives it.
    process = nullptr;
    configuration.deleteFile();
}

} // namespace halden::test

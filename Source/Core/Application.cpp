#include "Core/Application.h"
#include "UI/Common/JuceDialogService.h"
#include "UI/Common/MainComponent.h"
#include "UI/Common/XdgWebAddressLauncher.h"

namespace Orvantis
{

Application* Application::getInstance() { return dynamic_cast<Application*>(juce::JUCEApplication::getInstance()); }

const juce::String Application::getApplicationName() { return juce::translate(HALDEN_APPLICATION_NAME); }

const juce::String Application::getApplicationVersion() { return HALDEN_APPLICATION_VERSION; }

void Application::initialise(const juce::String&)
{
    instanceLock = std::make_unique<InstanceLock>(
        InstanceLock::getDefaultFolder().getChildFile(juce::String(HALDEN_APPLICATION_NAME) + ".lock"));
    if (!instanceLock->isHeld())
    {
        // As the framework does for a second instance: quit before anything is built or shown.
        quit();
        return;
    }

    core = std::make_unique<ApplicationCore>();

    auto launcher = std::make_unique<XdgWebAddressLauncher>();
    auto& xdgLauncher = *launcher;
    dialogService = std::make_unique<JuceDialogService>(std::move(launcher));
    xdgLauncher.onFailure = [&dialogs = *dialogService](const juce::String& reason)
    { dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, reason); };
    showSplashWindow();
}

void Application::showSplashWindow()
{
    auto* splash = new SplashWindow([this] { showMainWindow(); });
    splashWindow = splash;
    splash->enterModalState(false, nullptr, true);
}

void Application::showMainWindow()
{
    auto window = std::make_unique<MainWindow>(
        getApplicationName(),
        juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
        juce::DocumentWindow::allButtons);
    window->setUsingNativeTitleBar(true);

    auto content = std::make_unique<MainComponent>(*core, *dialogService);
    content->checkUpdateInformation();

    window->setMainComponent(content.get());
    window->setContentOwned(content.release(), true);
    window->setResizable(true, true);
    window->setResizeLimits(MAIN_WIDTH, 680, 3840, 2160);
    window->sendLookAndFeelChange();
    fitMainWindowToDisplay(*window, {});

    // The window goes on the desktop only now, sized and placed, so that it appears where it
    // stays instead of showing at the corner first. Its frame is known only once the window
    // manager has taken it up; then it is fitted again with the frame inside the screen.
    window->setVisible(true);
    window->addToDesktop();
    frameWatcher = std::make_unique<NativeFrameWatcher>(*window, [this](juce::BorderSize<int> frame)
                                                        { fitMainWindowToDisplay(*mainWindow, frame); });
    mainWindow = std::move(window);
}

void Application::fitMainWindowToDisplay(MainWindow& window, juce::BorderSize<int> frame)
{
    auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    auto userArea = display != nullptr ? display->userArea : juce::Rectangle<int>(MAIN_WIDTH, MAIN_HEIGHT);
    window.setBounds(getMainWindowBounds(userArea, frame));
}

juce::Point<int> Application::getMainWindowSize(juce::Rectangle<int> userArea, int titledFrameExtra,
                                                int resizableFrameExtra)
{
    return {juce::jmin(userArea.getWidth(), MAIN_WIDTH),
            juce::jmin(userArea.getHeight() - titledFrameExtra - 2 * resizableFrameExtra, MAIN_HEIGHT)};
}

juce::Rectangle<int> Application::getMainWindowBounds(juce::Rectangle<int> userArea, juce::BorderSize<int> frame)
{
    // The native frame sits outside the window and holds the title bar and both borders.
    const auto size = getMainWindowSize(userArea, frame.getTopAndBottom(), 0);
    const auto framed =
        userArea.withSizeKeepingCentre(size.x + frame.getLeftAndRight(), size.y + frame.getTopAndBottom());
    return frame.subtractedFrom(framed);
}

void Application::shutdown()
{
    frameWatcher = nullptr;

    // A splash still up must not start the second half once the application is going.
    if (splashWindow != nullptr)
    {
        splashWindow->onClosed = nullptr;
        delete splashWindow.getComponent();
    }

    mainWindow = nullptr;

    if (core != nullptr)
        core->releaseOpenProject();
}

void Application::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->confirmClose();
}

} // namespace Orvantis

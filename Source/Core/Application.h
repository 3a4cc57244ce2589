#pragma once

#include "Core/ApplicationCore.h"
#include "Core/InstanceLock.h"
#include "Core/SplashWindow.h"
#include "UI/Common/DialogService.h"
#include "UI/Common/MainWindow.h"
#include "UI/Common/NativeFrameWatcher.h"

namespace Orvantis
{

/** The application object: the root of ownership and of the start-up and shut-down sequence.

    initialise() builds the ApplicationCore and shows the splash window; the splash window's
    end builds and shows the main window. Quitting goes through the main window's confirmClose()
    and is ignored until that window exists. shutdown() deletes the main window and releases the
    open project; the core goes with the application object. Only one instance runs per user: a
    second start while the first holds the instance lock quits at once, before building anything.
*/
class Application : public juce::JUCEApplication
{
public:
    Application() = default;

    /** The running application, or null (in tests, for example). */
    static Application* getInstance();

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    // The framework's own lock is one file for every user of the computer; ours is per user.
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override;
    void memoryWarningReceived() override {}

    MainWindow* getMainWindow() const { return mainWindow.get(); }
    ApplicationCore& getCore() const { return *core; }

    /** The message boxes, choosers and web addresses of the running program; the start-up hands
        it to the components that show them. */
    DialogService& getDialogService() const { return *dialogService; }

    /** The main window's size on a display: 1280 x 800, narrower or lower when the user area
        (less the frame's extra heights) has no room for that. */
    static juce::Point<int> getMainWindowSize(juce::Rectangle<int> userArea, int titledFrameExtra,
                                              int resizableFrameExtra);

    /** The main window's content area on a display: of getMainWindowSize(), placed so that the
        window with its native frame is centred in the user area. */
    static juce::Rectangle<int> getMainWindowBounds(juce::Rectangle<int> userArea, juce::BorderSize<int> frame);

    static constexpr int MAIN_WIDTH = 1280;
    static constexpr int MAIN_HEIGHT = 800;

private:
    void showSplashWindow();
    void showMainWindow();
    void fitMainWindowToDisplay(MainWindow&, juce::BorderSize<int> frame);

    // First, so that it is released last.
    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ApplicationCore> core;
    std::unique_ptr<DialogService> dialogService;
    juce::Component::SafePointer<SplashWindow> splashWindow;
    std::unique_ptr<NativeFrameWatcher> frameWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Application)
};

} // namespace Orvantis

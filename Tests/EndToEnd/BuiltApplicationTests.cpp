#include "Support/LiveInput.h"
#include "Support/RoadScreens.h"
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"
#include "Support/WholeApplication.h"
#include "Support/X11Session.h"
#include "Support/XTestInput.h"

#include "Core/Application.h"
#include "Core/ApplicationCore.h"
#include "Core/AssetUtility.h"
#include "UI/Common/MainComponent.h"
#include "UI/Common/NewProjectPanel.h"
#include "UI/Common/OrvantisLookAndFeel.h"

#include <gtest/gtest.h>

namespace halden::test
{
namespace
{

const std::string APP_EXECUTABLE = HALDEN_TEST_APP_FOLDER "/bin/velmor-halden";
constexpr int START_TIMEOUT_MS = 60000;

/** Where the chooser's controls lie in a main window of a given size, measured on the same
    components built in this process: the built program lays them out with the same code and fonts. */
struct ChooserLayout
{
    juce::Point<int> newProjectButton; // in the main window
    juce::Point<int> firstRow;         // in the main window
    juce::Point<int> nameEditor;       // in the new project form's window

    static ChooserLayout measure(juce::Point<int> windowSize)
    {
        Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
        Orvantis::ApplicationCore core{"en"};
        ScriptedDialogService dialogs;
        Orvantis::MainComponent main(core, dialogs);
        main.setSize(windowSize.x, windowSize.y);

        ChooserLayout layout;
        auto& chooser = main.getProjectPanel();
        layout.newProjectButton = main.getLocalArea(&chooser, chooser.getNewProjectButton().getBounds()).getCentre();
        auto& list = chooser.getList();
        const auto row = list.getRowPosition(0, true).withWidth(400);
        layout.firstRow = main.getLocalArea(&list, row).getCentre();

        chooser.getNewProjectButton().triggerClick();
        NewProjectPanel* form = nullptr;
        EXPECT_TRUE(
            LiveInput::waitUntil([&] { return (form = WholeApplication::findInModal<NewProjectPanel>()) != nullptr; }));
        if (form != nullptr)
        {
            auto& window = *form->getTopLevelComponent();
            layout.nameEditor = form->getNameEditor().getScreenBounds().getCentre() - window.getScreenPosition();
        }
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState(0);
        UiHarness::settle();
        return layout;
    }
};

/** The built program on a display of its own, with a home and XDG folders of its own, driven
    through the X server like a person at that display. */
class BuiltApplication : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(display.getName().empty()) << "Xvfb did not start";
        ASSERT_TRUE(x.isOpen());
        ASSERT_TRUE(input.isOpen()) << "no XTest on the display";
        home.getFile().createDirectory();
    }

    std::vector<std::string> environment() const
    {
        const auto path = [&](const char* child) { return home.getFile().getChildFile(child).getFullPathName(); };
        return {"HOME=" + path("").toStdString(),
                "XDG_CONFIG_HOME=" + path(".config").toStdString(),
                "XDG_DATA_HOME=" + path(".local/share").toStdString(),
                "XDG_CACHE_HOME=" + path(".cache").toStdString(),
                "XDG_STATE_HOME=" + path(".local/state").toStdString(),
                "LANG=en_US.UTF-8",
                "LANGUAGE="};
    }

    /** Starts the program and waits for its main window, painted. */
    void start()
    {
        app = std::make_unique<SpawnedProcess>(APP_EXECUTABLE, display.getName(), environment());
        ASSERT_TRUE(app->isStarted()) << APP_EXECUTABLE;
        ASSERT_TRUE(LiveInput::waitUntil([&] { return (mainWindow = findWindow("VELMOR Halden")).has_value(); },
                                         START_TIMEOUT_MS))
            << "no main window";
        const auto background =
            Orvantis::OrvantisLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId).getARGB();
        ASSERT_TRUE(LiveInput::waitUntil(
            [&]
            {
                auto picture = x.captureWindow(mainWindow->id);
                return picture.isValid() &&
                       picture.getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2).getARGB() == background;
            },
            START_TIMEOUT_MS))
            << "the main window was never painted";
    }

    /** Closes the main window as a window manager's close button does; the program ends cleanly. */
    void quit()
    {
        ASSERT_TRUE(x.sendDeleteWindow(mainWindow->id));
        ASSERT_EQ(app->waitForExit(START_TIMEOUT_MS), std::optional<int>(0)) << "the program did not quit";
        app = nullptr;
    }

    std::optional<X11Window> findWindow(const std::string& name) const
    {
        for (const auto& window : x.listTopLevelWindows(app->getPid()))
            if (window.name == name)
                return window;
        return std::nullopt;
    }

    void clickAt(juce::Point<int> screenPosition)
    {
        input.moveTo(screenPosition);
        input.press();
        input.release();
    }

    juce::Image captureMainWindow() const { return x.captureWindow(mainWindow->id); }
    /** The screen, with the program's windows of another depth (its see-through dialogs), which a
        capture of the root leaves out, drawn in from their own captures. */
    void shoot(const juce::String& step)
    {
        auto screen = x.captureWindow(x.getRootWindow());
        juce::Graphics g(screen);
        if (app != nullptr)
            for (const auto& window : x.listTopLevelWindows(app->getPid()))
                if (mainWindow.has_value() && window.id != mainWindow->id)
                    g.drawImageAt(x.captureWindow(window.id), window.bounds.getX(), window.bounds.getY());
        screens.save(screen, step);
    }

    juce::Array<juce::File> findDocuments(const juce::String& name) const
    {
        return home.getFile().findChildFiles(juce::File::findFiles, true, name + ".vmq");
    }

    /** The share of pixels in the strip at the window's top that differ between two pictures. */
    static double headerChange(const juce::Image& before, const juce::Image& after)
    {
        if (!before.isValid() || !after.isValid() || before.getBounds() != after.getBounds())
            return 1.0;
        int changed = 0, counted = 0;
        for (int y = 0; y < Orvantis::EditPanel::HEADER_HEIGHT; y += 2)
            for (int x = 0; x < before.getWidth(); x += 4, ++counted)
                changed += before.getPixelAt(x, y) != after.getPixelAt(x, y) ? 1 : 0;
        return counted > 0 ? (double) changed / counted : 0.0;
    }

    VirtualDisplay display{1920, 1080};
    X11Client x{display.getName()};
    XTestInput input{display.getName()};
    juce::TemporaryFile home{juce::String(), juce::TemporaryFile::useHiddenFile};
    RoadScreens screens{"BuiltApplication"};
    std::unique_ptr<SpawnedProcess> app;
    std::optional<X11Window> mainWindow;
};

TEST_F(BuiltApplication, CreatesAProjectQuitsAndOpensItAgainAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const auto origin = mainWindow->bounds.getPosition();
    const auto layout = ChooserLayout::measure({mainWindow->bounds.getWidth(), mainWindow->bounds.getHeight()});
    const auto chooserPicture = captureMainWindow();
    shoot("chooser");

    clickAt(origin + layout.newProjectButton);
    std::optional<X11Window> form;
    ASSERT_TRUE(LiveInput::waitUntil([&] { return (form = findWindow("New Project")).has_value(); }))
        << "the New Project form did not open";
    clickAt(form->bounds.getPosition() + layout.nameEditor);
    input.pressKey("a", {"Control_L"});
    input.typeText("Smoke Show");
    shoot("new project form");
    input.pressKey("Return");

    ASSERT_TRUE(LiveInput::waitUntil([&] { return findDocuments("Smoke Show").size() == 1; }, START_TIMEOUT_MS))
        << "no project document was written";
    const auto document = findDocuments("Smoke Show")[0];
    ASSERT_TRUE(LiveInput::waitUntil([&] { return !findWindow("New Project").has_value(); }));
    juce::Image editPicture;
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return headerChange(chooserPicture, editPicture = captureMainWindow()) > 0.2; }, START_TIMEOUT_MS))
        << "the edit window did not open";
    EXPECT_TRUE(document.getSiblingFile("Podcast").isDirectory());
    shoot("edit window");

    ASSERT_NO_FATAL_FAILURE(quit());
    EXPECT_TRUE(document.existsAsFile()) << "quitting keeps the project";

    ASSERT_NO_FATAL_FAILURE(start());
    const auto listed = captureMainWindow();
    shoot("chooser after the restart");
    clickAt(mainWindow->bounds.getPosition() + layout.firstRow);
    ASSERT_TRUE(LiveInput::waitUntil([&] { return headerChange(listed, captureMainWindow()) > 0.2; }, START_TIMEOUT_MS))
        << "the listed project did not open";
    shoot("project reopened");
    EXPECT_LT(headerChange(editPicture, captureMainWindow()), 0.2) << "the same edit window as before quitting";
    ASSERT_NO_FATAL_FAILURE(quit());
    EXPECT_EQ(findDocuments("Smoke Show").size(), 1);
}

} // namespace
} // namespace halden::test

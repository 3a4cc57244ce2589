#include "Support/ExportProbe.h"
#include "Support/ExportSignals.h"
#include "Support/LiveInput.h"
#include "Support/RoadScreens.h"
#include "Support/SpeechLikeNoise.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SpawnedProcess.h"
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
#include "UI/Export/StereoMixSetting.h"
#include "UI/Export/TabbedExportDialogComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackComponent.h"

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

constexpr int EXPORT_TIMEOUT_MS = 120000;
constexpr double AUDIO_FILE_SECONDS = 4.0;

/** The first component of type T at or under `parent` that `accepts`. */
template <typename T> T* findFirst(juce::Component& parent, const std::function<bool(T&)>& accepts)
{
    if (auto* found = dynamic_cast<T*>(&parent); found != nullptr && accepts(*found))
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = findFirst<T>(*child, accepts))
            return found;
    return nullptr;
}

juce::Button* findButton(juce::Component& parent, const juce::String& text)
{
    return findFirst<juce::Button>(parent, [&](juce::Button& button)
                                   { return button.getButtonText() == text || button.getName() == text; });
}

/** Places in a component's window, which are the places in the X window of the same window. */
juce::Rectangle<int> inWindow(juce::Component& component, juce::Rectangle<int> area)
{
    return component.getTopLevelComponent()->getLocalArea(&component, area);
}

juce::Rectangle<int> inWindow(juce::Component& component)
{
    return inWindow(component, component.getLocalBounds());
}

juce::Image snapshotWindow(juce::Component& component)
{
    auto& window = *component.getTopLevelComponent();
    return window.createComponentSnapshot(window.getLocalBounds());
}

/** A message box's size and its buttons' middles, measured on one that the look and feel in use
    builds, as the program's dialog service has it built. */
struct BoxLayout
{
    juce::Point<int> size;
    std::vector<juce::Point<int>> buttons;

    static BoxLayout measure(const juce::String& message, const juce::StringArray& buttonTexts,
                             juce::MessageBoxIconType icon)
    {
        std::unique_ptr<juce::AlertWindow> box(juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow(
            {}, juce::translate(message), juce::translate(buttonTexts[0]), juce::translate(buttonTexts[1]),
            juce::translate(buttonTexts[2]), icon, buttonTexts.size(), nullptr));
        BoxLayout layout{{box->getWidth(), box->getHeight()}, {}};
        for (const auto& text : buttonTexts)
            if (auto* button = findButton(*box, juce::translate(text)))
                layout.buttons.push_back(inWindow(*button).getCentre());
        EXPECT_EQ(layout.buttons.size(), (size_t) buttonTexts.size()) << message;
        return layout;
    }
};

/** Where the edit window's controls lie, measured on the whole application built in this process
    over a copy of the program's project, in a main window of the program's size: the file list,
    the drop onto the first track, the side menu, the export dialog and the save chooser that the
    framework shows inside it. */
struct EditWindowLayout
{
    // In the main window.
    juce::Point<int> fileListButton, fileRow, dropPoint, menuButton, exportRow;
    juce::Rectangle<int> fileListArea, clipArea, menuArea;
    double dropTime = 0.0; // where on the timeline the dropped clip starts
    juce::Image unfolded, menuOpen;
    // In the export dialog's window.
    juce::Point<int> mp3Tab, executeButton, chooserFileName, chooserSaveButton;
    juce::Rectangle<int> formatArea, chooserArea;
    juce::Image mp3Chosen;
    // The boxes that end the export and ask before quitting.
    BoxLayout complete, saveQuestion;

    static EditWindowLayout measure(const juce::File& document, const juce::String& audioFileName,
                                    juce::Point<int> windowSize)
    {
        WholeApplication::Setup setup;
        setup.plugDevice = false;
        WholeApplication mirror(setup);
        const auto folder = mirror.getWorkFolder().getChildFile(document.getParentDirectory().getFileName());
        EXPECT_TRUE(document.getParentDirectory().copyDirectoryTo(folder));
        // Opening a project trashes the recordings no clip plays, so the file comes in after it
        // opened, as it did in the program.
        const auto audioFile = folder.getChildFile("Podcast").getChildFile(audioFileName);
        const auto setAside = mirror.getWorkFolder().getChildFile(audioFileName);
        EXPECT_TRUE(audioFile.moveFileTo(setAside));
        mirror.getWindow().setSize(windowSize.x, windowSize.y);
        mirror.getChooser().onOpenProject(folder.getChildFile(document.getFileName()));
        auto& edit = mirror.getEditPanel();
        EXPECT_TRUE(LiveInput::waitUntil([&] { return edit.getEdit() != nullptr && edit.isShowing(); }));
        EXPECT_TRUE(mirror.waitUntilIdle());
        EXPECT_TRUE(setAside.moveFileTo(audioFile));

        EditWindowLayout layout;
        layout.measureFileList(edit, audioFileName);
        layout.measureMenu(mirror);
        layout.measureExportDialog(mirror);
        layout.complete = BoxLayout::measure("Complete", {"OK"}, juce::MessageBoxIconType::InfoIcon);
        layout.saveQuestion =
            BoxLayout::measure("Do you want to save the chages?", {"Save", "Discard changes", "Cancel"},
                               juce::MessageBoxIconType::QuestionIcon);
        return layout;
    }

private:
    void measureFileList(Orvantis::EditPanel& edit, const juce::String& audioFileName)
    {
        auto& files = edit.getFileListPanel();
        const auto settled = [&]
        {
            return LiveInput::waitUntil(
                [&]
                { return files.getBounds() == files.getTargetBounds(files.getParentComponent()->getLocalBounds()); });
        };
        EXPECT_TRUE(settled());
        if (auto* fold = findButton(files, "File\nList"))
            fileListButton = inWindow(*fold).getCentre();
        files.setExpanded(true);
        EXPECT_TRUE(settled());

        auto& tree = files.getFileTree();
        juce::TreeViewItem* row = nullptr;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&]
            {
                auto* root = tree.getRootItem();
                return root != nullptr &&
                       (row = tree.findItemFromIdentifierString(root->getItemIdentifierString() + "/Podcast/" +
                                                                audioFileName)) != nullptr;
            }))
            << "the file list shows the file";
        if (row == nullptr)
            return;
        UiHarness::settle();
        auto* viewport = tree.getViewport();
        fileRow = inWindow(tree, row->getItemPosition(true) + viewport->getBounds().getPosition() -
                                     viewport->getViewPosition())
                      .getCentre();
        fileListArea = inWindow(files);
        unfolded = snapshotWindow(edit);

        row->setSelected(true, true);
        const juce::DragAndDropTarget::SourceDetails drag(row->getDragSourceDescription(), &tree, {});
        auto* lane = findFirst<Orvantis::TrackComponent>(edit, [&](Orvantis::TrackComponent& track)
                                                         { return track.isInterestedInDragSource(drag); });
        EXPECT_NE(lane, nullptr) << "a track takes the file";
        if (lane == nullptr)
            return;
        // Near the lane's left edge, so the clip starts close to the edit's start.
        constexpr int dropX = 2;
        dropPoint = inWindow(*lane, {dropX, lane->getHeight() / 2, 1, 1}).getPosition();
        const auto& view = edit.getEditComponent()->getEditViewState();
        dropTime = view.pixelToTime(dropX, lane->getWidth());
        const auto clipEnd = view.timeToPixel(dropTime + AUDIO_FILE_SECONDS, lane->getWidth());
        clipArea = inWindow(*lane, juce::Rectangle<int>(dropX, 0, clipEnd - dropX, lane->getHeight()).reduced(2, 6));
    }

    void measureMenu(WholeApplication& mirror)
    {
        auto& edit = mirror.getEditPanel();
        menuButton = inWindow(edit.getMenuButton()).getCentre();
        EXPECT_TRUE(mirror.getInput().click(edit.getMenuButton()));
        EXPECT_TRUE(LiveInput::waitUntil(
            [&] { return edit.getSidePanel().isPanelShowing() && edit.getSidePanel().getX() >= 0; }));
        UiHarness::settle();

        auto& list = edit.getBurgerMenu().getListBox();
        const auto& rows = edit.getBurgerMenu().getRows();
        for (int i = 0; i < rows.size(); ++i)
            if (!rows[i].isMenu && rows[i].item.text == juce::translate("Export"))
            {
                menuArea = inWindow(list, list.getRowPosition(i, true));
                exportRow = menuArea.getCentre();
            }
        EXPECT_FALSE(menuArea.isEmpty()) << "the menu has Export";
        menuOpen = snapshotWindow(edit);
        EXPECT_TRUE(
            mirror.getInput().click(list, list.getLocalArea(edit.getTopLevelComponent(), menuArea).getCentre()));
    }

    void measureExportDialog(WholeApplication& mirror)
    {
        Orvantis::TabbedExportDialogComponent* dialog = nullptr;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&]
            {
                dialog = WholeApplication::findInModal<Orvantis::TabbedExportDialogComponent>();
                return dialog != nullptr && dialog->isShowing();
            }));
        if (dialog == nullptr)
            return;
        UiHarness::settle();
        auto& stereoMix = dynamic_cast<Orvantis::StereoMixSetting&>(dialog->getPane(0));
        auto& tab = *stereoMix.formatTabBar.getTabbedButtonBar().getTabButton(1);
        mp3Tab = inWindow(tab).getCentre();
        EXPECT_TRUE(mirror.getInput().click(tab));
        EXPECT_TRUE(LiveInput::waitUntil([&] { return stereoMix.getFormatPane(1).isShowing(); }));
        UiHarness::settle();
        formatArea = inWindow(stereoMix);
        mp3Chosen = snapshotWindow(*dialog);
        executeButton = inWindow(dialog->getCommonControls().executeButton).getCentre();
        measureSaveChooser(*dialog);
    }

    /** The framework's own chooser, as the program's dialog service starts it for the export. */
    void measureSaveChooser(juce::Component& dialog)
    {
        using Flags = juce::FileBrowserComponent::FileChooserFlags;
        auto chooser = std::make_shared<juce::FileChooser>(
            juce::translate("Export Stereo Mix"),
            juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Show.mp3"), "*.mp3", true, false,
            &dialog);
        EXPECT_FALSE(juce::FileChooser::isPlatformDialogAvailable())
            << "a chooser program is installed: the program shows its window instead";
        chooser->launchAsync(Flags::saveMode | Flags::canSelectFiles | Flags::warnAboutOverwriting,
                             [](const juce::FileChooser&) {});
        juce::FileChooserDialogBox* box = nullptr;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&] { return (box = WholeApplication::findIn<juce::FileChooserDialogBox>(dialog)) != nullptr; }));
        if (box == nullptr)
            return;
        UiHarness::settle();
        chooserArea = inWindow(*box);
        auto* browser = WholeApplication::findIn<juce::FileBrowserComponent>(*box);
        auto* fileName = WholeApplication::findIn<juce::TextEditor>(*box);
        auto* save = browser != nullptr ? findButton(*box, browser->getActionVerb()) : nullptr;
        EXPECT_TRUE(fileName != nullptr && save != nullptr) << "the chooser has a file name box and a save button";
        if (fileName != nullptr && save != nullptr)
        {
            chooserFileName = inWindow(*fileName).getCentre();
            chooserSaveButton = inWindow(*save).getCentre();
        }
        chooser.reset(); // takes the chooser off the dialog
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState(0);
        UiHarness::settle();
    }
};

/** A few seconds of speech-like noise, as the mono WAV of a microphone that a user copies into
    the project (the first tracks are mono ones, which take no stereo file). */
bool writeSpeechLikeWav(const juce::File& file, double seconds)
{
    constexpr double sampleRate = 48000.0;
    juce::AudioBuffer<float> audio(1, juce::roundToInt(sampleRate * seconds));
    SpeechLikeNoise(sampleRate, 11).fill(audio.getWritePointer(0), audio.getNumSamples(), 0.5f);
    // Written beside the folder and moved in whole, so the program never lists half a file.
    const auto partial = file.getParentDirectory().getSiblingFile(file.getFileName() + ".part");
    return writeWavFile(partial, audio, sampleRate, 16) && partial.moveFileTo(file);
}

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
        ASSERT_NO_FATAL_FAILURE(waitForExit());
    }

    void waitForExit()
    {
        ASSERT_EQ(app->waitForExit(START_TIMEOUT_MS), std::optional<int>(0)) << "the program did not quit";
        app = nullptr;
    }

    juce::Point<int> windowSize() const { return {mainWindow->bounds.getWidth(), mainWindow->bounds.getHeight()}; }

    /** The chooser's "New Project" form filled in and created; the edit window opens on it. */
    void createProject(const ChooserLayout& layout, const juce::String& name)
    {
        const auto chooserPicture = captureMainWindow();
        shoot("chooser");
        clickAt(mainWindow->bounds.getPosition() + layout.newProjectButton);
        std::optional<X11Window> form;
        ASSERT_TRUE(LiveInput::waitUntil([&] { return (form = findWindow("New Project")).has_value(); }))
            << "the New Project form did not open";
        clickAt(form->bounds.getPosition() + layout.nameEditor);
        input.pressKey("a", {"Control_L"});
        input.typeText(name);
        shoot("new project form");
        input.pressKey("Return");

        ASSERT_TRUE(LiveInput::waitUntil([&] { return findDocuments(name).size() == 1; }, START_TIMEOUT_MS))
            << "no project document was written";
        document = findDocuments(name)[0];
        ASSERT_TRUE(LiveInput::waitUntil([&] { return !findWindow("New Project").has_value(); }));
        ASSERT_TRUE(LiveInput::waitUntil(
            [&] { return headerChange(chooserPicture, editPicture = captureMainWindow()) > 0.2; }, START_TIMEOUT_MS))
            << "the edit window did not open";
        EXPECT_TRUE(document.getSiblingFile("Podcast").isDirectory());
        shoot("edit window");
    }

    /** A click on the chooser's first row, the last project opened; the edit window opens it. */
    void reopenFirstProject(const ChooserLayout& layout)
    {
        const auto listed = captureMainWindow();
        shoot("chooser after the restart");
        clickAt(mainWindow->bounds.getPosition() + layout.firstRow);
        ASSERT_TRUE(
            LiveInput::waitUntil([&] { return headerChange(listed, captureMainWindow()) > 0.2; }, START_TIMEOUT_MS))
            << "the listed project did not open";
        shoot("project reopened");
    }

    /** Until the program shows a message box of that layout's size; it is answered by a click on
        the button of that index, and gone afterwards. */
    void answerBox(const BoxLayout& box, size_t button, const juce::String& step, int timeoutMs = START_TIMEOUT_MS)
    {
        std::optional<X11Window> shown;
        ASSERT_TRUE(LiveInput::waitUntil(
            [&]
            {
                for (const auto& window : x.listTopLevelWindows(app->getPid()))
                    if (window.id != mainWindow->id && window.bounds.getWidth() == box.size.x &&
                        window.bounds.getHeight() == box.size.y)
                        shown = window;
                return shown.has_value();
            },
            timeoutMs))
            << "no box for " << step;
        ASSERT_LT(button, box.buttons.size());
        shoot(step);
        clickAt(shown->bounds.getPosition() + box.buttons[button]);
        ASSERT_TRUE(LiveInput::waitUntil(
            [&]
            {
                for (const auto& window : x.listTopLevelWindows(app->getPid()))
                    if (window.id == shown->id)
                        return false;
                return true;
            }))
            << "the box for " << step << " stayed";
    }

    /** Presses at `from`, moves to `to` in steps with the button held and lets go there. */
    void dragBetween(juce::Point<int> from, juce::Point<int> to)
    {
        constexpr int steps = 24;
        input.moveTo(from);
        input.press();
        for (int step = 1; step <= steps; ++step)
            input.moveTo(from + (to - from) * step / steps);
        input.release();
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
        return areaChange(before, after, {0, 0, before.getWidth(), Orvantis::EditPanel::HEADER_HEIGHT});
    }

    /** The share of pixels in `area` that differ between two pictures of one window. */
    static double areaChange(const juce::Image& before, const juce::Image& after, juce::Rectangle<int> area)
    {
        if (!before.isValid() || !after.isValid() || before.getBounds() != after.getBounds())
            return 1.0;
        area = area.getIntersection(before.getBounds());
        int changed = 0, counted = 0;
        for (int y = area.getY(); y < area.getBottom(); y += 2)
            for (int x = area.getX(); x < area.getRight(); x += 4, ++counted)
                changed += before.getPixelAt(x, y) != after.getPixelAt(x, y) ? 1 : 0;
        return counted > 0 ? (double) changed / counted : 0.0;
    }

    VirtualDisplay display{1920, 1080};
    X11Client x{display.getName()};
    XTestInput input{display.getName()};
    juce::TemporaryFile home{juce::String(), juce::TemporaryFile::useHiddenFile};
    RoadScreens screens{"BuiltApplication." +
                        juce::String(testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::unique_ptr<SpawnedProcess> app;
    std::optional<X11Window> mainWindow;
    juce::File document;     // of the project made by createProject
    juce::Image editPicture; // its edit window as it first opened
};

TEST_F(BuiltApplication, CreatesAProjectQuitsAndOpensItAgainAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const auto layout = ChooserLayout::measure(windowSize());
    ASSERT_NO_FATAL_FAILURE(createProject(layout, "Smoke Show"));

    ASSERT_NO_FATAL_FAILURE(quit());
    EXPECT_TRUE(document.existsAsFile()) << "quitting keeps the project";

    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(reopenFirstProject(layout));
    EXPECT_LT(headerChange(editPicture, captureMainWindow()), 0.2) << "the same edit window as before quitting";
    ASSERT_NO_FATAL_FAILURE(quit());
    EXPECT_EQ(findDocuments("Smoke Show").size(), 1);
}

/** The audio clips of a project document, wherever its tracks hold them. */
juce::Array<juce::XmlElement*> findAudioClips(juce::XmlElement& element)
{
    juce::Array<juce::XmlElement*> clips;
    for (auto* child : element.getChildIterator())
    {
        if (child->hasTagName("AUDIOCLIP"))
            clips.add(child);
        clips.addArray(findAudioClips(*child));
    }
    return clips;
}

TEST_F(BuiltApplication, ExportsAFileDraggedFromTheFileListAsANormalisedMp3AndShowsItsClipAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const auto chooser = ChooserLayout::measure(windowSize());
    ASSERT_NO_FATAL_FAILURE(createProject(chooser, "Smoke Road"));
    const auto origin = mainWindow->bounds.getPosition();

    // The user copies a recording into the project's Podcast folder and drags it from the file list.
    const auto audioFile = document.getSiblingFile("Podcast").getChildFile("interview.wav");
    ASSERT_TRUE(writeSpeechLikeWav(audioFile, AUDIO_FILE_SECONDS));
    const auto edit = EditWindowLayout::measure(document, audioFile.getFileName(), windowSize());
    ASSERT_FALSE(HasFailure()) << "the edit window could not be measured";

    clickAt(origin + edit.fileListButton);
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return areaChange(edit.unfolded, captureMainWindow(), edit.fileListArea) < 0.1; }, START_TIMEOUT_MS))
        << "the file list did not fold out listing " << audioFile.getFileName();
    shoot("file list");

    const auto beforeDrop = captureMainWindow();
    dragBetween(origin + edit.fileRow, origin + edit.dropPoint);
    ASSERT_TRUE(LiveInput::waitUntil([&] { return areaChange(beforeDrop, captureMainWindow(), edit.clipArea) > 0.3; },
                                     START_TIMEOUT_MS))
        << "no clip appeared on the track";
    shoot("file dropped onto a track");

    // Export: the side menu, the dialog's MP3 tab, its Export button and the save chooser.
    clickAt(origin + edit.menuButton);
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return areaChange(edit.menuOpen, captureMainWindow(), edit.menuArea) < 0.1; }, START_TIMEOUT_MS))
        << "the side menu did not open";
    shoot("menu");
    clickAt(origin + edit.exportRow);
    std::optional<X11Window> dialog;
    ASSERT_TRUE(LiveInput::waitUntil([&] { return (dialog = findWindow("Export")).has_value(); }))
        << "the export dialog did not open";
    const auto dialogOrigin = dialog->bounds.getPosition();
    ASSERT_EQ(dialog->bounds.getWidth(), edit.mp3Chosen.getWidth());
    shoot("export dialog");

    clickAt(dialogOrigin + edit.mp3Tab);
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return areaChange(edit.mp3Chosen, x.captureWindow(dialog->id), edit.formatArea) < 0.1; },
        START_TIMEOUT_MS))
        << "the MP3 tab did not open";
    shoot("mp3 chosen");

    const auto beforeChooser = x.captureWindow(dialog->id);
    clickAt(dialogOrigin + edit.executeButton);
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return areaChange(beforeChooser, x.captureWindow(dialog->id), edit.chooserArea) > 0.3; },
        START_TIMEOUT_MS))
        << "no save chooser";
    const auto target = home.getFile().getChildFile("Smoke Road.mp3");
    clickAt(dialogOrigin + edit.chooserFileName);
    input.pressKey("a", {"Control_L"});
    input.typeText(target.getFullPathName());
    shoot("save chooser");
    clickAt(dialogOrigin + edit.chooserSaveButton);

    ASSERT_NO_FATAL_FAILURE(answerBox(edit.complete, 0, "export complete", EXPORT_TIMEOUT_MS));
    ASSERT_TRUE(target.existsAsFile());
    const auto audio = getStreams(probeMedia(target), "audio");
    ASSERT_EQ(audio.size(), 1);
    EXPECT_EQ(audio[0]["codec_name"].toString(), "mp3");
    EXPECT_EQ(audio[0]["channels"].toString(), "2");
    EXPECT_NEAR(audio[0]["duration"].toString().getDoubleValue(), edit.dropTime + AUDIO_FILE_SECONDS, 0.1)
        << "the edit up to the clip's end";
    EXPECT_NEAR(measureIntegratedLoudness(target), -15.0, 1.0) << "the export dialog's default target";

    // Quitting asks to save the new clip; saved, it is in the document and on the track again.
    ASSERT_TRUE(x.sendDeleteWindow(mainWindow->id));
    ASSERT_NO_FATAL_FAILURE(answerBox(edit.saveQuestion, 0, "asked to save"));
    ASSERT_NO_FATAL_FAILURE(waitForExit());
    const auto saved = juce::parseXML(document);
    ASSERT_NE(saved, nullptr);
    const auto clips = findAudioClips(*saved);
    ASSERT_EQ(clips.size(), 1);
    // An inserted file is brought into the Podcast folder under a free name, also from there.
    const auto sourceName = clips[0]->getStringAttribute("source").fromLastOccurrenceOf("/", false, false);
    EXPECT_TRUE(sourceName.startsWith("interview")) << sourceName;
    EXPECT_NEAR(clips[0]->getDoubleAttribute("start"), edit.dropTime, 0.01);
    EXPECT_NEAR(clips[0]->getDoubleAttribute("length"), AUDIO_FILE_SECONDS, 0.01);

    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(reopenFirstProject(chooser));
    EXPECT_TRUE(LiveInput::waitUntil([&] { return areaChange(editPicture, captureMainWindow(), edit.clipArea) > 0.3; },
                                     START_TIMEOUT_MS))
        << "the clip is drawn where it was";
    shoot("clip after the restart");
    EXPECT_TRUE(document.getSiblingFile("Podcast").getChildFile(sourceName).existsAsFile()) << "the clip's file stays";
    ASSERT_NO_FATAL_FAILURE(quit());
}

} // namespace
} // namespace halden::test

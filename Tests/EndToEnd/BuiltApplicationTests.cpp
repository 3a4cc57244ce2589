#include "Support/ChooserLayout.h"
#include "Support/ExportProbe.h"
#include "Support/ExportSignals.h"
#include "Support/LiveInput.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RoadScreens.h"
#include "Support/SpeechLikeNoise.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SpawnedProcess.h"
#include "Support/SweepMatch.h"
#include "Support/UiHarness.h"
#include "Support/UserFolders.h"
#include "Support/WholeApplication.h"
#include "Support/X11Session.h"
#include "Support/XTestInput.h"

#include "Core/Application.h"
#include "Core/ApplicationCore.h"
#include "Core/AssetUtility.h"
#include "UI/Common/JuceDialogService.h"
#include "UI/Common/MainComponent.h"
#include "UI/Common/NewProjectPanel.h"
#include "UI/Common/OrvantisLookAndFeel.h"
#include "UI/Export/StereoMixMP4Setting.h"
#include "UI/Export/StereoMixSetting.h"
#include "UI/Export/TabbedExportDialogComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackComponent.h"
#include "UI/Timeline/TrackHeaderComponent.h"

#include <gtest/gtest.h>

namespace halden::test
{
namespace
{

const std::string APP_EXECUTABLE = HALDEN_TEST_APP_FOLDER "/bin/velmor-halden";
constexpr int START_TIMEOUT_MS = 60000;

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

/** One file of the file list dropped onto a track of its own: the file's row, the drop, the clip
    it makes and the track's solo and mute buttons, in the main window. */
struct TrackDrop
{
    juce::Point<int> fileRow, dropPoint;
    juce::Rectangle<int> clipArea, muteButton, soloButton;
};

/** The framework's chooser over the export dialog: its area, its file name box and the button
    that settles it, in the dialog's window. */
struct ChooserPlaces
{
    juce::Rectangle<int> area;
    juce::Point<int> fileName, actionButton;
};

/** A copy of the program's project folder opened in the mirror, in a main window of the
    program's size. The files of its Podcast folder named in `keptOut` come into the copy only
    once the project has opened: opening a project trashes the recordings no clip plays. */
void openCopy(WholeApplication& mirror, const juce::File& document, juce::Point<int> windowSize,
              const juce::StringArray& keptOut = {})
{
    const auto folder = mirror.getWorkFolder().getChildFile(document.getParentDirectory().getFileName());
    EXPECT_TRUE(document.getParentDirectory().copyDirectoryTo(folder));
    const auto podcast = folder.getChildFile("Podcast");
    for (const auto& name : keptOut)
        EXPECT_TRUE(podcast.getChildFile(name).moveFileTo(mirror.getWorkFolder().getChildFile(name)));
    mirror.getWindow().setSize(windowSize.x, windowSize.y);
    mirror.getChooser().onOpenProject(folder.getChildFile(document.getFileName()));
    auto& edit = mirror.getEditPanel();
    EXPECT_TRUE(LiveInput::waitUntil([&] { return edit.getEdit() != nullptr && edit.isShowing(); }));
    EXPECT_TRUE(mirror.waitUntilIdle());
    for (const auto& name : keptOut)
        EXPECT_TRUE(mirror.getWorkFolder().getChildFile(name).moveFileTo(podcast.getChildFile(name)));
}

/** The side menu opened in the mirror by a click on its button: the button, one command's row and
    the menu's area in the main window, and the window's picture with the menu open. The menu
    stays open. */
struct MenuRowLayout
{
    juce::Point<int> menuButton, row;
    juce::Rectangle<int> menuArea;
    juce::Image menuOpen;

    static MenuRowLayout measure(WholeApplication& mirror, const juce::String& command)
    {
        auto& edit = mirror.getEditPanel();
        MenuRowLayout layout;
        layout.menuButton = inWindow(edit.getMenuButton()).getCentre();
        EXPECT_TRUE(mirror.getInput().click(edit.getMenuButton()));
        EXPECT_TRUE(LiveInput::waitUntil(
            [&] { return edit.getSidePanel().isPanelShowing() && edit.getSidePanel().getX() >= 0; }));
        UiHarness::settle();

        auto& list = edit.getBurgerMenu().getListBox();
        const auto& rows = edit.getBurgerMenu().getRows();
        for (int i = 0; i < rows.size(); ++i)
            if (!rows[i].isMenu && rows[i].item.text == juce::translate(command))
            {
                layout.menuArea = inWindow(list, list.getRowPosition(i, true));
                layout.row = layout.menuArea.getCentre();
            }
        EXPECT_FALSE(layout.menuArea.isEmpty()) << "the menu has " << command;
        layout.menuOpen = snapshotWindow(edit);
        return layout;
    }
};

/** Where the edit window's controls lie, measured on the whole application built in this process
    over a copy of the program's project, in a main window of the program's size: the file list,
    the drops onto the first tracks, the side menu, the export dialog and the choosers that the
    framework shows over it. */
struct EditWindowLayout
{
    // In the main window.
    juce::Point<int> fileListButton, menuButton, exportRow;
    juce::Rectangle<int> fileListArea, menuArea;
    std::vector<TrackDrop> drops; // one per file, onto successive tracks
    double dropTime = 0.0;        // where on the timeline the dropped clips start
    juce::Image unfolded, menuOpen;
    // In the export dialog's window.
    juce::Point<int> mp3Tab, mp4Tab, executeButton, mp4ExecuteButton;
    juce::Rectangle<int> formatArea, pictureArea;
    juce::Image mp3Chosen, mp4Chosen;
    ChooserPlaces saveChooser, pictureChooser;
    // The boxes that end the export and ask before quitting.
    BoxLayout complete, saveQuestion;

    static EditWindowLayout measure(const juce::File& document, const juce::StringArray& audioFileNames,
                                    juce::Point<int> windowSize)
    {
        WholeApplication::Setup setup;
        setup.plugDevice = false;
        WholeApplication mirror(setup);
        // The files come in after the project opened, as they did in the program.
        openCopy(mirror, document, windowSize, audioFileNames);
        auto& edit = mirror.getEditPanel();

        EditWindowLayout layout;
        layout.measureFileList(edit, audioFileNames);
        layout.measureMenu(mirror);
        layout.measureExportDialog(mirror);
        layout.complete = BoxLayout::measure("Complete", {"OK"}, juce::MessageBoxIconType::InfoIcon);
        layout.saveQuestion =
            BoxLayout::measure("Do you want to save the chages?", {"Save", "Discard changes", "Cancel"},
                               juce::MessageBoxIconType::QuestionIcon);
        return layout;
    }

private:
    void measureFileList(Orvantis::EditPanel& edit, const juce::StringArray& audioFileNames)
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

        std::vector<juce::TreeViewItem*> rows;
        for (const auto& name : audioFileNames)
            if (auto* row = findFileRow(files.getFileTree(), name))
                rows.push_back(row);
        if (rows.size() != (size_t) audioFileNames.size())
            return;
        UiHarness::settle();
        fileListArea = inWindow(files);
        unfolded = snapshotWindow(edit);

        rows[0]->setSelected(true, true);
        const juce::DragAndDropTarget::SourceDetails drag(rows[0]->getDragSourceDescription(), &files.getFileTree(),
                                                          {});
        std::vector<Orvantis::TrackComponent*> lanes;
        findFirst<Orvantis::TrackComponent>(edit,
                                            [&](Orvantis::TrackComponent& track)
                                            {
                                                if (track.isInterestedInDragSource(drag))
                                                    lanes.push_back(&track);
                                                return false;
                                            });
        EXPECT_GE(lanes.size(), rows.size()) << "a track for each file";
        if (lanes.size() < rows.size())
            return;
        for (size_t i = 0; i < rows.size(); ++i)
            drops.push_back(measureDrop(edit, *rows[i], *lanes[i]));
    }

    static juce::TreeViewItem* findFileRow(juce::TreeView& tree, const juce::String& audioFileName)
    {
        juce::TreeViewItem* row = nullptr;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&]
            {
                auto* root = tree.getRootItem();
                return root != nullptr &&
                       (row = tree.findItemFromIdentifierString(root->getItemIdentifierString() + "/Podcast/" +
                                                                audioFileName)) != nullptr;
            }))
            << "the file list shows " << audioFileName;
        return row;
    }

    TrackDrop measureDrop(Orvantis::EditPanel& edit, juce::TreeViewItem& row, Orvantis::TrackComponent& lane)
    {
        auto& tree = *row.getOwnerView();
        auto* viewport = tree.getViewport();
        TrackDrop drop;
        drop.fileRow = inWindow(tree, row.getItemPosition(true) + viewport->getBounds().getPosition() -
                                          viewport->getViewPosition())
                           .getCentre();
        // Near the lane's left edge, so the clip starts close to the edit's start.
        constexpr int dropX = 2;
        drop.dropPoint = inWindow(lane, {dropX, lane.getHeight() / 2, 1, 1}).getPosition();
        const auto& view = edit.getEditComponent()->getEditViewState();
        dropTime = view.pixelToTime(dropX, lane.getWidth());
        const auto clipEnd = view.timeToPixel(dropTime + AUDIO_FILE_SECONDS, lane.getWidth());
        drop.clipArea = inWindow(lane, juce::Rectangle<int>(dropX, 0, clipEnd - dropX, lane.getHeight()).reduced(2, 6));
        if (auto* header = findFirst<Orvantis::TrackHeaderComponent>(
                edit, [&](Orvantis::TrackHeaderComponent& candidate) { return candidate.track == lane.track; }))
        {
            drop.muteButton = inWindow(header->getMuteButton());
            drop.soloButton = inWindow(header->getSoloButton());
        }
        EXPECT_FALSE(drop.muteButton.isEmpty()) << "the track has its header";
        return drop;
    }

    void measureMenu(WholeApplication& mirror)
    {
        const auto menu = MenuRowLayout::measure(mirror, "Export");
        menuButton = menu.menuButton;
        exportRow = menu.row;
        menuArea = menu.menuArea;
        menuOpen = menu.menuOpen;
        auto& list = mirror.getEditPanel().getBurgerMenu().getListBox();
        EXPECT_TRUE(mirror.getInput().click(
            list, list.getLocalArea(mirror.getEditPanel().getTopLevelComponent(), menuArea).getCentre()));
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
        using Flags = juce::FileBrowserComponent::FileChooserFlags;
        saveChooser =
            measureChooser(*dialog, *dialog, Flags::saveMode | Flags::canSelectFiles | Flags::warnAboutOverwriting);

        auto& mp4Button = *stereoMix.formatTabBar.getTabbedButtonBar().getTabButton(2);
        mp4Tab = inWindow(mp4Button).getCentre();
        EXPECT_TRUE(mirror.getInput().click(mp4Button));
        auto& mp4 = dynamic_cast<Orvantis::StereoMixMP4Setting&>(stereoMix.getFormatPane(2));
        EXPECT_TRUE(LiveInput::waitUntil([&] { return mp4.isShowing(); }));
        UiHarness::settle();
        mp4Chosen = snapshotWindow(*dialog);
        mp4ExecuteButton = inWindow(dialog->getCommonControls().executeButton).getCentre();
        pictureArea = inWindow(mp4.imagePicker);
        pictureChooser = measureChooser(*dialog, mp4.imagePicker, Flags::openMode | Flags::canSelectFiles);
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState(0);
        UiHarness::settle();
    }

    /** The framework's own chooser over the export dialog, as the program's dialog service starts
        it for `asker`. */
    static ChooserPlaces measureChooser(juce::Component& dialog, juce::Component& asker, int flags)
    {
        auto chooser = std::make_shared<juce::FileChooser>(
            "Chooser", juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Show.mp3"), "*.mp3",
            true, false, Orvantis::JuceDialogService::getChooserParent(&asker));
        EXPECT_FALSE(juce::FileChooser::isPlatformDialogAvailable())
            << "a chooser program is installed: the program shows its window instead";
        chooser->launchAsync(flags, [](const juce::FileChooser&) {});
        juce::FileChooserDialogBox* box = nullptr;
        ChooserPlaces places;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&]
            {
                box = WholeApplication::findIn<juce::FileChooserDialogBox>(*dialog.getTopLevelComponent());
                return box != nullptr;
            }));
        if (box == nullptr)
            return places;
        UiHarness::settle();
        places.area = inWindow(*box);
        auto* browser = WholeApplication::findIn<juce::FileBrowserComponent>(*box);
        auto* fileName = WholeApplication::findIn<juce::TextEditor>(*box);
        auto* action = browser != nullptr ? findButton(*box, browser->getActionVerb()) : nullptr;
        EXPECT_TRUE(fileName != nullptr && action != nullptr) << "the chooser has a file name box and its button";
        if (fileName != nullptr && action != nullptr)
        {
            places.fileName = inWindow(*fileName).getCentre();
            places.actionButton = inWindow(*action).getCentre();
        }
        chooser.reset(); // takes the chooser off the dialog
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
        {
            if (modal == dialog.getTopLevelComponent())
                break;
            modal->exitModalState(0);
        }
        UiHarness::settle();
        return places;
    }
};

constexpr double MICROPHONE_SAMPLE_RATE = 48000.0;

/** The mono WAV of a microphone that a user copies into the project (the first tracks are mono
    ones, which take no stereo file); written beside the folder and moved in whole, so the
    program never lists half a file. */
bool writeMicrophoneWav(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    const auto partial = file.getParentDirectory().getSiblingFile(file.getFileName() + ".part");
    return writeWavFile(partial, audio, MICROPHONE_SAMPLE_RATE, 16) && partial.moveFileTo(file);
}

/** A few seconds of speech-like noise. */
bool writeSpeechLikeWav(const juce::File& file, double seconds)
{
    juce::AudioBuffer<float> audio(1, juce::roundToInt(MICROPHONE_SAMPLE_RATE * seconds));
    SpeechLikeNoise(MICROPHONE_SAMPLE_RATE, 11).fill(audio.getWritePointer(0), audio.getNumSamples(), 0.5f);
    return writeMicrophoneWav(file, audio);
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
    }

    /** The program, as started. */
    virtual std::vector<std::string> command() const { return {APP_EXECUTABLE}; }

    /** The variables the program starts with. */
    virtual std::vector<std::string> environment() const { return user.getEnvironment(); }

    /** Starts the program and waits for its main window, painted. */
    void start()
    {
        const auto program = command();
        app = std::make_unique<SpawnedProcess>(program.front(), display.getName(), environment(),
                                               std::vector<std::string>(program.begin() + 1, program.end()));
        ASSERT_TRUE(app->isStarted()) << APP_EXECUTABLE;
        mainWindow = waitForWindow(
            x, *app, [](const X11Window& window) { return window.name == "VELMOR Halden"; }, START_TIMEOUT_MS);
        ASSERT_TRUE(mainWindow.has_value()) << "no main window: " << app->describeState();
        const auto background =
            Orvantis::OrvantisLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId).getARGB();
        const auto painted = [&]
        {
            auto picture = x.captureWindow(mainWindow->id);
            return picture.isValid() &&
                   picture.getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2).getARGB() == background;
        };
        ASSERT_TRUE(LiveInput::waitUntil([&] { return painted() || app->hasEnded(); }, START_TIMEOUT_MS) &&
                    !app->hasEnded())
            << "the main window was never painted: " << app->describeState();
    }

    /** Closes the main window as a window manager's close button does; the program ends cleanly. */
    void quit()
    {
        ASSERT_EQ(closeWindowAndWaitForExit(x, *app, mainWindow->id, START_TIMEOUT_MS), std::optional<int>(0))
            << "the program did not quit cleanly: " << app->describeState();
        app = nullptr;
    }

    void waitForExit()
    {
        ASSERT_EQ(app->waitForExit(START_TIMEOUT_MS), std::optional<int>(0))
            << "the program did not quit cleanly: " << app->describeState();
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

    /** Starts the program and creates a project of that name from its chooser, whose layout
        `layout` keeps for later. */
    void startWithNewProject(const juce::String& name, ChooserLayout& layout)
    {
        ASSERT_NO_FATAL_FAILURE(start());
        layout = ChooserLayout::measure(windowSize());
        ASSERT_NO_FATAL_FAILURE(createProject(layout, name));
    }

    /** A new project, a recording the user copies into its Podcast folder and drags from the file
        list onto the first track, and the export dialog opened on it; the layouts are kept. */
    void exportRecordingOfNewProject(const juce::String& name, ChooserLayout& chooser, EditWindowLayout& edit,
                                     std::optional<X11Window>& dialog)
    {
        ASSERT_NO_FATAL_FAILURE(startWithNewProject(name, chooser));
        const auto audioFile = document.getSiblingFile("Podcast").getChildFile("interview.wav");
        ASSERT_TRUE(writeSpeechLikeWav(audioFile, AUDIO_FILE_SECONDS));
        edit = EditWindowLayout::measure(document, {audioFile.getFileName()}, windowSize());
        ASSERT_FALSE(HasFailure()) << "the edit window could not be measured";
        ASSERT_NO_FATAL_FAILURE(dropFiles(edit));
        ASSERT_NO_FATAL_FAILURE(openExportDialog(edit, dialog));
    }

    /** Folds the file list out and drags each measured file onto its track, the last first, so
        that the copy a drop brings into the folder never moves a row still to be dragged. */
    void dropFiles(const EditWindowLayout& edit)
    {
        const auto origin = mainWindow->bounds.getPosition();
        ASSERT_NO_FATAL_FAILURE(
            clickUntilLike(*mainWindow, edit.fileListButton, edit.unfolded, edit.fileListArea, "file list"));

        for (auto drop = edit.drops.rbegin(); drop != edit.drops.rend(); ++drop)
        {
            const auto beforeDrop = captureMainWindow();
            dragBetween(origin + drop->fileRow, origin + drop->dropPoint);
            ASSERT_TRUE(LiveInput::waitUntil(
                [&] { return areaChange(beforeDrop, captureMainWindow(), drop->clipArea) > 0.3; }, START_TIMEOUT_MS))
                << "no clip appeared on the track";
            shoot("file dropped onto a track");
        }
    }

    /** The side menu's Export; the export dialog's window once it is up. */
    void openExportDialog(const EditWindowLayout& edit, std::optional<X11Window>& dialog)
    {
        ASSERT_NO_FATAL_FAILURE(clickUntilLike(*mainWindow, edit.menuButton, edit.menuOpen, edit.menuArea, "menu"));
        clickAt(mainWindow->bounds.getPosition() + edit.exportRow);
        ASSERT_TRUE(LiveInput::waitUntil([&] { return (dialog = findWindow("Export")).has_value(); }))
            << "the export dialog did not open";
        ASSERT_EQ(dialog->bounds.getWidth(), edit.mp3Chosen.getWidth());
        shoot("export dialog");
    }

    /** A click at `at` in the window; `area` comes to look as it does in the picture measured. */
    void clickUntilLike(const X11Window& window, juce::Point<int> at, const juce::Image& measured,
                        juce::Rectangle<int> area, const juce::String& step)
    {
        clickAt(window.bounds.getPosition() + at);
        ASSERT_TRUE(LiveInput::waitUntil([&] { return areaChange(measured, x.captureWindow(window.id), area) < 0.1; },
                                         START_TIMEOUT_MS))
            << "nothing came of the click: " << step;
        shoot(step);
    }

    /** A click at `opener` in the dialog opens the chooser, over the dialog, where it was measured;
        the file's path is typed into its name box and the chooser's button settles it. */
    void chooseThrough(const X11Window& dialog, juce::Point<int> opener, const ChooserPlaces& chooser,
                       const juce::File& file, const juce::String& step)
    {
        const auto origin = dialog.bounds.getPosition();
        const auto before = x.captureWindow(dialog.id);
        clickAt(origin + opener);
        ASSERT_TRUE(LiveInput::waitUntil(
            [&] { return areaChange(before, x.captureWindow(dialog.id), chooser.area) > 0.3; }, START_TIMEOUT_MS))
            << "no chooser over the dialog: " << step;
        clickAt(origin + chooser.fileName);
        input.pressKey("a", {"Control_L"});
        input.typeText(file.getFullPathName());
        shoot(step);
        clickAt(origin + chooser.actionButton);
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
        return x.findTopLevelWindow(app->getPid(), name);
    }

    void clickAt(juce::Point<int> screenPosition) { input.clickAt(screenPosition); }

    juce::Image captureMainWindow() const { return x.captureWindow(mainWindow->id); }

    /** The main window with the mouse off it, once two pictures in a row agree in `area`, so that
        no button there is drawn lit by the mouse. */
    juce::Image captureSettledMainWindow(juce::Rectangle<int> area)
    {
        input.moveTo({0, 0});
        juce::Image previous, current;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&]
            {
                previous = std::exchange(current, captureMainWindow());
                return previous.isValid() && areaChange(previous, current, area) == 0.0;
            }))
            << "the main window keeps changing";
        return current;
    }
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
        return user.getHome().findChildFiles(juce::File::findFiles, true, name + ".vmq");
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
    UserFolders user;
    RoadScreens screens{"BuiltApplication." +
                        juce::String(testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::unique_ptr<SpawnedProcess> app;
    std::optional<X11Window> mainWindow;
    juce::File document;     // of the project made by createProject
    juce::Image editPicture; // its edit window as it first opened
};

TEST_F(BuiltApplication, CreatesAProjectQuitsAndOpensItAgainAfterARestart)
{
    ChooserLayout layout;
    ASSERT_NO_FATAL_FAILURE(startWithNewProject("Smoke Show", layout));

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
    // Export: the side menu, the dialog's MP3 tab, its Export button and the save chooser.
    ChooserLayout chooser;
    EditWindowLayout edit;
    std::optional<X11Window> dialog;
    ASSERT_NO_FATAL_FAILURE(exportRecordingOfNewProject("Smoke Road", chooser, edit, dialog));
    ASSERT_NO_FATAL_FAILURE(clickUntilLike(*dialog, edit.mp3Tab, edit.mp3Chosen, edit.formatArea, "mp3 chosen"));
    const auto target = user.getHome().getChildFile("Smoke Road.mp3");
    ASSERT_NO_FATAL_FAILURE(chooseThrough(*dialog, edit.executeButton, edit.saveChooser, target, "save chooser"));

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
    EXPECT_TRUE(LiveInput::waitUntil(
        [&] { return areaChange(editPicture, captureMainWindow(), edit.drops[0].clipArea) > 0.3; }, START_TIMEOUT_MS))
        << "the clip is drawn where it was";
    shoot("clip after the restart");
    EXPECT_TRUE(document.getSiblingFile("Podcast").getChildFile(sourceName).existsAsFile()) << "the clip's file stays";
    ASSERT_NO_FATAL_FAILURE(quit());
}

/** The track element of a project document whose clip plays a file whose name starts so. */
juce::XmlElement* findTrackPlaying(juce::XmlElement& element, const juce::String& fileNameStart)
{
    for (auto* child : element.getChildIterator())
    {
        if (child->hasTagName("TRACK"))
            for (auto* clip : findAudioClips(*child))
                if (clip->getStringAttribute("source")
                        .fromLastOccurrenceOf("/", false, false)
                        .startsWith(fileNameStart))
                    return child;
        if (auto* found = findTrackPlaying(*child, fileNameStart))
            return found;
    }
    return nullptr;
}

/** A tone per microphone, far enough apart that a band around one hardly hears the other. */
constexpr double FIRST_TONE_HZ = 300.0, SECOND_TONE_HZ = 2000.0, BETWEEN_TONES_HZ = 800.0;

TEST_F(BuiltApplication, ExportsEveryTrackOfAnEditWithAMutedAndASoloedTrackAndKeepsBoth)
{
    ChooserLayout chooser;
    ASSERT_NO_FATAL_FAILURE(startWithNewProject("Muted Road", chooser));
    const auto origin = mainWindow->bounds.getPosition();

    const auto podcast = document.getSiblingFile("Podcast");
    ASSERT_TRUE(writeMicrophoneWav(podcast.getChildFile("mic1.wav"),
                                   makeSine(1, MICROPHONE_SAMPLE_RATE, AUDIO_FILE_SECONDS, FIRST_TONE_HZ, 0.3f)));
    ASSERT_TRUE(writeMicrophoneWav(podcast.getChildFile("mic2.wav"),
                                   makeSine(1, MICROPHONE_SAMPLE_RATE, AUDIO_FILE_SECONDS, SECOND_TONE_HZ, 0.3f)));
    const auto edit = EditWindowLayout::measure(document, {"mic1.wav", "mic2.wav"}, windowSize());
    ASSERT_FALSE(HasFailure()) << "the edit window could not be measured";
    ASSERT_NO_FATAL_FAILURE(dropFiles(edit));

    // The first track muted, the second soloed, by their buttons.
    const auto& first = edit.drops[0];
    const auto& second = edit.drops[1];
    auto before = captureMainWindow();
    clickAt(origin + first.muteButton.getCentre());
    ASSERT_TRUE(LiveInput::waitUntil([&] { return areaChange(before, captureMainWindow(), first.muteButton) > 0.05; }))
        << "the mute button did not light";
    before = captureMainWindow();
    clickAt(origin + second.soloButton.getCentre());
    ASSERT_TRUE(LiveInput::waitUntil([&] { return areaChange(before, captureMainWindow(), second.soloButton) > 0.05; }))
        << "the solo button did not light";
    const auto buttons = first.muteButton.getUnion(second.soloButton);
    const auto mutedAndSoloed = captureSettledMainWindow(buttons);
    shoot("first track muted, second soloed");

    std::optional<X11Window> dialog;
    ASSERT_NO_FATAL_FAILURE(openExportDialog(edit, dialog));
    const auto target = user.getHome().getChildFile("Muted Road.wav");
    ASSERT_NO_FATAL_FAILURE(chooseThrough(*dialog, edit.executeButton, edit.saveChooser, target, "save chooser"));
    ASSERT_NO_FATAL_FAILURE(answerBox(edit.complete, 0, "export complete", EXPORT_TIMEOUT_MS));

    // Both tones are in the file, equally loud, and the band between them is quiet.
    ASSERT_TRUE(target.existsAsFile());
    const auto firstLevel = measureBandLevel(target, FIRST_TONE_HZ);
    const auto secondLevel = measureBandLevel(target, SECOND_TONE_HZ);
    const auto between = measureBandLevel(target, BETWEEN_TONES_HZ);
    EXPECT_GT(firstLevel, -40.0) << "the muted track's tone";
    EXPECT_GT(secondLevel, -40.0) << "the soloed track's tone";
    EXPECT_NEAR(firstLevel, secondLevel, 6.0) << "both tracks at their own level";
    EXPECT_LT(between, juce::jmin(firstLevel, secondLevel) - 20.0) << "the bands tell the tones apart";

    // The buttons show the states again, and the saved document keeps them.
    ASSERT_TRUE(LiveInput::waitUntil(
        [&]
        {
            const auto now = captureSettledMainWindow(buttons);
            return areaChange(mutedAndSoloed, now, first.muteButton) < 0.02 &&
                   areaChange(mutedAndSoloed, now, second.soloButton) < 0.02;
        }))
        << "the mute and solo buttons stay lit";
    shoot("after the export");
    ASSERT_TRUE(x.sendDeleteWindow(mainWindow->id));
    ASSERT_NO_FATAL_FAILURE(answerBox(edit.saveQuestion, 0, "asked to save"));
    ASSERT_NO_FATAL_FAILURE(waitForExit());
    const auto saved = juce::parseXML(document);
    ASSERT_NE(saved, nullptr);
    auto* mutedTrack = findTrackPlaying(*saved, "mic1");
    auto* soloedTrack = findTrackPlaying(*saved, "mic2");
    ASSERT_TRUE(mutedTrack != nullptr && soloedTrack != nullptr);
    EXPECT_TRUE(mutedTrack->getBoolAttribute("mute"));
    EXPECT_FALSE(mutedTrack->getBoolAttribute("solo"));
    EXPECT_TRUE(soloedTrack->getBoolAttribute("solo"));
    EXPECT_FALSE(soloedTrack->getBoolAttribute("mute"));
}

/** A picture that tells its left half from its right: two flat colours, as a video's frame keeps them. */
const juce::Colour PICTURE_LEFT{0xffd02020}, PICTURE_RIGHT{0xff2040d0};

bool writeTwoColourPicture(const juce::File& file)
{
    juce::Image picture(juce::Image::RGB, 640, 360, true);
    juce::Graphics g(picture);
    g.setColour(PICTURE_LEFT);
    g.fillRect(0, 0, 320, 360);
    g.setColour(PICTURE_RIGHT);
    g.fillRect(320, 0, 320, 360);
    juce::FileOutputStream stream(file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream(picture, stream);
}

/** Whether a colour is within `tolerance` of another on each of red, green and blue. */
bool isNear(juce::Colour seen, juce::Colour expected, int tolerance)
{
    return std::abs(seen.getRed() - expected.getRed()) <= tolerance &&
           std::abs(seen.getGreen() - expected.getGreen()) <= tolerance &&
           std::abs(seen.getBlue() - expected.getBlue()) <= tolerance;
}

TEST_F(BuiltApplication, ExportsAnMp4WithThePictureChosenInTheChooser)
{
    const auto picture = user.getHome().getChildFile("cover.png");
    ASSERT_TRUE(writeTwoColourPicture(picture));
    ChooserLayout chooser;
    EditWindowLayout edit;
    std::optional<X11Window> dialog;
    ASSERT_NO_FATAL_FAILURE(exportRecordingOfNewProject("Picture Road", chooser, edit, dialog));
    ASSERT_NO_FATAL_FAILURE(clickUntilLike(*dialog, edit.mp4Tab, edit.mp4Chosen, edit.formatArea, "mp4 chosen"));

    // A click on the picture box opens the chooser over the dialog, as large as the save chooser.
    ASSERT_EQ(edit.pictureChooser.area, edit.saveChooser.area) << "measured like the save chooser";
    ASSERT_NO_FATAL_FAILURE(
        chooseThrough(*dialog, edit.pictureArea.getCentre(), edit.pictureChooser, picture, "picture chooser"));
    const auto leftOfPicture = edit.pictureArea.getCentre().translated(-edit.pictureArea.getWidth() / 4, 0);
    const auto rightOfPicture = edit.pictureArea.getCentre().translated(edit.pictureArea.getWidth() / 4, 0);
    ASSERT_TRUE(LiveInput::waitUntil(
        [&]
        {
            const auto shown = x.captureWindow(dialog->id);
            return isNear(shown.getPixelAt(leftOfPicture.x, leftOfPicture.y), PICTURE_LEFT, 8) &&
                   isNear(shown.getPixelAt(rightOfPicture.x, rightOfPicture.y), PICTURE_RIGHT, 8);
        },
        START_TIMEOUT_MS))
        << "the picture box does not show the chosen picture";
    shoot("picture chosen");

    const auto target = user.getHome().getChildFile("Picture Road.mp4");
    ASSERT_NO_FATAL_FAILURE(chooseThrough(*dialog, edit.mp4ExecuteButton, edit.saveChooser, target, "save chooser"));
    ASSERT_NO_FATAL_FAILURE(answerBox(edit.complete, 0, "export complete", EXPORT_TIMEOUT_MS));

    ASSERT_TRUE(target.existsAsFile());
    const auto probe = probeMedia(target);
    const auto audio = getStreams(probe, "audio");
    const auto video = getStreams(probe, "video");
    ASSERT_EQ(audio.size(), 1);
    ASSERT_EQ(video.size(), 1);
    EXPECT_EQ(audio[0]["channels"].toString(), "2");
    EXPECT_NEAR(probe["format"]["duration"].toString().getDoubleValue(), edit.dropTime + AUDIO_FILE_SECONDS, 0.2);

    const auto frame = decodeVideoFrame(target, AUDIO_FILE_SECONDS / 2.0);
    ASSERT_TRUE(frame.isValid()) << "no frame decoded";
    const auto leftSeen = frame.getPixelAt(frame.getWidth() / 4, frame.getHeight() / 2);
    const auto rightSeen = frame.getPixelAt(frame.getWidth() * 3 / 4, frame.getHeight() / 2);
    EXPECT_TRUE(isNear(leftSeen, PICTURE_LEFT, 40)) << leftSeen.toDisplayString(false);
    EXPECT_TRUE(isNear(rightSeen, PICTURE_RIGHT, 40)) << rightSeen.toDisplayString(false);
    screens.save(frame, "exported frame");

    ASSERT_TRUE(x.sendDeleteWindow(mainWindow->id));
    ASSERT_NO_FATAL_FAILURE(answerBox(edit.saveQuestion, 1, "asked to save"));
    ASSERT_NO_FATAL_FAILURE(waitForExit());
}

/** Where the header's transport buttons and the side menu's "Audio Interface" lie, and the box
    that confirms a save, measured on the whole application built in this process over a copy of
    the program's project. */
struct TransportLayout
{
    juce::Point<int> recordButton, playButton, skipBackButton;
    juce::Rectangle<int> recordArea, playArea, timeArea;
    MenuRowLayout audioInterface;
    BoxLayout saved;

    static TransportLayout measure(const juce::File& document, juce::Point<int> windowSize)
    {
        WholeApplication::Setup setup;
        setup.plugDevice = false;
        WholeApplication mirror(setup);
        openCopy(mirror, document, windowSize);
        auto& edit = mirror.getEditPanel();

        TransportLayout layout;
        layout.recordArea = inWindow(edit.getRecordButton());
        layout.recordButton = layout.recordArea.getCentre();
        layout.playArea = inWindow(edit.getPlayButton());
        layout.playButton = layout.playArea.getCentre();
        layout.timeArea = inWindow(edit.getTimeLabel());
        layout.skipBackButton = inWindow(edit.getSkipBackButton()).getCentre();
        layout.audioInterface = MenuRowLayout::measure(mirror, "Audio Interface");
        layout.saved = BoxLayout::measure("Saved.", {"OK"}, juce::MessageBoxIconType::InfoIcon);
        return layout;
    }
};

constexpr double SWEEP_SECONDS = 90.0;
constexpr double TAKE_SECONDS = 5.0;
// Longer than the program's recording stream buffers.
constexpr double INPUT_LEAD_SECONDS = 3.0;
constexpr int SOUND_TIMEOUT_MS = 120000;
// A take carried whole, at the server's own rate, leaves far less; one sample lost or played
// twice leaves more, a block as much as the signal.
constexpr double MOST_RESIDUAL = 0.01;

/** What the road plays into the program's first two inputs: a sweep up on the left, a quieter
    one down on the right, so each moment and each channel is its own. */
const std::vector<Sweep> INPUT_SWEEPS{{250.0, 900.0, SWEEP_SECONDS, 0.5f}, {1800.0, 700.0, SWEEP_SECONDS, 0.25f}};

bool writeInputSweeps(const juce::File& file)
{
    constexpr double sampleRate = PrivateSoundServer::sampleRate;
    juce::AudioBuffer<float> audio((int) INPUT_SWEEPS.size(), (int) std::llround(SWEEP_SECONDS * sampleRate));
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(channel, i, (float) INPUT_SWEEPS[(size_t) channel].valueAt(i / sampleRate));
    return writeWavFile(file, audio, sampleRate, 32);
}

double decibels(double gain)
{
    return 20.0 * std::log10(std::abs(gain));
}

/** The first audio clip on the track of that name in a project document. */
juce::XmlElement* findTrackClip(juce::XmlElement& element, const juce::String& trackName)
{
    for (auto* child : element.getChildIterator())
    {
        if (child->getStringAttribute("name") == trackName)
            if (auto clips = findAudioClips(*child); !clips.isEmpty())
                return clips[0];
        if (auto* clip = findTrackClip(*child, trackName))
            return clip;
    }
    return nullptr;
}

/** Frames in a WAV file still being written, by its size: its header is already right. */
juce::int64 countGrowingFrames(const juce::File& wav)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(wav.createInputStream().release(), true));
    if (reader == nullptr || reader->numChannels == 0 || reader->bitsPerSample == 0)
        return 0;
    return wav.getSize() / (reader->numChannels * reader->bitsPerSample / 8);
}

/** The built program on a sound server of its own, which is what ALSA's default device reaches
    in its home: the road hears what it plays and plays what it records. */
class BuiltApplicationOnSoundServer : public BuiltApplication
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BuiltApplication::SetUp());
        server = std::make_unique<PrivateSoundServer>(user.getHome());
        ASSERT_TRUE(server->isRunning()) << server->getLog();
    }

    void TearDown() override
    {
        // The server says when a client fell behind its clock ("Failed to push data into queue"), which
        // tells a starved program from one that lost audio on its own.
        if (HasFailure() && server != nullptr)
            std::cout << "The sound server's log:\n" << server->getLog() << std::endl;
        BuiltApplication::TearDown();
    }

    /** Above the machine's other work, as a desktop schedules its sound: the framework's audio
        thread reading ALSA is not a real-time one, and starved for the length of its buffers it
        loses input frames. */
    std::vector<std::string> command() const override { return {"/usr/bin/nice", "-n", "-10", APP_EXECUTABLE}; }

    std::vector<std::string> environment() const override
    {
        // The server lives in the user's home; the user's runtime folder stays the program's.
        auto variables = BuiltApplication::environment();
        for (const auto& variable : server->getEnvironment())
            if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_RUNTIME_DIR=", 0) != 0)
                variables.push_back(variable);
        return variables;
    }

    /** What `pactl list short <what>` prints, once it lists something. */
    juce::String waitForListed(const juce::String& what)
    {
        const auto listing = user.getHome().getChildFile("pactl.txt");
        juce::String listed;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&]
            {
                server->runClient({"/usr/bin/pactl", "list", "short", what.toStdString()}, START_TIMEOUT_MS, listing);
                return (listed = listing.loadFileAsString().trim()).isNotEmpty();
            },
            START_TIMEOUT_MS))
            << "the program has no " << what;
        return listed;
    }

    /** The sample formats of the program's recording and playback streams on the server. */
    juce::String waitForStreams()
    {
        const auto formatOf = [](const juce::String& line) { return juce::StringArray::fromTokens(line, "\t", {})[4]; };
        return formatOf(waitForListed("source-outputs")) + " in, " + formatOf(waitForListed("sink-inputs")) + " out";
    }

    /** "Audio Interface" from the side menu: its dialog, painted. */
    X11Window openAudioInterface(const TransportLayout& layout)
    {
        const auto origin = mainWindow->bounds.getPosition();
        clickAt(origin + layout.audioInterface.menuButton);
        EXPECT_TRUE(LiveInput::waitUntil(
            [&] {
                return areaChange(layout.audioInterface.menuOpen, captureMainWindow(), layout.audioInterface.menuArea) <
                       0.1;
            },
            START_TIMEOUT_MS))
            << "the side menu did not open";
        shoot("menu");
        clickAt(origin + layout.audioInterface.row);
        std::optional<X11Window> dialog;
        EXPECT_TRUE(LiveInput::waitUntil([&] { return (dialog = findWindow("Audio Interface")).has_value(); },
                                         START_TIMEOUT_MS))
            << "the Audio Interface dialog did not open";
        if (!dialog.has_value())
            return {};
        // Painted once two captures in a row agree and show more than the background.
        juce::Image previous;
        EXPECT_TRUE(LiveInput::waitUntil(
            [&]
            {
                auto picture = x.captureWindow(dialog->id);
                const auto same = previous.isValid() && areaChange(previous, picture, picture.getBounds()) == 0.0;
                previous = picture;
                return same;
            },
            START_TIMEOUT_MS));
        return *dialog;
    }

    void closeDialog(const X11Window& dialog)
    {
        ASSERT_TRUE(x.sendDeleteWindow(dialog.id));
        ASSERT_TRUE(LiveInput::waitUntil([&] { return !findWindow(dialog.name).has_value(); }, START_TIMEOUT_MS))
            << dialog.name << " stayed";
    }

    /** Until the program's inputs have been sounding for `seconds`: its recording stream hands
        over what it buffered before the click, which is then sound too. The listener stays on
        until the recording is done: a client leaving the sink changes its latency, and the
        sink's rewind then breaks what its monitor hands the program. */
    void waitForInputSound(double seconds)
    {
        const auto raw = user.getHome().getChildFile("input.raw");
        inputListener = server->record(raw, PrivateSoundServer::Side::input);
        juce::Range<int> sounding;
        ASSERT_TRUE(LiveInput::waitUntil(
            [&] { return !(sounding = soundingPart(PrivateSoundServer::readRecording(raw), 0.1f)).isEmpty(); },
            SOUND_TIMEOUT_MS))
            << "paplay's sound never reached the sink";
        ASSERT_TRUE(LiveInput::waitUntil(
            [&]
            {
                return PrivateSoundServer::countRecordedFrames(raw) >
                       sounding.getStart() + seconds * PrivateSoundServer::sampleRate;
            },
            SOUND_TIMEOUT_MS));
    }

    /** Record pressed, the takes left to grow to `seconds` and Record pressed again. */
    void recordTakes(const TransportLayout& layout, double seconds)
    {
        const auto podcast = document.getSiblingFile("Podcast");
        const auto takes = [&] { return podcast.findChildFiles(juce::File::findFiles, false, "*.wav"); };
        const auto idle = captureMainWindow();
        clickAt(mainWindow->bounds.getPosition() + layout.recordButton);
        ASSERT_TRUE(LiveInput::waitUntil(
            [&]
            {
                const auto files = takes();
                return files.size() >= 2 &&
                       std::all_of(files.begin(), files.end(),
                                   [&](const juce::File& take)
                                   { return countGrowingFrames(take) > seconds * PrivateSoundServer::sampleRate; });
            },
            SOUND_TIMEOUT_MS))
            << "no takes grew on Mic1 and Mic2";
        shoot("recording");
        clickAt(mainWindow->bounds.getPosition() + layout.recordButton);
        input.moveTo(mainWindow->bounds.getPosition() + layout.playButton); // off the button, drawn as it rests
        ASSERT_TRUE(LiveInput::waitUntil(
            [&] { return areaChange(idle, captureMainWindow(), layout.recordArea) == 0.0; }, SOUND_TIMEOUT_MS))
            << "the Record button still shows a recording";
        shoot("recorded");
    }

    /** A take file's audio, and its clip's length in the saved document. */
    struct Take
    {
        juce::File file;
        juce::AudioBuffer<float> samples;
        double sampleRate = 0.0, clipLength = 0.0;
    };

    Take readTake(juce::XmlElement& saved, const juce::String& track)
    {
        auto* clip = findTrackClip(saved, track);
        EXPECT_NE(clip, nullptr) << track << " has a clip";
        if (clip == nullptr)
            return {};
        const auto name = clip->getStringAttribute("source").fromLastOccurrenceOf("/", false, false);
        Take take;
        take.file = document.getSiblingFile("Podcast").getChildFile(name);
        take.samples = readAudioFile(take.file, &take.sampleRate);
        take.clipLength = clip->getDoubleAttribute("length");
        return take;
    }

    /** A click on a button, and until the window shows its effect in `area`. */
    void clickUntilDrawn(juce::Point<int> button, juce::Rectangle<int> area, const juce::String& step)
    {
        const auto before = captureMainWindow();
        clickAt(mainWindow->bounds.getPosition() + button);
        ASSERT_TRUE(
            LiveInput::waitUntil([&] { return areaChange(before, captureMainWindow(), area) > 0.0; }, START_TIMEOUT_MS))
            << "nothing changed after " << step;
    }

    /** quit(), with the screen shot when the program stays. */
    void quitAndShoot()
    {
        quit();
        if (HasFatalFailure() && app != nullptr)
            shoot("did not quit");
    }

    /** The tracks whose inputs heard nothing recorded silence. */
    void expectOtherTakesSilent(const juce::Array<juce::File>& sounding)
    {
        for (const auto& take :
             document.getSiblingFile("Podcast").findChildFiles(juce::File::findFiles, false, "*.wav"))
            if (!sounding.contains(take))
            {
                const auto audio = readAudioFile(take);
                EXPECT_LT(audio.getMagnitude(0, audio.getNumSamples()), 1.0e-4f) << take.getFileName();
            }
    }

    std::unique_ptr<PrivateSoundServer> server;
    std::unique_ptr<SpawnedProcess> inputListener;
};

/** One take against the input it recorded: that channel's sweep alone, at its level, continuous,
    and its clip as long as the file. Answers where on the sweeps the take starts. */
double expectTakeOfInput(const juce::AudioBuffer<float>& take, double sampleRate, double clipLength, size_t channel)
{
    EXPECT_EQ(take.getNumChannels(), 1) << "a mono take";
    const auto numSamples = take.getNumSamples();
    EXPECT_GT(numSamples, TAKE_SECONDS * sampleRate);
    if (numSamples == 0)
        return 0.0;
    const auto* samples = take.getReadPointer(0);
    const auto guess = estimateSweepTime(samples, numSamples, sampleRate, INPUT_SWEEPS[channel]);
    const auto match = matchSweeps(samples, numSamples, sampleRate, INPUT_SWEEPS, guess, 0.2);
    EXPECT_LT(match.worstResidual, MOST_RESIDUAL)
        << "nothing lost or repeated: worst at " << match.worstWindow / sampleRate << " s";
    EXPECT_NEAR(decibels(match.gains[channel]), 0.0, 0.2) << "at the input's level";
    EXPECT_LT(std::abs(match.gains[1 - channel]), 0.01) << "none of the other input";
    EXPECT_NEAR(clipLength, numSamples / sampleRate, 0.01) << "the clip plays the whole take";
    return match.startTime;
}

TEST_F(BuiltApplicationOnSoundServer, RecordsTwoInputsOfTheSoundServerWholeAndPlaysThemBackAfterARestart)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sound server's clock does not wait: a program slowed down several times by the sanitizer
    // loses input, so only the normal suite runs this road.
    GTEST_SKIP() << "a real-time road, too slow under the sanitizer";
#endif
    const auto sweeps = user.getHome().getChildFile("sweeps.wav");
    ASSERT_TRUE(writeInputSweeps(sweeps));
    ASSERT_NO_FATAL_FAILURE(start());
    const auto streams = waitForStreams();
    const auto rate = juce::String(PrivateSoundServer::sampleRate) + "Hz";
    EXPECT_TRUE(streams.contains(rate + " in") && streams.endsWith(rate + " out"))
        << streams << ": the program opens the device at the server's rate";
    const auto chooser = ChooserLayout::measure(windowSize());
    ASSERT_NO_FATAL_FAILURE(createProject(chooser, "Sound Road"));
    const auto layout = TransportLayout::measure(document, windowSize());
    ASSERT_FALSE(HasFailure()) << "the edit window could not be measured";

    const auto dialog = openAudioInterface(layout);
    ASSERT_FALSE(HasFailure());
    const auto chosen = x.captureWindow(dialog.id);
    shoot("audio interface");
    ASSERT_NO_FATAL_FAILURE(closeDialog(dialog));

    auto player = server->play(sweeps);
    ASSERT_NO_FATAL_FAILURE(waitForInputSound(INPUT_LEAD_SECONDS));
    ASSERT_NO_FATAL_FAILURE(recordTakes(layout, TAKE_SECONDS));
    inputListener->terminate();
    player->terminate();
    input.pressKey("s", {"Control_L"});
    ASSERT_NO_FATAL_FAILURE(answerBox(layout.saved, 0, "saved"));

    // Played from the start into the output, and heard there.
    const auto played = user.getHome().getChildFile("output.raw");
    auto listener = server->record(played);
    ASSERT_NO_FATAL_FAILURE(clickUntilDrawn(layout.skipBackButton, layout.timeArea, "skip back"));
    const auto stopped = captureMainWindow();
    ASSERT_NO_FATAL_FAILURE(clickUntilDrawn(layout.playButton, layout.timeArea, "play"));
    juce::Range<int> sounding;
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return !(sounding = soundingPart(PrivateSoundServer::readRecording(played), 0.02f)).isEmpty(); },
        SOUND_TIMEOUT_MS))
        << "nothing played";
    shoot("playing");
    const auto playedFrames = sounding.getStart() + (TAKE_SECONDS + 2.0) * PrivateSoundServer::sampleRate;
    ASSERT_TRUE(LiveInput::waitUntil([&] { return PrivateSoundServer::countRecordedFrames(played) > playedFrames; },
                                     SOUND_TIMEOUT_MS));
    clickAt(mainWindow->bounds.getPosition() + layout.playButton);
    input.moveTo(mainWindow->bounds.getPosition() + layout.recordButton);
    ASSERT_TRUE(LiveInput::waitUntil([&] { return areaChange(stopped, captureMainWindow(), layout.playArea) == 0.0; },
                                     SOUND_TIMEOUT_MS))
        << "the Play button still shows playback";
    listener->terminate();
    ASSERT_NO_FATAL_FAILURE(quitAndShoot());

    const auto saved = juce::parseXML(document);
    ASSERT_NE(saved, nullptr);
    const auto mic1 = readTake(*saved, "Mic1");
    const auto mic2 = readTake(*saved, "Mic2");
    ASSERT_FALSE(HasFailure());
    const auto start1 = expectTakeOfInput(mic1.samples, mic1.sampleRate, mic1.clipLength, 0);
    const auto start2 = expectTakeOfInput(mic2.samples, mic2.sampleRate, mic2.clipLength, 1);
    EXPECT_NEAR(start1, start2, 1.0 / mic1.sampleRate) << "both inputs recorded from the same moment";
    EXPECT_EQ(mic1.samples.getNumSamples(), mic2.samples.getNumSamples());
    expectOtherTakesSilent({mic1.file, mic2.file});

    const auto output = PrivateSoundServer::readRecording(played);
    sounding = soundingPart(output, 0.02f);
    const auto takeSeconds = mic1.samples.getNumSamples() / mic1.sampleRate;
    EXPECT_NEAR(sounding.getLength() / (double) PrivateSoundServer::sampleRate, takeSeconds, 0.02) << "the takes, once";
    for (int channel = 0; channel < output.getNumChannels(); ++channel)
    {
        const auto match = matchSweeps(output.getReadPointer(channel, sounding.getStart()), sounding.getLength(),
                                       PrivateSoundServer::sampleRate, INPUT_SWEEPS, start1, 0.05);
        EXPECT_LT(match.worstResidual, MOST_RESIDUAL)
            << "channel " << channel << ", worst at " << match.worstWindow / PrivateSoundServer::sampleRate << " s";
        EXPECT_NEAR(match.startTime, start1, 0.001) << "from the takes' start";
        // Mono tracks in the middle, their faders at 0 dB: each take whole on both sides.
        for (auto gain : match.gains)
            EXPECT_NEAR(decibels(gain), 0.0, 0.2) << "channel " << channel;
    }

    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(waitForStreams(), streams) << "the same interface and format as before the restart";
    ASSERT_NO_FATAL_FAILURE(reopenFirstProject(chooser));
    const auto reopened = openAudioInterface(layout);
    ASSERT_FALSE(HasFailure());
    shoot("audio interface after the restart");
    EXPECT_LT(areaChange(chosen, x.captureWindow(reopened.id), chosen.getBounds()), 0.01) << "the same choice shown";
    ASSERT_NO_FATAL_FAILURE(closeDialog(reopened));
    ASSERT_NO_FATAL_FAILURE(quitAndShoot());
}

} // namespace
} // namespace halden::test

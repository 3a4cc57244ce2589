/*
 * Runs the edit window: it opens and closes the project's edit, routes commands, starts recordings
 * and keeps the header, tools, timeline and meters in step with the edit. openEdit builds the
 * helpers that work on the edit and registers the window as a listener; closeEdit undoes both and
 * is also run by the destructor. Commands arrive in perform, which handles the window's own and
 * passes the rest to EditCommandActions. Changes come back through the listener callbacks, which
 * refresh the status and wake the timed read-outs. Inputs, tracks and track meters are matched by
 * index, so their order must agree.
 */
#include "UI/Edit/EditPanel.h"

#include "Core/EngineHelpers.h"
#include "Core/IDs.h"
#include "Core/Utilities.h"
#include "Edit/EditHelper.h"
#include "UI/Common/DialogService.h"
#include "UI/Common/IconStore.h"
#include "UI/Common/OrvantisLookAndFeel.h"
#include "UI/Edit/PodcastFolderCleanup.h"
#include "UI/Effects/EffectDialogWindowFactory.h"
#include "UI/Pads/PadPageServices.h"
#include "UI/Pads/PadSettingDialog.h"
#include "UI/Export/TabbedExportDialogComponent.h"

namespace Orvantis
{

namespace
{
// Looked for in the names of the audio device and of single inputs. A match decides both the
// stereo pairing in isStereoInput and the first input left out by getAssignableInputs.
constexpr const char* DEVICE_WORD = "Marlune";
// Serves two ends that must agree: pairWaveInputs has new takes named by it, and
// trashUnusedRecordings passes it on to pick out the takes that must stay.
const juce::String TAKE_FILE_MASK = "%projectdir%/Podcast/%edit%_%track%_Take_%take%";
constexpr juce::uint32 WINDOW_COLOUR = 0xffebebeb;
constexpr juce::uint32 MENU_BACKGROUND_COLOUR = 0xff0071bc;
constexpr int FILE_LIST_INITIAL_WIDTH = 400;
constexpr int FILE_LIST_INITIAL_HEIGHT = 700;
constexpr const char* TIME_STRETCH_QUESTION =
    "Time Stretch Mode: ON\nYou can adjust the length of the selected region without changing pitch.\n- To "
    "adjust length, drag the end point of the region. \n- You can process multiple tracks at once.\n- If a track "
    "contains multiple regions, they will be combined into one for this processing.";
// The engine's fader position for 0 dB.
constexpr float MASTER_FADER_0DB = engine::VolumeAndPanPlugin::defaultSliderPosition;
// The tree types that keepSourcesForUndo treats as clips. When a clip of a type not listed here is
// removed, its source is not noted as needed for undo.
const juce::StringArray clipTypes{"AUDIOCLIP", "MIDICLIP",     "MARKERCLIP", "STEPCLIP",
                                  "CHORDCLIP", "ARRANGERCLIP", "EDITCLIP"};

/** The title of the side panel: the Menu button's "on" look in the corner where the button was. */
class MenuSidePanelTitle : public juce::Component
{
public:
    MenuSidePanelTitle()
    {
        setDrawableButtonImages(button, "Icons/Edit_Menu_On.png", "Icons/Edit_Menu_OverOn.png",
                                "Icons/Edit_Menu_DownOn.png", {}, {}, {}, {}, {});
        button.setBounds(0, 0, EditPanel::HEADER_HEIGHT, EditPanel::HEADER_HEIGHT);
        addAndMakeVisible(button);
        setSize(200, EditPanel::HEADER_HEIGHT);
        // The title lets clicks through to what lies behind it, while its child button still takes
        // them.
        setInterceptsMouseClicks(false, true);
    }

private:
    juce::DrawableButton button{{}, juce::DrawableButton::ImageFitted};
};

// Takes one square off the left or right end of the row, which shrinks by as much, so successive
// calls set components side by side. With less than a full square left, the component gets what
// remains, down to a width of zero.
void placeInRow(juce::Rectangle<int>& row, juce::Component& component, bool fromLeft)
{
    const auto width = juce::jmin(EditPanel::HEADER_HEIGHT, row.getWidth());
    component.setBounds(fromLeft ? row.removeFromLeft(width) : row.removeFromRight(width));
}
} // namespace

EditPanel::EditPanel(engine::Engine& engineToUse, ProjectManager& projectManager, DialogService& dialogService,
                     IconStore& iconStore, MarluneManager& deviceManager)
    : engine(engineToUse), projects(projectManager), dialogs(dialogService), icons(iconStore), device(deviceManager),
      deviceConfig(deviceManager, projectManager, engineToUse.getBackgroundJobManager(), dialogService),
      selectionManager(engineToUse), exportServices{dialogService, engineToUse.getApplicationSettings(), &deviceManager}
{
    projects.addListener(this);
    device.addListener(this);
    engine.getDeviceManager().deviceManager.addChangeListener(this);

    setApplicationCommandManagerToWatch(&commandManager);
    commandManager.setFirstCommandTarget(this);
    // Registration calls getAllCommands and getCommandInfo at once. No edit is open yet, so the
    // answers come from a default State.
    commandManager.registerAllCommandsForTarget(this);
    addKeyListener(commandManager.getKeyMappings());
    burgerMenu.setModel(this);
    burgerMenu.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(MENU_BACKGROUND_COLOUR));
    // The window keeps the keyboard focus for its key mappings when a row is clicked.
    burgerMenu.getListBox().setWantsKeyboardFocus(false);

    buildHeader();
    editToolbar = std::make_unique<EditToolbar>(commandManager, icons);
    addAndMakeVisible(*editToolbar);
    setupButtons();
    addAndMakeVisible(editArea);
    setupSidePanel();

    // Made after the window joined the managers' lists, so they hear of a project before it does.
    padPanel = std::make_unique<PadPanel>(PadPageServices{projects, device, engine, dialogs});
    addChildComponent(*padPanel);
    fileListPanel = std::make_unique<FileListPanel>(projects, engine, dialogs);
    addAndMakeVisible(*fileListPanel);
    fileListPanel->setCentrePosition(0, 0);
    fileListPanel->setSize(FILE_LIST_INITIAL_WIDTH, FILE_LIST_INITIAL_HEIGHT);

    menuBackground.setVisible(false);
    menuBackground.onClick = [this]
    {
        closeMenu();
        // The whole page goes, its header veil and the PAD button's state with it.
        if (padPanel->isVisible())
            showPadPage(false);
    };
    addChildComponent(menuBackground);
    setWantsKeyboardFocus(true);
}

EditPanel::~EditPanel()
{
    // The managers outlive the window; nothing of theirs may call into it once it goes.
    projects.removeListener(this);
    device.removeListener(this);
    engine.getDeviceManager().deviceManager.removeChangeListener(this);
    // Called while all members are still alive, since it goes through the toolbar, the meters and
    // the edit. The temporary files are deleted only after it, once the window has let go of the
    // edit.
    closeEdit();
    // The thumbnail cache is meant to outlive a restart, so a reopened project draws at once.
    engine.getTemporaryFileManager().deleteTemporaryFiles();
    // The menu list and the command manager hold pointers back to this window; they are unhooked
    // before the members are destroyed.
    burgerMenu.setModel(nullptr);
    setApplicationCommandManagerToWatch(nullptr);
    removeKeyListener(commandManager.getKeyMappings());
}

void EditPanel::buildHeader()
{
    addAndMakeVisible(header);
    // The order of the list is also the drawing order: headerBackground comes after the buttons
    // and so lies over them when shown, while the captions and times that follow it stay in front.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &menuButton, &skipBackButton, &playButton, &skipForwardButton, &recordButton, &timeLabel, &levelMeterLeft,
             &levelMeterRight, &statusButton, &timeStretchButton, &automaticButton, &padButton, &headerBackground,
             &startLabel, &endLabel, &lengthLabel, &startTimeLabel, &endTimeLabel, &lengthTimeLabel})
        header.addAndMakeVisible(child);
    headerBackground.setVisible(false);
    statusButton.setVisible(false);

    timeLabel.setBorderSize({});
    timeLabel.setJustificationType(juce::Justification::centred);
    timeLabel.setColour(juce::Label::textColourId, juce::Colour(0xff4d4d4d));
    timeLabel.setColour(juce::Label::outlineColourId, juce::Colour(0x00ffffff));

    for (auto* meter : {&levelMeterLeft, &levelMeterRight})
    {
        // The starting value of -60 is the bottom of the range, so the meters begin empty. The
        // clip level at 0 leaves the top 6 dB of the range above it.
        meter->setRange(-60.0, 6.0);
        meter->setClipLevel(0.0);
        meter->updateValue(-60.0);
    }

    const std::pair<juce::Label*, const char*> captions[] = {
        {&startLabel, "START"}, {&endLabel, "END"}, {&lengthLabel, "LENGTH"}};
    for (auto& [label, caption] : captions)
    {
        label->setName(juce::translate(caption));
        label->setFont(juce::Font(18.0f));
        label->setText(juce::translate(caption), juce::dontSendNotification);
        label->setJustificationType(juce::Justification::centredRight);
    }
    for (auto* label : {&startTimeLabel, &endTimeLabel, &lengthTimeLabel})
    {
        label->setBorderSize({});
        label->setFont(getMediumFont(18.0f));
        label->setText("00:00:00.00", juce::dontSendNotification);
        label->setColour(juce::Label::backgroundColourId, juce::Colour(0x00ffffff));
        label->setColour(juce::Label::textColourId, juce::Colour(0xffa2a2a2));
        label->setColour(juce::Label::outlineColourId, juce::Colour(0x00ffffff));
    }
}

void EditPanel::setupButtons()
{
    setDrawableButtonImages(menuButton, "Icons/Edit_Menu_Normal.png", "Icons/Edit_Menu_Over.png",
                            "Icons/Edit_Menu_Over.png", {}, "Icons/Edit_Menu_On.png", "Icons/Edit_Menu_OverOn.png",
                            "Icons/Edit_Menu_OverOn.png", {});

    auto image = [this](const juce::String& name)
    {
        auto drawable = std::make_unique<juce::DrawableImage>();
        drawable->setImage(icons.get("Icons/" + name + ".png"));
        return drawable;
    };
    // The last four names fill the button's toggled-on slots in the order normal, over, down and
    // disabled, whatever the parameters are called. For play, Edit_Stop_Normal arrives as off, so
    // the button shows the stop icon once it is toggled on. The plain normal image also serves as
    // the disabled one.
    auto setImages = [&](juce::DrawableButton& button, const juce::String& stem, const juce::String& off,
                         const juce::String& on, const juce::String& overOn, const juce::String& downOn)
    {
        auto normal = image(stem + "_Normal");
        // JUCE's DrawableButton copies the images it is given, so the temporaries may go at the
        // end of the statement.
        button.setImages(normal.get(), image(stem + "_Over").get(), image(stem + "_Down").get(), normal.get(),
                         image(off).get(), image(on).get(), image(overOn).get(), image(downOn).get());
        button.setEdgeIndent(0);
    };
    setImages(skipBackButton, "Edit_SkipBack", "Edit_SkipBack_Normal", "Edit_SkipBack_Normal", "Edit_SkipBack_Normal",
              {});
    setImages(skipForwardButton, "Edit_SkipForward", "Edit_SkipForward_Normal", "Edit_SkipForward_Normal",
              "Edit_SkipForward_Normal", {});
    setImages(playButton, "Edit_Play", "Edit_Stop_Normal", "Edit_Stop_Over", "Edit_Stop_Down", {});
    setImages(recordButton, "Edit_Rec", "Edit_Rec_On", "Edit_Rec_OverOn", "Edit_Rec_DownOn", {});
    setImages(statusButton, "Edit_Status", "Edit_Status_On", "Edit_Status_On", "Edit_Status_On", {});
    setImages(timeStretchButton, "Edit_TimeStretch", "Edit_TimeStretch_On", "Edit_TimeStretch_On",
              "Edit_TimeStretch_On", {});
    setImages(automaticButton, "Edit_Automatic", "Edit_Automatic_On", "Edit_Automatic_On", "Edit_Automatic_On", {});
    setImages(padButton, "Edit_PAD", "Edit_PAD_On", "Edit_PAD_OverOn", "Edit_PAD_DownOn", {});
    menuButton.setEdgeIndent(0);

    // Only these two flip their state on a click. Play, record and time stretch get theirs from
    // the code, which reads it from the transport or the view, so a click that has no effect
    // leaves the button as it was.
    menuButton.setClickingTogglesState(true);
    padButton.setClickingTogglesState(true);

    menuButton.onClick = [this]
    {
        // The click has already flipped the state, so it tells what is wanted now. The items are
        // refreshed before the panel opens, as the enabled flags may have changed since it was
        // last shown.
        const bool show = menuButton.getToggleState();
        if (show)
            menuItemsChanged();
        menuBackground.setVisible(show);
        sidePanel.showOrHide(show);
    };
    skipBackButton.onClick = [this] { skipTo(0.0); };
    skipForwardButton.onClick = [this]
    {
        if (edit != nullptr)
            skipTo(edit->getLength());
    };
    playButton.onClick = [this] { togglePlay(); };
    recordButton.onClick = [this] { toggleRecord(); };
    timeStretchButton.onClick = [this] { toggleTimeStretch(); };
    automaticButton.onClick = [this] { runAutomaticEffect(); };
    padButton.onClick = [this]
    {
        // Goes by the page's visibility and not by the toggle state, which the click has just
        // flipped; showPadPage then sets the button to match.
        showPadPage(!padPanel->isVisible());
        padButton.grabKeyboardFocus();
    };
}

// Panel, header background, button state and command target must change together, so the page is
// shown and hidden through this method and not by setVisible on the panel.
void EditPanel::showPadPage(bool show)
{
    padPanel->setVisible(show);
    headerBackground.setVisible(show);
    padButton.setToggleState(show, juce::dontSendNotification);
    // The header background lies above the buttons added before it, so the PAD button must be
    // raised over it to stay in reach for closing the page. The false leaves the keyboard focus
    // where it is.
    padButton.toFront(false);
    // With the page up its own controls take the keys; the edit's shortcuts rest.
    commandManager.setFirstCommandTarget(show ? nullptr : this);
}

// With no undo manager the mode is written through its cached value; with one it is set as a
// property of the same state, so that the change enters the undo history. The button's direct on
// and off take the first way, the switch after a finished combine the second.
void EditPanel::setTimeStretchMode(bool on, juce::UndoManager* undoManager)
{
    if (editComponent == nullptr)
        return;
    auto& viewState = editComponent->getEditViewState();
    if (undoManager == nullptr)
        viewState.TimeStretchMode = on;
    else
        viewState.state.setProperty(IDs::TimeStretchMode, on, undoManager);
}

void EditPanel::toggleTimeStretch()
{
    if (edit == nullptr || editComponent == nullptr)
        return;

    // updateAllStatus copies the mode to the button, so the button's state stands for the mode
    // here. Switching off needs neither a question nor a combine.
    if (timeStretchButton.getToggleState())
    {
        timeStretchButton.setToggleState(false, juce::dontSendNotification);
        setTimeStretchMode(false, nullptr);
        return;
    }

    // Tracks already in the form that stretching needs go straight to the mode. The user is asked
    // only when a combine, which changes the edit, has to come first.
    if (!EditHelper::needCombineTracksFortimeStretch(*edit))
    {
        setTimeStretchMode(true, nullptr);
        return;
    }

    // The answer and the end of the combine both come through callbacks, and by then the window
    // may be gone or the edit closed. Both callbacks test the safe pointer; the edit is tested in
    // the first one and again in timeStretchCombineFinished.
    juce::Component::SafePointer<EditPanel> safeThis(this);
    dialogs.askOkCancel(juce::MessageBoxIconType::QuestionIcon, {}, juce::translate(TIME_STRETCH_QUESTION),
                        [safeThis](bool ok)
                        {
                            if (!ok || safeThis == nullptr || safeThis->edit == nullptr)
                                return;
                            EditHelper::doCombineAllTracks(*safeThis->edit, safeThis->selectionManager,
                                                           safeThis->dialogs,
                                                           [safeThis](const juce::Result& result)
                                                           {
                                                               if (safeThis != nullptr)
                                                                   safeThis->timeStretchCombineFinished(result);
                                                           });
                        });
}

void EditPanel::timeStretchCombineFinished(const juce::Result& result)
{
    if (edit == nullptr)
        return;
    // Stretching needs one clip from 0 s per track: after a failed or cancelled combine, or one
    // that left a track out, the mode stays off.
    if (result.wasOk() && !EditHelper::needCombineTracksFortimeStretch(*edit))
        setTimeStretchMode(true, &edit->getUndoManager());
    // Reached after a failed combine too: the client is put on whichever playback context is
    // current now.
    attachMasterMeter();
}

void EditPanel::runAutomaticEffect()
{
    auto project = projects.getCurrentProject();
    if (automaticEffect == nullptr || project == nullptr)
        return;
    automaticEffect->run(project->file.getSiblingFile("Podcast"));
}

void EditPanel::setupSidePanel()
{
    // The side panel owns the title and deletes it, as the last argument says, and keeps no
    // dismiss button of its own. The menu list is a member of this window, so setContent is told
    // not to delete it.
    sidePanel.setTitleBarComponent(new MenuSidePanelTitle(), false, true);
    sidePanel.setTitleBarHeight(HEADER_HEIGHT);
    sidePanel.setContent(&burgerMenu, false);
    sidePanel.setColour(juce::SidePanel::backgroundColour, juce::Colour(0x00ffffff));
    sidePanel.onPanelShowHide = [this](bool shown) { sidePanelShownOrHidden(shown); };
    addAndMakeVisible(sidePanel);
    menuItemsChanged();
}

// While the panel is open the real menu button sits on the menu background instead of in the
// header, and it returns when the panel closes. Its parent therefore records which of the two
// states has been handled, and a repeated report finds nothing to do.
void EditPanel::sidePanelShownOrHidden(bool shown)
{
    // The panel reports again whenever any animation ends, so only a move between parents counts.
    if (shown)
    {
        if (menuButton.getParentComponent() != &header)
            return;
        // Kept so that the button goes back to its old place in the drawing order. Added at the
        // end instead, it would lie above the header background that covers the other buttons
        // while the pad page is up.
        menuButtonIndexInHeader = header.getIndexOfChildComponent(&menuButton);
        menuButton.setToggleState(true, juce::dontSendNotification);
        menuBackground.addAndMakeVisible(menuButton);
        return;
    }

    menuBackground.setVisible(false);
    if (menuButton.getParentComponent() == &header)
        return;
    menuButton.setToggleState(false, juce::dontSendNotification);
    header.addAndMakeVisible(menuButton, menuButtonIndexInHeader);
    menuButton.setBounds(0, 0, juce::jmin(HEADER_HEIGHT, getWidth()), HEADER_HEIGHT);
}

void EditPanel::closeMenu()
{
    menuBackground.setVisible(false);
    if (sidePanel.isPanelShowing())
        sidePanel.showOrHide(false);
}

void EditPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(WINDOW_COLOUR));
}

juce::Font EditPanel::getMediumFont(float height)
{
    // On the face itself: a face loaded from the asset folder is not found by its name.
    if (auto* lookAndFeel = dynamic_cast<OrvantisLookAndFeel*>(&getLookAndFeel()))
        return lookAndFeel->getFontForText(lookAndFeel->mediumTypeface, height, {});
    // With another look-and-feel in use, JUCE's default face stands in.
    return juce::Font(height);
}

void EditPanel::layOutHeader(int width, int height)
{
    header.setBounds(0, 0, width, juce::jmin(height, HEADER_HEIGHT));
    headerBackground.setBounds(header.getLocalBounds());

    // The two rows are separate rectangles of full width cut from opposite ends. The right one is
    // filled from the outside in, so PAD is rightmost and status the furthest in.
    juce::Rectangle<int> leftRow(0, 0, width, HEADER_HEIGHT);
    for (auto* button : {&menuButton, &skipBackButton, &playButton, &skipForwardButton, &recordButton})
        placeInRow(leftRow, *button, true);
    juce::Rectangle<int> rightRow(0, 0, width, HEADER_HEIGHT);
    for (auto* button : {&padButton, &automaticButton, &timeStretchButton, &statusButton})
        placeInRow(rightRow, *button, false);

    // The time ends at 8 + 34 = 42 and the meters take 44 to 49 and 51 to 56, which leaves 2
    // pixels between neighbours.
    timeLabel.setBounds(499, 8, 268, 34);
    timeLabel.setFont(getMediumFont(34.0f));
    levelMeterLeft.setBounds(499, 44, 268, 5);
    levelMeterRight.setBounds(499, 51, 268, 5);

    // Each row is 16 high, so 11, 27 and 43 stack them without a gap. The captions end at 820 + 80
    // = 900 and the values begin 4 pixels further on.
    const int rowY[] = {11, 27, 43};
    juce::Label* captions[] = {&startLabel, &endLabel, &lengthLabel};
    juce::Label* values[] = {&startTimeLabel, &endTimeLabel, &lengthTimeLabel};
    for (int i = 0; i < 3; ++i)
    {
        captions[i]->setBounds(820, rowY[i], 80, 16);
        values[i]->setBounds(904, rowY[i], 69, 16);
    }
}

void EditPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    layOutHeader(w, h);

    editToolbar->setBounds(0, HEADER_HEIGHT, w, TOOLBAR_HEIGHT);
    // setBounds calls resized only when the size changes. This call lays out the tools again when
    // it has stayed the same, as it may when openEdit has just given the toolbar a new edit.
    editToolbar->resized();

    if (editComponent != nullptr)
    {
        // Limited to the window's height, so that in a window lower than header and toolbar
        // together the timeline gets a height of 0 and not a negative one.
        const auto timelineTop = juce::jmin(h, HEADER_HEIGHT + TOOLBAR_HEIGHT);
        editArea.setBounds(0, timelineTop, w, h - timelineTop);
        editComponent->setBounds(editArea.getLocalBounds());
    }
    menuBackground.setBounds(getLocalBounds());
    const auto padTop = juce::jmin(h, HEADER_HEIGHT);
    padPanel->setBounds(0, padTop, w, h - padTop);
    sidePanel.setTitleBarHeight(HEADER_HEIGHT);
}

// Commands ------------------------------------------------------------------------------------

void EditPanel::getAllCommands(juce::Array<juce::CommandID>& ids)
{
    ids.addArray(EditCommandTable::getAllCommandIDs());
}

// Without an open edit the default State has editOpen false, which disables every command whose
// rule is not never.
void EditPanel::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    EditCommandTable::fillInfo(id, actions != nullptr ? actions->getState() : EditCommandTable::State{}, info);
}

// Returns true for every command, also one that found nothing to do, so that JUCE does not go on
// to offer it to another target.
bool EditPanel::perform(const InvocationInfo& invocation)
{
    closeMenu();

    switch (invocation.commandID)
    {
        case EditCommandIDs::project:
            showPadPage(false);
            if (onCloseProject)
                onCloseProject();
            return true;
        case EditCommandIDs::save:
            saveProject();
            return true;
        case EditCommandIDs::exportAudio:
            showExportDialog();
            return true;
        case EditCommandIDs::openHelp:
            dialogs.openWebAddress(juce::URL(juce::translate("URL_HELP")));
            return true;
        case EditCommandIDs::about:
            showAbout();
            return true;
        case EditCommandIDs::audioInterface:
            EngineHelpers::showAudioDeviceSettings(engine);
            return true;
        case EditCommandIDs::saveDeviceConfig:
            deviceConfig.saveConfig();
            return true;
        case EditCommandIDs::loadDeviceConfig:
            deviceConfig.loadConfig();
            return true;
        case EditCommandIDs::soundPadSettings:
            PadSettingDialog::show(engine.getApplicationSettings());
            return true;
        case EditCommandIDs::regionMute:
        case EditCommandIDs::regionPlay:
            runRegionCommand(invocation.commandID);
            return true;
        case EditCommandIDs::multiSelect:
            toggleMultiSelect();
            return true;
        case EditCommandIDs::zoomDown:
        case EditCommandIDs::zoomUp:
            stepZoom(invocation.commandID == EditCommandIDs::zoomUp ? 1 : -1);
            return true;
        default:
            break;
    }

    // Undo, redo, the clipboard commands, split, combine, delete and play/stop end up here. The
    // combine callback goes through attachMasterMeterIfOpen because the edit may have been closed
    // by the time it runs.
    if (actions != nullptr)
        actions->perform(invocation.commandID, [this] { attachMasterMeterIfOpen(); });
    return true;
}

void EditPanel::toggleMultiSelect()
{
    if (edit == nullptr || editComponent == nullptr)
        return;
    auto& mode = editComponent->getEditViewState().MultiSelecthMode;
    mode = !mode.get();
}

void EditPanel::stepZoom(int steps)
{
    if (edit == nullptr || editComponent == nullptr)
        return;
    // The slider keeps the value within its range, so a step past either end changes nothing.
    auto& slider = editComponent->getZoomSlider();
    // One step is one slider interval: with an interval of 5, zooming up from 20 gives 25 and
    // zooming down gives 15. The notification is asynchronous, so listeners hear of the new value
    // after this method has returned.
    slider.setValue(slider.getValue() + steps * slider.getInterval(), juce::sendNotificationAsync);
}

void EditPanel::runRegionCommand(int commandID)
{
    // Both helpers are made in openEdit and dropped in closeEdit, so a null one means that no edit
    // is open.
    if (actions == nullptr || regionMute == nullptr)
        return;

    // Keys may arrive after the range or the selection changed; the rule is checked again.
    if (auto* entry = EditCommandTable::find(commandID); EditCommandTable::isDisabled(entry->rule, actions->getState()))
        return;

    // One routine does both: the flag is true for regionPlay and false for regionMute.
    regionMute->peformMuteOrPlayRegion(commandID == EditCommandIDs::regionPlay);
}

void EditPanel::showExportDialog()
{
    if (edit == nullptr || exportHandler == nullptr)
        return;
    exportServices.mainWindow = getTopLevelComponent();
    TabbedExportDialogComponent::showModal(*edit, exportServices,
                                           [this](const ExportOption& option, const juce::URL& target)
                                           {
                                               // Looked up when the dialog reports the choice and
                                               // not when it opens, since closeEdit may have
                                               // dropped the handler in between.
                                               if (exportHandler != nullptr)
                                                   (*exportHandler)(option, target);
                                           });
}

void EditPanel::saveProject()
{
    auto project = projects.getCurrentProject();
    if (project == nullptr)
        return;

    if (project->save())
        dialogs.showMessage(juce::MessageBoxIconType::InfoIcon, {}, juce::translate("Saved."), this);
    else
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, juce::translate("Failed to save."), this);
}

void EditPanel::showAbout()
{
    const auto text = juce::translate(HALDEN_APPLICATION_NAME) + "\n" + juce::translate("Version ") +
                      HALDEN_APPLICATION_VERSION + "   Build 0112\n" + juce::translate("COPY_RIGHT");
    dialogs.showMessage(juce::MessageBoxIconType::InfoIcon, juce::translate("About VELMOR Halden"), text, this);
}

juce::StringArray EditPanel::getMenuBarNames()
{
    return EditCommandTable::getMenuNames();
}

juce::PopupMenu EditPanel::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    // Items added by command id take their text and enabled state from the command manager, so
    // they follow the same rules as the tools. An index without commands gives an empty menu.
    for (auto id : EditCommandTable::getMenuCommands(topLevelMenuIndex))
        menu.addCommandItem(&commandManager, id);
    return menu;
}

// Transport -----------------------------------------------------------------------------------

void EditPanel::skipTo(double seconds)
{
    if (edit == nullptr)
        return;
    edit->getTransport().setCurrentPosition(seconds);
    // Stopped, the playhead does not follow by itself; the view comes to it once.
    if (editComponent != nullptr)
        editComponent->getEditViewState().scrollToPlayhead = true;
}

void EditPanel::togglePlay()
{
    if (edit != nullptr)
        EngineHelpers::togglePlayback(edit->getTransport());
}

void EditPanel::toggleRecord()
{
    if (edit == nullptr)
        return;
    if (edit->getTransport().isRecording())
        edit->getTransport().stop(false, false);
    else
        startRecording();
}

// Relies on an open edit, which both callers check. A start during a recording is ignored, and
// playback is stopped first so that the position read below no longer moves.
void EditPanel::startRecording()
{
    auto& transport = edit->getTransport();
    if (transport.isRecording())
        return;
    if (transport.isPlaying())
        transport.stop(false, false);

    // openEdit turns punch in and out on, so the loop points bound the recording. With the
    // playhead at 12 s the range runs from 12 s to LOOP_END_SECONDS.
    transport.loopPoint1 = transport.getCurrentPosition();
    // A point still at its default has no property in the edit's state, even where the default
    // equals the constant, so it is written in that case too.
    if (transport.loopPoint2.isUsingDefault() || transport.loopPoint2.get() != LOOP_END_SECONDS)
        transport.loopPoint2 = LOOP_END_SECONDS;
    transport.record(false, false);
}

// The device ------------------------------------------------------------------------------------

void EditPanel::onRecordtStatusChanged(MarluneManager*, bool recording)
{
    if (edit == nullptr)
        return;

    // The transport follows the device's own record state. A report that already matches changes
    // nothing: startRecording returns when a recording runs, and stop is called only while one
    // does.
    if (recording)
        startRecording();
    else if (edit->getTransport().isRecording())
        edit->getTransport().stop(false, false);
}

// First half of a pair with onPostAudioRestart: the track statuses of the inputs are read before
// the audio stops and put back once it has started again.
void EditPanel::onPreAudioStop(MarluneManager*)
{
    savedTrackStatuses = EditHelper::getAudioInputDeviceTrackStatuses(edit.get());
}

void EditPanel::onPostAudioRestart(MarluneManager*)
{
    if (edit == nullptr)
        return;

    // Putting the inputs back is no edit of the user's: nothing of it may be undone.
    const engine::Edit::ScopedUndoSuspension noUndo(*edit);
    resetLevelMeasure();
    attachMasterMeter();
    EditHelper::setAudioInputDeviceTrackStatuses(edit.get(), savedTrackStatuses);
}

// The rescan comes first because the assignment works on the engine's list of wave inputs. The
// name compared against is the one createTracksAndAssignInputs noted at its last run.
void EditPanel::audioDeviceChanged()
{
    engine.getDeviceManager().rescanWaveDeviceList();

    // Closing and reopening the same interface, as a card hand-over does, keeps the assignment.
    if (engine.getDeviceManager().deviceManager.getAudioDeviceSetup().inputDeviceName != inputDeviceName)
        createTracksAndAssignInputs();
}

// Opening and closing -------------------------------------------------------------------------

void EditPanel::openEdit()
{
    auto project = projects.getCurrentProject();
    if (project == nullptr || project->edit == nullptr)
        return;

    commandManager.setFirstCommandTarget(this);
    // The selection and the old timeline belong to the former edit, so both are cleared before the
    // edit is replaced.
    selectionManager.deselectAll();
    editComponent.reset();
    edit = project->edit;
    // The helpers are given the edit by reference, so they are made after it is set, and closeEdit
    // drops them before letting it go.
    actions = std::make_unique<EditCommandActions>(*edit, selectionManager, dialogs);
    automaticEffect = std::make_unique<AutomaticEffectCommand>(*edit, selectionManager, dialogs,
                                                               [this] { attachMasterMeterIfOpen(); });
    regionMute = std::make_unique<RegionMuteCommand>(*edit, selectionManager, dialogs,
                                                     static_cast<juce::ChangeListener&>(*this));
    exportHandler = std::make_unique<ExportHandler>(*edit, dialogs, &device, [this] { attachMasterMeterIfOpen(); });

    takeLossWarning = std::make_unique<TakeLossWarning>(*edit, dialogs);

    auto& transport = edit->getTransport();
    transport.addChangeListener(this);
    transport.positionMoved.addChangeListener(this);
    transport.stop(false, false);

    edit->playInStopEnabled = true;
    edit->recordingPunchInOut = true;
    // The loop points serve to bound a recording, as in startRecording; with looping off, playback
    // does not turn round at them.
    transport.looping = false;
    transport.loopPoint1 = 0.0;
    transport.loopPoint2 = LOOP_END_SECONDS;
    // Needs the edit set above. It may add a track, which is one reason why the undo history is
    // cleared further down and not before.
    createTracksAndAssignInputs();

    editComponent = std::make_unique<EditComponent>(*edit, selectionManager, dialogs, EffectDialogWindowFactory{});
    editArea.addAndMakeVisible(*editComponent);
    // The toolbar gets a pointer to the component's view state, so this must be undone before the
    // component goes; closeEdit does so.
    editToolbar->setEditContext(&editComponent->getEditViewState(), edit.get(), &selectionManager);
    resized();

    // These lists are joined only after the tracks, inputs and timeline are set up, so that the
    // changes made on the way do not each run a full status update.
    selectionManager.addChangeListener(this);
    engine::Clipboard::getInstance()->addChangeListener(this);
    edit->state.addListener(this);
    // An undo or redo changes the edit before its history moves on: the tools are set again
    // once the history has told of its new state.
    edit->getUndoManager().addChangeListener(this);
    if (auto* master = edit->getMasterVolumePlugin(); master != nullptr && master->getSliderPos() != MASTER_FADER_0DB)
        master->setSliderPos(MASTER_FADER_0DB);
    // Comes after the changes that set the edit up, the fader among them, so that the user's first
    // undo cannot take one of them back.
    edit->getUndoManager().clearUndoHistory();

    updateAllStatus();
    // At once: the status timer's first tick is a while off, and an empty read-out would look broken.
    wakeStatusReadOuts();
    grabKeyboardFocus();

    trashUnusedRecordings(*project);

    if (onEditOpened)
        onEditOpened(project->file);
}

void EditPanel::trashUnusedRecordings(const Project& project)
{
    // A recording counts as used when some audio clip has it as its current source. Several clips
    // may share one file, so each path is noted once.
    juce::StringArray usedPaths;
    for (auto* clip : EditHelper::getAllAudioClips(*edit, {}))
        usedPaths.addIfNotAlreadyThere(clip->getCurrentSourceFile().getFullPathName());

    // To the trash rather than gone: a take that only looks unused can still be restored. The
    // takes of a session that never saved stay, so that the user can place them.
    PodcastFolderCleanup::moveUnusedFilesToTrash(
        project.file.getSiblingFile("Podcast"), usedPaths, FreedesktopTrash(),
        PodcastFolderCleanup::keepUnsavedTakes(project.file, TAKE_FILE_MASK, edit->getName()));
}

// Index 0 and those from 5 up are pairs and 1 to 4 are single channels, but only if the interface
// or the input itself bears the device word. With any other hardware each input is treated as
// mono.
bool EditPanel::isStereoInput(bool deviceInterface, const engine::WaveInputDevice& input, int index)
{
    const bool pairedByIndex = index == 0 || index >= 5;
    return pairedByIndex && (deviceInterface || input.getName().contains(DEVICE_WORD));
}

void EditPanel::pairWaveInputs(bool deviceInterface)
{
    auto& devices = engine.getDeviceManager();
    // Re-pairing replaces the input and renumbers the ones after it, so each index is read afresh.
    for (int j = 0; j < devices.getNumWaveInDevices(); ++j)
    {
        auto* input = devices.getWaveInDevice(j);
        const bool stereo = isStereoInput(deviceInterface, *input, j);
        if (input->isStereoPair() != stereo)
            input->setStereoPair(stereo);
    }

    const auto mergeModes = engine::WaveInputDevice::getMergeModes();
    for (int j = 0; j < devices.getNumWaveInDevices(); ++j)
    {
        auto* input = devices.getWaveInDevice(j);
        input->setEndToEnd(true);
        input->setEnabled(true);
        // Takes the second mode on the engine's list, or an empty string when the list has fewer
        // than two.
        input->setMergeMode(mergeModes.size() > 1 ? mergeModes[1] : juce::String());
        input->setFilenameMask(TAKE_FILE_MASK);
    }
}

// Runs when an edit opens and when the input device's name has changed. The name is noted and the
// inputs are paired even with no edit open. With one, all tracks are disarmed first and then the
// assignable inputs go to the tracks in order, so that no arming is left over from the former
// device.
void EditPanel::createTracksAndAssignInputs()
{
    inputDeviceName = engine.getDeviceManager().deviceManager.getAudioDeviceSetup().inputDeviceName;
    const bool deviceInterface = inputDeviceName.contains(DEVICE_WORD);
    pairWaveInputs(deviceInterface);
    if (edit == nullptr)
        return;

    attachMasterMeter();
    // attachMasterMeter has just asked the transport to allocate a context. If there is still
    // none, there are no input instances to assign.
    auto* context = edit->getTransport().getCurrentPlaybackContext();
    if (context == nullptr)
        return;

    const auto tracks = engine::getAudioTracks(*edit);
    for (auto* track : tracks)
    {
        EngineHelpers::armTrack(*track, false, 0);
        // Disarming a track without an input writes nothing; its arm button is told all the same.
        track->state.sendPropertyChangeMessage(engine::IDs::armed);
    }

    // The limit comes from the track count before the loop: with 3 tracks and 5 inputs three
    // inputs are assigned, and with no track yet one is made for the first input and the rest are
    // left out.
    int assigned = 0;
    for (auto* instance : getAssignableInputs(deviceInterface))
    {
        if (assigned >= juce::jmax(1, tracks.size()))
            break;

        edit->ensureNumberOfAudioTracks(assigned + 1);
        // Fetched again on each pass, because the line before may have created the track that is
        // asked for.
        auto* track = engine::getAudioTracks(*edit)[assigned];
        instance->setTargetTrack(*track, 0, true);
        instance->setRecordingEnabled(*track, true);
        attachTrackMeter(*instance, assigned);
        ++assigned;
    }

    // The list is read anew so that a track made in the loop is included. Playback is restarted
    // once, after all inputs and monitoring flags are set.
    for (auto* track : engine::getAudioTracks(*edit))
        EngineHelpers::enableInputMonitoring(*track, false, 0);
    edit->restartPlayback();
}

juce::Array<engine::InputDeviceInstance*> EditPanel::getAssignableInputs(bool deviceInterface) const
{
    juce::Array<engine::InputDeviceInstance*> inputs;
    auto* context = edit->getTransport().getCurrentPlaybackContext();
    if (context == nullptr)
        return inputs;

    // The device's first input is its stereo mix, which feeds no track.
    bool first = true;
    for (auto* instance : context->getAllInputs())
    {
        if (instance->owner.getDeviceType() != engine::InputDevice::waveDevice)
            continue;
        // Only the first wave input can be left out, and only for the device: of the wave inputs
        // A, B and C it yields B and C there and all three elsewhere. Inputs of other types are
        // passed over earlier and so do not use up first.
        const bool skip = first && (deviceInterface || instance->owner.getName().contains(DEVICE_WORD));
        first = false;
        if (!skip)
            inputs.add(instance);
    }
    return inputs;
}

void EditPanel::attachTrackMeter(engine::InputDeviceInstance& instance, int trackIndex)
{
    // There is a fixed set of level clients. A track past its end still gets its input but no
    // meter.
    if (trackIndex >= NUMBER_OF_TRACK_METERS)
        return;
    auto& measurer = instance.owner.levelMeasurer;
    // Removed before it is added, so that the client is registered once however often the tracks
    // are assigned again.
    measurer.removeClient(trackLevelClients[(size_t) trackIndex]);
    measurer.addClient(trackLevelClients[(size_t) trackIndex]);
}

// getAssignableInputs gives the inputs in the order that createTracksAndAssignInputs used, so
// client j again measures the input of track j. Relies on an open edit.
void EditPanel::resetLevelMeasure()
{
    const auto inputs = getAssignableInputs(inputDeviceName.contains(DEVICE_WORD));
    const auto numTracks = engine::getAudioTracks(*edit).size();
    for (int j = 0; j < juce::jmin(inputs.size(), numTracks); ++j)
        attachTrackMeter(*inputs[j], j);
}

// For callbacks that may run after the edit has closed; attachMasterMeter itself uses the edit
// without a check.
void EditPanel::attachMasterMeterIfOpen()
{
    if (edit != nullptr)
        attachMasterMeter();
}

void EditPanel::attachMasterMeter()
{
    auto& transport = edit->getTransport();
    // The master levels belong to the playback context, so one has to be allocated before the
    // client can join. The client is taken off first to keep it from being registered twice.
    transport.ensureContextAllocated(false);
    if (auto* context = transport.getCurrentPlaybackContext())
    {
        context->masterLevels.removeClient(masterLevelClient);
        context->masterLevels.addClient(masterLevelClient);
    }
}

void EditPanel::detachMeters()
{
    // The measurers outlive the window; none may keep a client of it.
    if (edit != nullptr)
        if (auto* context = edit->getTransport().getCurrentPlaybackContext())
            context->masterLevels.removeClient(masterLevelClient);

    auto& devices = engine.getDeviceManager();
    // Nothing records which input a client was attached to, and the devices may have been paired
    // anew since, so each client is taken off each input.
    for (int j = 0; j < devices.getNumWaveInDevices(); ++j)
        for (auto& client : trackLevelClients)
            devices.getWaveInDevice(j)->levelMeasurer.removeClient(client);
}

void EditPanel::updateLevelMeters()
{
    MeterLevelSum left, right;
    const auto tracks = engine::getAudioTracks(*edit);
    for (int j = 0; j < juce::jmin(tracks.size(), NUMBER_OF_TRACK_METERS); ++j)
    {
        auto& client = trackLevelClients[(size_t) j];
        // Reading a level also clears it, so a mono track's value is read once and used for both
        // sides; a second read of channel 0 would no longer find it.
        const auto first = client.getAndClearAudioLevel(0).dB;
        const auto second = tracks[j]->state.getProperty("stereo", false) ? client.getAndClearAudioLevel(1).dB : first;
        left.add(first);
        right.add(second);
    }
    // The master output joins the track inputs in the same two sums, so the pair of meters in the
    // header covers both what comes in and what is played.
    left.add(masterLevelClient.getAndClearAudioLevel(0).dB);
    right.add(masterLevelClient.getAndClearAudioLevel(1).dB);
    levelMeterLeft.updateValue(left.getDb());
    levelMeterRight.updateValue(right.getDb());
}

// May run with no edit open: the part that works on the transport is then skipped and the resets
// find nothing to release. The destructor relies on this when the project was closed earlier.
void EditPanel::closeEdit()
{
    commandManager.setFirstCommandTarget(nullptr);
    selectionManager.removeChangeListener(this);
    // Must come before the edit is released, since the master client is reached through the edit's
    // playback context.
    detachMeters();
    if (edit != nullptr)
    {
        auto& transport = edit->getTransport();
        transport.removeChangeListener(this);
        transport.positionMoved.removeChangeListener(this);
        if (transport.isPlaying())
            transport.stop(false, false);
        edit->state.removeListener(this);
        edit->getUndoManager().removeChangeListener(this);
        engine::Clipboard::getInstance()->removeChangeListener(this);
    }
    // The timeline's view goes with it; the tools must not keep pointing at it.
    editToolbar->setEditContext(nullptr, nullptr, nullptr);
    // Everything that was given a reference to the edit goes before the window's own hold on the
    // edit does.
    actions.reset();
    automaticEffect.reset();
    regionMute.reset();
    takeLossWarning.reset();
    exportHandler.reset();
    editComponent.reset();
    edit.reset();
    statusTimer.stop();
}

void EditPanel::updateAllStatus()
{
    if (edit == nullptr)
        return;

    auto& transport = edit->getTransport();
    // The buttons only mirror the state here. They are set without a notification, so that showing
    // a state cannot set off an action that changes it.
    playButton.setToggleState(transport.isPlaying(), juce::dontSendNotification);
    recordButton.setToggleState(transport.isRecording(), juce::dontSendNotification);

    updateTools();
    if (editComponent != nullptr)
        timeStretchButton.setToggleState(editComponent->getEditViewState().TimeStretchMode.get(),
                                         juce::dontSendNotification);

    const auto range = EditHelper::getSelectedRange(*edit);
    startTimeLabel.setText(formatTime(range.start, true), juce::dontSendNotification);
    endTimeLabel.setText(formatTime(range.end, true), juce::dontSendNotification);
    lengthTimeLabel.setText(formatTime(range.end - range.start, true), juce::dontSendNotification);
}

void EditPanel::updateTools()
{
    auto* viewState = editToolbar->getEditViewState();
    // Past this check actions is not null: openEdit makes it before it gives the toolbar a
    // context, and closeEdit clears the context before it drops actions.
    if (editToolbar->getEdit() == nullptr || viewState == nullptr)
        return;

    const auto state = actions->getState();
    // One reading of the state serves all tools, under the same rules as the menu. Commands
    // without a tool give null and are passed over. Multi select shows a mode that is on or off,
    // so its toggle state is set below instead.
    for (auto& entry : EditCommandTable::getEntries())
        if (auto* tool = editToolbar->getTool(entry.id); tool != nullptr && entry.id != EditCommandIDs::multiSelect)
            tool->setEnabled(!EditCommandTable::isDisabled(entry.rule, state));
    editToolbar->getTool(EditCommandIDs::multiSelect)
        ->setToggleState(viewState->MultiSelecthMode.get(), juce::dontSendNotification);
}

void EditPanel::showPlayPosition()
{
    timeLabel.setText(formatTime(edit->getTransport().getCurrentPosition(), true), juce::dontSendNotification);
}

// The result tells whether something still moves. After a stop it stays true until both meters
// have come to rest, so the levels are drawn all the way down and not frozen part way.
bool EditPanel::updateStatusReadOuts()
{
    if (edit == nullptr)
        return false;
    showPlayPosition();
    statusButton.setVisible(device.getConnectedProductIndex() != -1);
    updateLevelMeters();
    return edit->getTransport().isPlaying() || !levelMeterLeft.isAtRest() || !levelMeterRight.isAtRest();
}

void EditPanel::wakeStatusReadOuts()
{
    if (edit != nullptr)
        statusTimer.wake();
}

// A change of audio device leads to the inputs, and a moved position only wakes the read-outs,
// which spares a full check of all command rules at each move. The remaining sources, such as the
// transport, the selection, the clipboard and the undo history, can change what the commands allow
// and so refresh everything.
void EditPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &engine.getDeviceManager().deviceManager)
        audioDeviceChanged();
    else if (edit != nullptr && source == &edit->getTransport().positionMoved)
        wakeStatusReadOuts();
    else
    {
        updateAllStatus();
        wakeStatusReadOuts();
    }
}

void EditPanel::editStateChanged()
{
    updateAllStatus();
    // The ruler and the lanes draw from the edit and its view, also where no layout changes.
    if (editComponent != nullptr)
        editComponent->repaint();
}

void EditPanel::valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree& child, int)
{
    // A removed clip's recording stays needed, also inside a removed track: undo may bring it back.
    if (auto project = projects.getCurrentProject())
        keepSourcesForUndo(*project, child);
    editStateChanged();
}

// Walks the whole removed tree. A removed track is not a clip type itself, so nothing is noted for
// it, but the calls for its children reach each clip inside and note that clip's source.
void EditPanel::keepSourcesForUndo(Project& project, const juce::ValueTree& removed)
{
    if (clipTypes.contains(removed.getType().toString()))
        project.addUsedInUndoFile(removed.getProperty("source").toString(), true);
    for (const auto& child : removed)
        keepSourcesForUndo(project, child);
}

} // namespace Orvantis

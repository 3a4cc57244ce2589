#pragma once

#include "Core/ProjectManager.h"
#include "Edit/EditHelper.h"
#include "MIDI/MarluneManager.h"
#include "UI/Common/BurgerMenu.h"
#include "UI/Common/LevelBarGraph.h"
#include "UI/Common/RestingTimer.h"
#include "UI/Edit/AutomaticEffectCommand.h"
#include "UI/Edit/EditCommandActions.h"
#include "UI/Edit/DeviceConfigCommands.h"
#include "UI/Edit/EditToolbar.h"
#include "UI/Edit/FileListPanel.h"
#include "UI/Edit/MeterLevelSum.h"
#include "UI/Export/ExportDialogServices.h"
#include "UI/Export/ExportHandler.h"
#include "UI/Edit/ModalBackground.h"
#include "UI/Edit/MySidePanel.h"
#include "UI/Edit/RegionMuteCommand.h"
#include "UI/Edit/TakeLossWarning.h"
#include "UI/Pads/PadPanel.h"
#include "UI/Timeline/EditComponent.h"

#include <Engine/engine.h>
#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class DialogService;
class IconStore;

/** The edit window of the open project: the header bar with the transport, the position, the
    selected range and the status buttons, the edit toolbar, the timeline of the open edit, the
    side-panel menu, the sound pad page over toolbar and timeline, and the fold-out file list. It is
    the screen's command target and menu model and owns its key mappings. Its owners decide what
    closing the project and an opened edit mean; its services come from them.

    It follows the device: the device's own record key starts and stops recording, and around a
    card hand-over, which closes and reopens the audio device, the inputs keep their tracks and
    meters. A change of audio interface assigns the inputs afresh. Message thread only; the
    device's card reports, which come on its MIDI thread, are not heard.
*/
class EditPanel : public juce::Component,
                  private juce::MenuBarModel,
                  private juce::ApplicationCommandTarget,
                  private juce::ChangeListener,
                  private juce::ValueTree::Listener,
                  private ProjectManager::Listener,
                  private MarluneManager::Listener
{
public:
    EditPanel(engine::Engine&, ProjectManager&, DialogService&, IconStore&, MarluneManager&);
    ~EditPanel() override;

    std::function<void()> onCloseProject;
    std::function<void(const juce::File&)> onEditOpened;

    juce::ApplicationCommandManager& getCommandManager() { return commandManager; }
    EditToolbar& getToolbar() { return *editToolbar; }
    BurgerMenu& getBurgerMenu() { return burgerMenu; }
    juce::SidePanel& getSidePanel() { return sidePanel; }
    juce::Button& getMenuBackground() { return menuBackground; }
    juce::Button& getMenuButton() { return menuButton; }
    juce::Button& getPlayButton() { return playButton; }
    juce::Button& getRecordButton() { return recordButton; }
    juce::Button& getSkipBackButton() { return skipBackButton; }
    juce::Button& getSkipForwardButton() { return skipForwardButton; }
    juce::Button& getPadButton() { return padButton; }
    juce::Button& getAutomaticButton() { return automaticButton; }
    juce::Button& getTimeStretchButton() { return timeStretchButton; }
    juce::Button& getStatusButton() { return statusButton; }
    juce::Button& getHeaderBackground() { return headerBackground; }
    PadPanel& getPadPanel() { return *padPanel; }
    FileListPanel& getFileListPanel() { return *fileListPanel; }
    /** The timeline of the open edit; null while none is open. */
    EditComponent* getEditComponent() const { return editComponent.get(); }
    juce::Component& getEditArea() { return editArea; }
    juce::Label& getTimeLabel() { return timeLabel; }
    juce::Label& getStartTimeLabel() { return startTimeLabel; }
    juce::Label& getEndTimeLabel() { return endTimeLabel; }
    juce::Label& getLengthTimeLabel() { return lengthTimeLabel; }
    LevelBarGraph& getLevelMeterLeft() { return levelMeterLeft; }
    LevelBarGraph& getLevelMeterRight() { return levelMeterRight; }
    /** Whether the position, the status button and the meters are polled only now and then, as
        while the transport stands, the meters are empty and nothing moves. */
    bool areStatusReadOutsResting() const { return statusTimer.isResting(); }
    engine::Edit* getEdit() const { return edit.get(); }
    engine::SelectionManager& getSelectionManager() { return selectionManager; }
    DeviceConfigCommands& getDeviceConfigCommands() { return deviceConfig; }
    /** The region mute and play of the open edit; null while none is open. */
    RegionMuteCommand* getRegionMuteCommand() const { return regionMute.get(); }

    static constexpr int STATUS_BUSY_MS = 33;
    static constexpr int STATUS_RESTING_MS = 250;
    static constexpr int HEADER_HEIGHT = 70;
    static constexpr int TOOLBAR_HEIGHT = 51;
    static constexpr double LOOP_END_SECONDS = 172800.0;

    void paint(juce::Graphics&) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    bool keyStateChanged(bool) override { return false; }

private:
    void buildHeader();
    void setupButtons();
    void setupSidePanel();
    void sidePanelShownOrHidden(bool shown);
    void closeMenu();
    void layOutHeader(int width, int height);
    /** The look-and-feel's medium face, which the position and range read-outs are drawn in. */
    juce::Font getMediumFont(float height);
    void showPadPage(bool show);
    void toggleTimeStretch();
    void timeStretchCombineFinished(const juce::Result&);
    void setTimeStretchMode(bool on, juce::UndoManager*);
    void runAutomaticEffect();

    void openEdit();
    void showPlayPosition();
    void closeEdit();
    void updateAllStatus();
    void createTracksAndAssignInputs();
    void attachMasterMeter();
    /** For the jobs that may rebuild the playback: they finish after the edit may have closed. */
    void attachMasterMeterIfOpen();
    void detachMeters();
    void updateLevelMeters();
    void pairWaveInputs(bool deviceInterface);
    static bool isStereoInput(bool deviceInterface, const engine::WaveInputDevice&, int index);
    void trashUnusedRecordings(const Project&);
    static void keepSourcesForUndo(Project&, const juce::ValueTree& removed);
    void saveProject();
    void showExportDialog();
    void showAbout();
    void togglePlay();
    void toggleRecord();
    void startRecording();
    juce::Array<engine::InputDeviceInstance*> getAssignableInputs(bool deviceInterface) const;
    void attachTrackMeter(engine::InputDeviceInstance&, int trackIndex);
    void resetLevelMeasure();
    void audioDeviceChanged();
    void runRegionCommand(int commandID);
    /** Moves the play position and brings it into view. */
    void skipTo(double seconds);
    void toggleMultiSelect();
    void stepZoom(int steps);
    void updateTools();

    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID>&) override;
    void getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform(const InvocationInfo&) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int, int) override {}

    void onProjectOpen(ProjectManager*, Project*) override { openEdit(); }
    void onProjectClosing(ProjectManager*) override { closeEdit(); }

    void onConnectionStatusChanged(MarluneManager*) override { wakeStatusReadOuts(); }
    void onRecordtStatusChanged(MarluneManager*, bool recording) override;
    void onPreAudioStop(MarluneManager*) override;
    void onPostAudioRestart(MarluneManager*) override;

    /** One tick of the status read-outs; answers whether anything they show still moves. */
    bool updateStatusReadOuts();
    void wakeStatusReadOuts();
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override { editStateChanged(); }
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { editStateChanged(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree& child, int) override;
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override { editStateChanged(); }
    void valueTreeParentChanged(juce::ValueTree&) override { editStateChanged(); }
    void valueTreeRedirected(juce::ValueTree&) override { editStateChanged(); }
    void editStateChanged();

    engine::Engine& engine;
    ProjectManager& projects;
    DialogService& dialogs;
    IconStore& icons;
    MarluneManager& device;
    DeviceConfigCommands deviceConfig;
    engine::SelectionManager selectionManager;
    std::shared_ptr<engine::Edit> edit;
    std::unique_ptr<EditCommandActions> actions;
    std::unique_ptr<AutomaticEffectCommand> automaticEffect;
    std::unique_ptr<RegionMuteCommand> regionMute;
    std::unique_ptr<TakeLossWarning> takeLossWarning;
    // The inputs' tracks and armed states while the audio device is closed for a card hand-over.
    std::vector<EditHelper::AudioInputDeviceTrackStatus> savedTrackStatuses;
    std::unique_ptr<ExportHandler> exportHandler;
    ExportDialogServices exportServices; // the export dialog keeps a reference while it is up
    static constexpr int NUMBER_OF_TRACK_METERS = 16;
    engine::LevelMeasurer::Client masterLevelClient;
    std::array<engine::LevelMeasurer::Client, NUMBER_OF_TRACK_METERS> trackLevelClients;
    juce::Component editArea;
    std::unique_ptr<EditComponent> editComponent;
    ModalBackground menuBackground;
    ModalBackground headerBackground;
    MySidePanel sidePanel;
    std::unique_ptr<PadPanel> padPanel;
    std::unique_ptr<FileListPanel> fileListPanel;
    juce::TooltipWindow tooltipWindow{nullptr, 700};
    juce::DrawableButton header{"header", juce::DrawableButton::ImageFitted};
    juce::DrawableButton menuButton{"Menu", juce::DrawableButton::ImageFitted};
    juce::DrawableButton skipBackButton{"Skip Back", juce::DrawableButton::ImageFitted};
    juce::DrawableButton playButton{"Play", juce::DrawableButton::ImageFitted};
    juce::DrawableButton skipForwardButton{"Skip Forward", juce::DrawableButton::ImageFitted};
    juce::DrawableButton recordButton{"Record", juce::DrawableButton::ImageFitted};
    juce::DrawableButton statusButton{"Status", juce::DrawableButton::ImageFitted};
    juce::DrawableButton automaticButton{"Automatic", juce::DrawableButton::ImageFitted};
    juce::DrawableButton timeStretchButton{"TimeStreatch", juce::DrawableButton::ImageFitted};
    juce::DrawableButton padButton{"PAD", juce::DrawableButton::ImageFitted};
    juce::Label timeLabel;
    LevelBarGraph levelMeterLeft;
    LevelBarGraph levelMeterRight;
    juce::Label startLabel, endLabel, lengthLabel;
    juce::Label startTimeLabel, endTimeLabel, lengthTimeLabel;
    juce::ApplicationCommandManager commandManager;
    BurgerMenu burgerMenu;
    std::unique_ptr<EditToolbar> editToolbar;
    juce::String inputDeviceName;
    int menuButtonIndexInHeader = -1;
    // Last, so that it stops before the read-outs it updates go.
    RestingTimer statusTimer{STATUS_BUSY_MS, STATUS_RESTING_MS, [this] { return updateStatusReadOuts(); }};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditPanel)
};

} // namespace Orvantis

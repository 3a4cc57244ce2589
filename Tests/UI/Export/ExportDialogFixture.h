#pragma once

#include "Export/ExportJobFixture.h"
#include "Support/DefaultLookAndFeel.h"
#include "Support/DeviceLinkFixture.h"
#include "Support/ManualClock.h"
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "UI/Export/ExportHandler.h"
#include "UI/Export/ExportProgressDialog.h"
#include "UI/Export/StereoMixFormatSetting.h"
#include "UI/Export/TabbedExportDialogComponent.h"

namespace halden::test
{

/** The export dialog over the export tests' edit ("Show", twelve tracks), shown in a real window
    and driven by clicks; the dialog service is scripted and the settings file is private. */
class ExportDialogTest : public ExportJobTest
{
protected:
    ExportDialogTest();
    ~ExportDialogTest() override;

    /** Links a simulated device of that model (before openDialog). */
    void connectDevice(SimulatedDevice::Model model = SimulatedDevice::Model::Marlune4);

    /** Builds and shows the dialog; `withHandler` runs real exports on Execute. */
    void openDialog(bool withHandler = false);
    void closeDialog();

    void clickTab(int kind);
    void clickFormatTab(int format);
    /** Opens the box's menu by a click and clicks the item with that text. */
    void chooseItem(juce::ComboBox& box, const juce::String& text);
    void clickExecute();

    /** "Execute" with the next chooser answered by `chosen`; the option and target handed on. */
    std::optional<std::pair<Orvantis::ExportOption, juce::URL>> executeChoosing(const juce::File& chosen);

    /** Waits for the running export to end; the message shown afterwards (empty for none). */
    juce::String waitForExportEnd(int timeoutMs = 180000);

    template <typename Pane> Pane& pane(int kind) { return dynamic_cast<Pane&>(dialog->getPane(kind)); }
    Orvantis::StereoMixFormatSetting& formatPane(int format);

    DefaultLookAndFeel lookAndFeel;
    ScriptedDialogService dialogs;
    /** What the dialog talks to the user through; the scripted one unless a test sets another. */
    Orvantis::DialogService* dialogService = &dialogs;
    /** The window the dialog's popups centre on; none unless a test sets it. */
    juce::Component* mainWindow = nullptr;
    juce::TemporaryFile settingsFile{".settings"};
    std::unique_ptr<juce::PropertiesFile> settings;
    ManualClock clock;
    std::unique_ptr<DeviceLinkAccess> link;
    std::unique_ptr<Orvantis::ExportDialogServices> services;
    std::unique_ptr<Orvantis::ExportHandler> handler;
    std::unique_ptr<Orvantis::TabbedExportDialogComponent> dialog;
    std::unique_ptr<UiHarness> ui;
    std::vector<std::pair<Orvantis::ExportOption, juce::URL>> executed;
};

} // namespace halden::test

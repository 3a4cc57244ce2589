/*
 * Builds the export dialog with its services, drives it through simulated clicks and records each
 * option and target it hands on. A test may link a device first, then opens the dialog, clicks,
 * and waits for the outcome. The device pointer is read while the dialog is being opened, so
 * linking later has no effect on that dialog. With a handler, the recorded pair is also passed on
 * to a real export, whose messages land in the scripted dialog service. Teardown runs from the
 * dialog inwards to the device link, because work on the pool may still use the link.
 */
#include "ExportDialogFixture.h"

#include "UI/Export/StereoMixSetting.h"

namespace halden::test
{

// The same spec serves both clips: the first keeps the default channel count, the second is
// written with two channels.
ExportDialogTest::ExportDialogTest()
{
    juce::PropertiesFile::Options options;
    settings = std::make_unique<juce::PropertiesFile>(settingsFile.getFile(), options);
    WavSpec spec;
    addClip(0, "mic1", 0.0, 4.0, spec);
    spec.numChannels = 2;
    addClip(4, "usb", 1.0, 3.0, spec);
}

// The order matters: the dialog goes first, since its callback uses the handler, then a running
// export is waited for while the handler still exists. The link goes last.
ExportDialogTest::~ExportDialogTest()
{
    closeDialog();
    if (handler != nullptr)
        waitForExportEnd();
    handler.reset();
    // A card given back on a pool thread still uses the device link: wait for the pool to empty.
    EXPECT_TRUE(
        UiHarness::waitUntil([&] { return testEngine.get().getBackgroundJobManager().pool.getNumJobs() == 0; }, 60000));
    UiHarness::settle();
    link.reset();
}

void ExportDialogTest::connectDevice(SimulatedDevice::Model model)
{
    link = std::make_unique<DeviceLinkAccess>();
    link->start(true, true, model);
    link->connect();
}

void ExportDialogTest::openDialog(bool withHandler)
{
    auto* device = link != nullptr ? link->manager.get() : nullptr;
    services.reset(
        new Orvantis::ExportDialogServices{*dialogService, *settings, device, clock, out.getFolder(), mainWindow});
    // The handler always gets the scripted service, even if a test points dialogService elsewhere.
    if (withHandler)
        handler = std::make_unique<Orvantis::ExportHandler>(*edit, dialogs, device);

    dialog = std::make_unique<Orvantis::TabbedExportDialogComponent>(
        *edit, *services,
        [this](const Orvantis::ExportOption& option, const juce::URL& target)
        {
            // Recorded before the handler runs, so a waiting test sees the entry even if the
            // export is refused.
            executed.emplace_back(option, target);
            if (handler != nullptr)
                (*handler)(option, target);
        });
    ui = std::make_unique<UiHarness>(*dialog);
    UiHarness::settle();
}

void ExportDialogTest::closeDialog()
{
    // The harness was built on the dialog, so it goes first.
    ui.reset();
    dialog.reset();
}

void ExportDialogTest::clickTab(int kind)
{
    ui->click(*dialog->getTabBar().impl->getTabButton(kind));
}

void ExportDialogTest::clickFormatTab(int format)
{
    ui->click(*pane<Orvantis::StereoMixSetting>(0).formatTabBar.impl->getTabButton(format));
}

Orvantis::StereoMixFormatSetting& ExportDialogTest::formatPane(int format)
{
    return pane<Orvantis::StereoMixSetting>(0).getFormatPane(format);
}

// Looks the item up by text and works with its position, not its id. If a text occurs twice, the
// last one is taken.
void ExportDialogTest::chooseItem(juce::ComboBox& box, const juce::String& text)
{
    int index = -1;
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText(i) == text)
            index = i;
    ASSERT_GE(index, 0) << "no item " << text;

    ui->click(box);
    auto* popup = UiHarness::waitForPopupMenu();
    ASSERT_NE(popup, nullptr) << "the menu did not open";
    ASSERT_GT(popup->getNumChildComponents(), index);
    // The menu's rows are its children, in item order.
    auto& row = *popup->getChildComponent(index);
    // The harness takes positions relative to the component it is given, so the row's centre is
    // converted to the menu's coordinates.
    const auto centre = popup->getLocalPoint(&row, row.getLocalBounds().getCentre());
    ui->moveMouse(*popup, centre);
    ui->click(*popup, centre);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return box.getText() == text; })) << text;
    ASSERT_TRUE(UiHarness::waitUntil([] { return UiHarness::findShownPopupMenu() == nullptr; }));
    UiHarness::settle();
}

void ExportDialogTest::clickExecute()
{
    ui->click(dialog->getCommonControls().executeButton);
}

std::optional<std::pair<Orvantis::ExportOption, juce::URL>> ExportDialogTest::executeChoosing(const juce::File& chosen)
{
    // Comparing with the earlier count keeps a previous execution from passing as this one.
    const auto before = executed.size();
    dialogs.chooseNextFile(chosen);
    clickExecute();
    if (!UiHarness::waitUntil([&] { return executed.size() > before; }))
        return std::nullopt;
    return executed.back();
}

// Needs a handler. Only a box shown during the call counts: with one box before and two after, the
// second one's message is returned; with one before and one after, the result is empty.
juce::String ExportDialogTest::waitForExportEnd(int timeoutMs)
{
    const auto boxesBefore = dialogs.getShownBoxes().size();
    EXPECT_TRUE(UiHarness::waitUntil([&] { return !handler->isExportRunning(); }, timeoutMs)) << "the export hangs";
    UiHarness::settle();
    const auto& boxes = dialogs.getShownBoxes();
    while (dialogs.getNumPendingBoxes() > 0)
        dialogs.answerPendingBox("OK");
    return boxes.size() > boxesBefore ? boxes.back().message : juce::String();
}

} // namespace halden::test

/*
 * Brings the main window to the point where a project is open and at rest, and gives tests ways to
 * use its menu and put clips on its timeline. SetUp installs the sound card before it clicks the
 * project's row, so the edit opens with an audio device present. The helpers that look for
 * something on screen poll for it and report a time-out through their return value.
 */
#include "UI/Edit/EditWindowFixture.h"

#include "Support/SimulatedAudioIODeviceType.h"
#include "Support/TestWavFiles.h"

#include "Edit/EditHelper.h"

namespace halden::test
{

void EditWindow::SetUp()
{
    SimulatedDeviceSpec card;
    card.clock = SimulatedDeviceSpec::Clock::realTime;
    auto& audio = fixture.core.getEngine().getDeviceManager().deviceManager;
    ASSERT_NE(SimulatedAudioIODeviceType::install(audio, {card}).open(audio, card.name), nullptr);

    fixture.ui->click(*fixture.getRow(0), {200, 30});
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return panel().getEdit() != nullptr && !fixture.getChooser().isVisible(); }));
    // The file list slides into place after the window's first layout.
    auto& files = panel().getFileListPanel();
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return files.getBounds() == files.getTargetBounds(panel().getLocalBounds()); }));
    UiHarness::settle();
    ASSERT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

void EditWindow::clickBurgerRow(const juce::String& text)
{
    auto& burger = panel().getBurgerMenu();
    const auto& rows = burger.getRows();
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].isMenu && rows[i].item.text == text)
        {
            auto& list = burger.getListBox();
            ui().click(list, list.getRowPosition(i, true).getCentre());
            return;
        }
    FAIL() << "no row " << text;
}

bool EditWindow::waitForBox(const juce::String& message)
{
    return UiHarness::waitUntil(
        [&]
        {
            for (auto& box : fixture.dialogs.getShownBoxes())
                if (box.message == message)
                    return true;
            return false;
        });
}

void EditWindow::openMenu()
{
    ui().click(panel().getMenuButton());
    ASSERT_TRUE(UiHarness::waitUntil(
        [&] { return panel().getSidePanel().isPanelShowing() && panel().getSidePanel().getX() >= 0; }));
    UiHarness::settle();
}

// Writes a new sound file under a name not yet taken, so repeated calls do not overwrite an
// earlier clip's source. Tracks are added up to the index before it is used: index 2 needs at
// least 3 tracks.
engine::AudioClipBase* EditWindow::addClip(int trackIndex, double start, double seconds)
{
    auto& edit = *panel().getEdit();
    const auto podcast = fixture.core.getProjectManager().getCurrentProject()->file.getSiblingFile("Podcast");
    auto spec = clipSourceSpec(1);
    spec.lengthSeconds = seconds;
    const auto source = podcast.getNonexistentChildFile("Clip", ".wav");
    if (!TestWavFiles::writeWav(source, spec))
        return nullptr;

    edit.ensureNumberOfAudioTracks(trackIndex + 1);
    auto* track = engine::getAudioTracks(edit)[trackIndex];
    if (!Orvantis::EditHelper::insertAudioFileToTrack(edit, panel().getSelectionManager(), track, source, start, false))
        return nullptr;
    // Closes the undo step of the insertion, so that what a test does next can be undone without
    // taking the clip away too.
    edit.getUndoManager().beginNewTransaction();

    // The insertion is used just as a success flag, so the clip is found again by track and start.
    // The tolerance lets a start of 2.0 match a stored 2.0000001. With two clips at the same
    // place, the first in the list is returned.
    for (auto* clip : Orvantis::EditHelper::getAllAudioClips(edit, {}))
        if (clip->getTrack() == track && std::abs(clip->getPosition().getStart() - start) < 1.0e-6)
            return clip;
    return nullptr;
}

// Asks for the timeline anew at each poll, because it can be null while no edit is open. Clips are
// compared by address, so an equal clip elsewhere does not count, and a component that exists but
// is not showing keeps the wait going.
Orvantis::ClipComponent* EditWindow::waitForClipComponent(const engine::Clip& clip)
{
    Orvantis::ClipComponent* found = nullptr;
    UiHarness::waitUntil(
        [&]
        {
            if (auto* timeline = panel().getEditComponent())
                for (auto* component : timeline->getClipComponents())
                    if (&component->getClip() == &clip && component->isShowing())
                        found = component;
            return found != nullptr;
        });
    return found;
}

} // namespace halden::test

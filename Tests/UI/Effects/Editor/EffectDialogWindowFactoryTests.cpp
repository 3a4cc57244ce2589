/*
 * Clicks the effect buttons of track headers in a full timeline and checks which effect windows
 * show afterwards. The fixture builds the timeline over a test project, hosts it in a UiHarness
 * and waits for its headers; the test then opens one track's window, switches to another track and
 * closes that one. The windows are looked up on the JUCE desktop, so the checks see what a user
 * would see.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/ScriptedDialogService.h"
#include "Support/TimelineProject.h"
#include "Support/UiHarness.h"

#include "UI/Effects/EffectDialogWindow.h"
#include "UI/Effects/EffectDialogWindowFactory.h"
#include "UI/Timeline/EditComponent.h"

#include <gtest/gtest.h>

namespace halden::test
{

namespace
{
using Orvantis::EffectDialogContent;
using Orvantis::EffectDialogWindow;

/** The timeline with the effect windows the application gives its track headers. */
class HeaderEffectWindow : public testing::Test
{
protected:
    HeaderEffectWindow()
    {
        timeline.setSize(1400, 1000);
        ui = std::make_unique<UiHarness>(timeline);
        // EXPECT rather than ASSERT, since a constructor cannot return early through gtest's fatal
        // macros. The wait matters because header() indexes into this list.
        EXPECT_TRUE(UiHarness::waitUntil([this] { return timeline.getTrackHeaders().size() == 12; }));
    }

    // Takes the same index as project.track(), which the test uses to pair a header with its
    // track.
    Orvantis::TrackHeaderComponent& header(int index) { return *timeline.getTrackHeaders()[index]; }

    /** The effect dialog windows on the desktop that are showing. */
    static juce::Array<EffectDialogWindow*> shownDialogs()
    {
        juce::Array<EffectDialogWindow*> shown;
        // The desktop also lists top-level components of other kinds, and hidden windows can stay
        // on it, so both the type and the visibility are tested.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<EffectDialogWindow*>(desktop.getComponent(i)))
                if (window->isShowing())
                    shown.add(window);
        return shown;
    }

    /** A delay in the track's first rack slot, so its dialog can be told from another track's. */
    void putDelayInFirstSlot(engine::AudioTrack& track) const
    {
        auto plugin = project.getEdit().getPluginCache().createNewPlugin("delay", {});
        // Written before the insertion, so that whatever reacts to the new plug-in already finds
        // its slot. The null undo manager keeps the change out of the undo history.
        plugin->state.setProperty(EffectDialogContent::effectRackIndexPropertyId, 0, nullptr);
        track.pluginList.insertPlugin(plugin->state, 0);
    }

    // Members are destroyed in reverse order: the harness goes first, then the timeline, and only
    // then the dialogs, project and look-and-feel that they were set up with.
    DefaultLookAndFeel lookAndFeel;
    TimelineProject project;
    ScriptedDialogService dialogs;
    Orvantis::EditComponent timeline{project.getEdit(), *project.selection, dialogs,
                                     Orvantis::EffectDialogWindowFactory{}};
    std::unique_ptr<UiHarness> ui;
};

TEST_F(HeaderEffectWindow, TheEffectButtonOpensThatTracksRackAndAnotherTracksButtonHidesIt)
{
    // Track 3 keeps an empty rack, so the text of slot 0 is enough to tell the two windows apart.
    putDelayInFirstSlot(project.track(1));
    EXPECT_TRUE(shownDialogs().isEmpty()) << "the windows are made hidden";

    ui->click(header(1).getEffectButton());
    ASSERT_TRUE(UiHarness::waitUntil([] { return shownDialogs().size() == 1; }));
    auto* dialog = shownDialogs().getFirst();
    EXPECT_EQ(dialog->getName(), "Effect - " + project.track(1).getName());
    EXPECT_EQ(dialog->getContent().getSlot(0).getNameLabel().getText(), "Delay");
    EXPECT_EQ(dialog->getContent().getSlot(1).getNameLabel().getText(), "(empty)");
    // Two pixels of slack absorb the integer rounding of the two centres.
    EXPECT_LE(dialog->getScreenBounds().getCentre().getDistanceFrom(
                  timeline.getTopLevelComponent()->getScreenBounds().getCentre()),
              2)
        << "centred around the window that holds the timeline";
    EXPECT_TRUE(header(1).getEffectWindow()->isShowing());
    UiHarness::saveSnapshot(*dialog, "track-effects");

    ui->click(header(3).getEffectButton());
    // Waiting for a count of one would prove nothing, as one dialog was showing before the click
    // too. The hiding of track 1's window is the sign that the switch has happened.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !header(1).getEffectWindow()->isShowing(); }))
        << "one track's effects at a time";
    ASSERT_EQ(shownDialogs().size(), 1);
    EXPECT_EQ(shownDialogs().getFirst()->getContent().getSlot(0).getNameLabel().getText(), "(empty)");

    shownDialogs().getFirst()->closeButtonPressed();
    EXPECT_TRUE(shownDialogs().isEmpty());
    EXPECT_NE(header(3).getEffectWindow(), nullptr) << "closing hides the window, never deletes it";
}

} // namespace

} // namespace halden::test

/*
 * Imports a poly file from a simulated mixer card through the chooser's button and follows it
 * until it is an open project and the card has been returned. The fixture puts the file on the
 * card before the application is used. The test queues the file choice and starts listening for
 * the opening, then clicks, and from there waits on what the device and the edit window report.
 * The number of cues in the card's file decides the number of markers expected at the end.
 */
#include "EndToEnd/RoadFixture.h"

#include "Edit/EditHelper.h"

namespace halden::test
{
namespace
{

constexpr double CARD_RATE = 48000.0;

SimCard::Poly onePolyFragment()
{
    SimCard::Poly poly;
    poly.numChannels = 14;
    poly.numFragments = 1;
    // At 48000 frames a second this gives 96000 frames, with cues at frames 24000 and 72000, both
    // inside the fragment. The test expects two markers because there are two cues here.
    poly.framesPerFragment = (juce::int64)(2.0 * CARD_RATE);
    poly.cues = {(juce::int64)(0.5 * CARD_RATE), (juce::int64)(1.5 * CARD_RATE)};
    return poly;
}

/** What the edit window's time read-out shows as soon as a project's opening has been handled,
    before its status timer could have run. */
class TimeShownOnOpening : private Orvantis::ProjectManager::Listener
{
public:
    // Has to be built after the edit window has registered with the manager and before the import
    // is started: the posted read relies on this listener being called first.
    TimeShownOnOpening(Orvantis::ProjectManager& managerToWatch, Orvantis::EditPanel& editWindow)
        : manager(managerToWatch), edit(&editWindow)
    {
        manager.addListener(this);
    }
    // Unregisters before the members go, so the manager is not left with a pointer to a destroyed
    // listener.
    ~TimeShownOnOpening() override { manager.removeListener(this); }

    /** Empty until the opening has been handled; shared with the read that is posted. */
    const std::shared_ptr<std::optional<juce::String>> text = std::make_shared<std::optional<juce::String>>();

private:
    // Listeners hear last-registered first: posted now, the read runs right after the edit window
    // has opened the edit, in the same pass of the message loop.
    void onProjectOpen(Orvantis::ProjectManager*, Orvantis::Project*) override
    {
        // The posted read holds its own share of the text and a safe pointer to the window, not
        // this object. It can therefore still run after this listener is destroyed, and it writes
        // nothing if the window has been deleted meanwhile.
        juce::MessageManager::callAsync(
            [shown = text, window = edit]
            {
                if (window != nullptr)
                    *shown = window->getTimeLabel().getText();
            });
    }

    Orvantis::ProjectManager& manager;
    juce::Component::SafePointer<Orvantis::EditPanel> edit;
};

class ReadFromTheCard : public RoadTest
{
protected:
    // The card is passed as a function of its parent folder, so it is built when the application's
    // setup calls for it and not while the arguments are put together.
    ReadFromTheCard()
        : RoadTest({[](const juce::File& parent) { return SimCard::withPoly(parent, onePolyFragment()); }, true})
    {
    }
};

TEST_F(ReadFromTheCard, AOneFragmentPolyFileBecomesANewProjectWithItsTracksAndMarkersAndTheCardIsGivenBack)
{
    ASSERT_TRUE(app.waitForDeviceLink());
    auto& importButton = app.getChooser().getImportButton();
    ASSERT_TRUE(LiveInput::waitUntil([&] { return importButton.getButtonText() == "Read from Marlune"; }));
    screens->take("chooser with the mixer linked");

    const auto poly = app.getDevice().getCardFolder().getChildFile("PODCAST/poly.wav");
    ASSERT_TRUE(poly.existsAsFile());
    // Queued before the click, since the click is what brings up the file chooser that takes this
    // answer.
    app.getDialogs().chooseNextFile(poly);
    TimeShownOnOpening opening(app.getProjects(), edit());
    ASSERT_TRUE(input().click(importButton));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return app.getDevice().isMounted(); })) << "the card is taken for reading";
    screens->take("receiving");

    ASSERT_TRUE(LiveInput::waitUntil([&] { return edit().getEdit() != nullptr && edit().isShowing(); }, 120000));
    ASSERT_TRUE(app.waitUntilIdle(120000));
    screens->take("imported project");
    // The read is posted to the message loop, so its value is waited for before the next line
    // dereferences the optional.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return opening.text->has_value(); }));
    EXPECT_EQ(**opening.text, "00:00:00.00") << "the play position shows at once";

    const auto& chooser = app.getDialogs().getShownChoosers();
    ASSERT_FALSE(chooser.empty());
    EXPECT_EQ(chooser.back().title, "Choose Poly File");

    auto project = app.getProjects().getCurrentProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->file.getFileNameWithoutExtension(), "poly");
    const auto trackFiles = podcastFolder().findChildFiles(juce::File::findFiles, false, "*.wav");
    EXPECT_FALSE(trackFiles.isEmpty()) << "the poly file is split into the project's Podcast folder";
    // Both counts come from the import itself, so the check holds for whatever number of tracks
    // the split produces.
    EXPECT_EQ(countAudioClips(), trackFiles.size()) << "one clip per track file";

    auto* markers = edit().getEdit()->getMarkerTrack();
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->getClips().size(), 2) << "the cue points become markers";

    EXPECT_TRUE(LiveInput::waitUntil([&] { return !app.getDevice().isMounted() && app.getDevice().getState() == 2; }))
        << "the card goes back to the mixer";
    EXPECT_TRUE(app.getDevice().getViolations().isEmpty()) << app.getDevice().getViolations().joinIntoString("\n");
    EXPECT_TRUE(poly.existsAsFile()) << "reading leaves the card as it was";
}

} // namespace
} // namespace halden::test

/*
 * Checks where the parts of the edit window lie, which of them covers which, and how the file
 * list, pad page, menu and effect dialog open. Each test starts from an opened project, clicks as
 * a user would and waits for the visible result before it checks bounds, child order or toggle
 * states. The pixel positions are written out here, so a change to the header's height or button
 * size has to be made in these tests as well. Snapshots are saved along the way for a person to
 * look through.
 */
#include "UI/Edit/EditWindowFixture.h"

#include "UI/Effects/EffectDialogWindow.h"
#include "UI/Timeline/TrackHeaderComponent.h"

namespace halden::test
{
namespace
{
using Orvantis::EditPanel;
using Orvantis::FileListPanel;

/** The screenshots a person looks through for the whole window go into one folder. */
constexpr const char* SCREENS = "edit";

TEST_F(EditWindow, TheTimelineAppearsWhenTheEditOpensAndShowsItsTracks)
{
    auto* timeline = panel().getEditComponent();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getParentComponent(), &panel().getEditArea());
    // The edit area takes all that is left below the top 121 pixels: in a panel 800 high it starts
    // at y 121 and is 679 high.
    EXPECT_EQ(panel().getEditArea().getBounds(),
              juce::Rectangle<int>(0, 121, panel().getWidth(), panel().getHeight() - 121));
    EXPECT_EQ(timeline->getBounds(), panel().getEditArea().getLocalBounds());

    const auto tracks = engine::getAudioTracks(*panel().getEdit());
    // Headers may still be under construction when the edit is already set, so their number is
    // waited for before the first one is used.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return timeline->getTrackHeaders().size() == tracks.size(); }));
    EXPECT_EQ(tracks.size(), 12) << "a new project's tracks";
    EXPECT_TRUE(timeline->getTrackHeaders().getFirst()->isShowing());
    UiHarness::saveSnapshot(*fixture.main, "whole_window_open_project", SCREENS);

    fixture.core.getProjectManager().closeCurrentProject();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getEdit() == nullptr; }));
    EXPECT_EQ(panel().getEditComponent(), nullptr) << "the timeline goes with its edit";
}

TEST_F(EditWindow, TheSlotsLieInTheirOrderFromHeaderToMenuVeil)
{
    const auto& children = panel().getChildren();
    // JUCE paints children in list order, so a higher index lies further in front; the comparisons
    // below therefore check what covers what.
    const auto indexOf = [&](juce::Component& child) { return children.indexOf(&child); };

    EXPECT_LT(indexOf(panel().getToolbar()), indexOf(panel().getEditArea()));
    EXPECT_LT(indexOf(panel().getEditArea()), indexOf(panel().getPadPanel()));
    EXPECT_LT(indexOf(panel().getPadPanel()), indexOf(panel().getFileListPanel()));
    EXPECT_LT(indexOf(panel().getFileListPanel()), indexOf(panel().getMenuBackground()));
    EXPECT_GT(indexOf(panel().getSidePanel()), indexOf(panel().getMenuBackground())) << "the menu above its veil";
    EXPECT_FALSE(panel().getPadPanel().isVisible()) << "hidden until PAD shows it";
    EXPECT_EQ(panel().getPadPanel().getBounds(),
              juce::Rectangle<int>(0, 70, panel().getWidth(), panel().getHeight() - 70));
    EXPECT_FALSE(panel().getStatusButton().isVisible()) << "no device is connected";

    auto& header = *panel().getHeaderBackground().getParentComponent();
    EXPECT_EQ(header.getBounds(), juce::Rectangle<int>(0, 0, panel().getWidth(), 70));
    const auto width = panel().getWidth();
    // The buttons are 70 pixel squares counted from the right edge. In a panel 1280 wide they
    // start at x 1210, 1140, 1070 and 1000, and the status button keeps its place even while
    // hidden.
    EXPECT_EQ(panel().getPadButton().getBounds(), juce::Rectangle<int>(width - 70, 0, 70, 70));
    EXPECT_EQ(panel().getAutomaticButton().getBounds(), juce::Rectangle<int>(width - 140, 0, 70, 70));
    EXPECT_EQ(panel().getTimeStretchButton().getBounds(), juce::Rectangle<int>(width - 210, 0, 70, 70));
    EXPECT_EQ(panel().getStatusButton().getBounds(), juce::Rectangle<int>(width - 280, 0, 70, 70));
}

TEST_F(EditWindow, TheFileListPanelFoldsOutFromTheRightEdge)
{
    auto& files = panel().getFileListPanel();
    ASSERT_EQ(files.getParentComponent(), &panel());
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return files.getBounds() == files.getTargetBounds(panel().getLocalBounds()); }));
    // When folded, just the strip reaches into the window and the rest of the panel lies beyond
    // the right edge; unfolding moves x further left, to the panel's full width from that edge.
    EXPECT_EQ(files.getX(), panel().getWidth() - FileListPanel::STRIP_WIDTH) << "folded at first";

    juce::Button* foldButton = nullptr;
    // The panel is searched by component name, line break included, so renaming the button makes
    // this test fail at the null check.
    for (auto* child : files.getChildren())
        if (child->getName() == "File\nList")
            foldButton = dynamic_cast<juce::Button*>(child);
    ASSERT_NE(foldButton, nullptr);
    ui().click(*foldButton);
    // Both conditions are needed: the expanded flag tells the state, while the position tells that
    // the slide has ended and the snapshot will show the panel in place.
    ASSERT_TRUE(UiHarness::waitUntil(
        [&] { return files.isExpanded() && files.getX() == panel().getWidth() - FileListPanel::PANEL_WIDTH; }));

    const auto podcast = fixture.core.getProjectManager().getCurrentProject()->file.getSiblingFile("Podcast");
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            // The tree may have no root yet, or one whose folders are not listed yet; either case
            // counts as not ready and is polled again.
            auto* root = files.getFileTree().getRootItem();
            if (root == nullptr)
                return false;
            for (int i = 0; i < root->getNumSubItems(); ++i)
                if (root->getSubItem(i)->getUniqueName().contains("Podcast"))
                    return true;
            return false;
        }))
        << "the tree lists the project's folders";
    UiHarness::saveSnapshot(*fixture.main, "file_list_unfolded", SCREENS);
}

TEST_F(EditWindow, PadShowsAndHidesThePageAndTheVeilOverTheHeader)
{
    ui().click(panel().getPadButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getPadPanel().isShowing(); }));
    EXPECT_TRUE(panel().getHeaderBackground().isVisible());
    EXPECT_TRUE(panel().getPadButton().getToggleState());
    auto& header = *panel().getPadButton().getParentComponent();
    // The last child is the frontmost. The veil covers the header, so the Pad button has to be in
    // front of it or the page could not be closed again with a click.
    EXPECT_EQ(header.getChildren().getLast(), &panel().getPadButton()) << "in front of the veil";
    // With the page open the window offers no command target, so its commands find nothing to act
    // on; the end of the test checks that the target returns.
    EXPECT_EQ(panel().getCommandManager().getFirstCommandTarget(0), nullptr);
    UiHarness::saveSnapshot(*fixture.main, "pad_page_shown", SCREENS);

    // The veil takes the header's clicks: the buttons under it stay idle.
    for (auto* covered : {&panel().getPlayButton(), &panel().getMenuButton()})
        ui().click(panel().getHeaderBackground(), covered->getBounds().getCentre());
    // Nothing is expected to happen, so there is no condition to wait for; settling gives a click
    // that got through time to start playback or open the menu.
    UiHarness::settle();
    EXPECT_FALSE(panel().getEdit()->getTransport().isPlaying());
    EXPECT_FALSE(panel().getSidePanel().isPanelShowing());

    ui().click(panel().getPadButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !panel().getPadPanel().isVisible(); }));
    EXPECT_FALSE(panel().getHeaderBackground().isVisible());
    EXPECT_FALSE(panel().getPadButton().getToggleState());
    EXPECT_EQ(header.getChildren().getLast(), &panel().getPadButton());
    EXPECT_NE(panel().getCommandManager().getFirstCommandTarget(0), nullptr) << "the window takes commands again";
}

TEST_F(EditWindow, TheMenuOpensOverTheWholeWindow)
{
    openMenu();
    UiHarness::saveSnapshot(*fixture.main, "menu_open", SCREENS);
    EXPECT_TRUE(panel().getMenuBackground().isVisible());
    EXPECT_EQ(panel().getMenuBackground().getBounds(), panel().getLocalBounds());
}

TEST_F(EditWindow, ATrackHeadersEffectsButtonOpensThatTracksEffectDialog)
{
    auto* timeline = panel().getEditComponent();
    ASSERT_NE(timeline, nullptr);
    // The test uses the header at index 1, so at least two have to exist. Taking the second track
    // instead of the first also shows that the dialog belongs to the header clicked.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return timeline->getTrackHeaders().size() > 1; }));
    auto& header = *timeline->getTrackHeaders()[1];

    ui().click(header.getEffectButton());
    ASSERT_TRUE(UiHarness::waitUntil(
        [&] { return header.getEffectWindow() != nullptr && header.getEffectWindow()->isShowing(); }));
    Orvantis::EffectDialogWindow* dialog = nullptr;
    // The dialog is a window of its own and not a child of the panel, so it is looked for among
    // the desktop's components. Hidden ones are passed over, as a dialog may exist without being
    // shown.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<Orvantis::EffectDialogWindow*>(desktop.getComponent(i));
            window != nullptr && window->isShowing())
            dialog = window;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "Effect - " + engine::getAudioTracks(*panel().getEdit())[1]->getName());
    UiHarness::saveSnapshot(*dialog, "track_effect_dialog", SCREENS);

    dialog->closeButtonPressed();
    // Closing hides the window but the header keeps it, so the pointer is still used here after
    // the close.
    EXPECT_FALSE(header.getEffectWindow()->isShowing());
}

} // namespace
} // namespace halden::test

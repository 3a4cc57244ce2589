/*
 * Tests the effect rack of a track: a dialog with a tree of offered effects on one side and
 * numbered slots on the other. The shared state is the track's plug-in list, where a property on
 * each rack plug-in names its slot and the list order must agree with the slot order. Tests change
 * the list through the dialog or directly through putInSlot, then compare the slots with
 * rackIndexes. The remaining helpers find tree items and desktop windows, so that plug-in windows,
 * scanner menus and alerts can be operated as a user would.
 */
#include "Engine/Hosting/HostingFixtures.h"
#include "UI/Effects/Editor/EffectEditorFixture.h"
#include "UI/Effects/EffectDialogWindow.h"
#include "UI/Effects/PluginWindow.h"

namespace halden::test
{

namespace
{
using Orvantis::EffectDialogContent;

// The helpers are protected because each TEST_F body is compiled as a subclass of this fixture.
class EffectDialog : public EffectEditorTest
{
protected:
    /** The rack index of each of the track's plug-ins in order; -1 for the track's own. */
    juce::Array<int> rackIndexes() const
    {
        // Walks the children of the track's state, so the result follows list order, and children
        // that aren't plug-ins are skipped. With slots 0 and 4 filled ahead of one plug-in of the
        // track's own it returns {0, 4, -1}.
        juce::Array<int> indexes;
        for (auto child : track().state)
            if (child.hasType(engine::IDs::PLUGIN))
                indexes.add(child.hasProperty(EffectDialogContent::effectRackIndexPropertyId)
                                ? (int) child[EffectDialogContent::effectRackIndexPropertyId]
                                : -1);
        return indexes;
    }

    /** A delay placed as a rack plug-in of the slot at the list position. */
    engine::Plugin::Ptr putInSlot(int slot, int position)
    {
        auto plugin = edit->getPluginCache().createNewPlugin("delay", {});
        // The slot is written before the insertion, so anything listening to the track already
        // finds it when the plug-in appears. The null undo manager keeps the write out of the undo
        // history.
        plugin->state.setProperty(EffectDialogContent::effectRackIndexPropertyId, slot, nullptr);
        track().pluginList.insertPlugin(plugin->state, position);
        return plugin;
    }

    /** Selects the offered effect with the name, opening its folder. */
    static juce::TreeViewItem* findOffered(EffectDialogContent& dialog, const juce::String& folder,
                                           const juce::String& name)
    {
        // Returns the item without selecting it; callers select it themselves. The result is null
        // when no folder has that name or nothing in it begins with the given text.
        auto* root = dialog.getTreeView().getRootItem();
        for (int i = 0; i < root->getNumSubItems(); ++i)
        {
            auto* group = root->getSubItem(i);
            if (group->getUniqueName() != folder)
                continue;
            group->setOpen(true);
            // Matches by prefix, since an item's unique name goes on after the effect's name.
            for (int j = 0; j < group->getNumSubItems(); ++j)
                if (group->getSubItem(j)->getUniqueName().startsWith(name))
                    return group->getSubItem(j);
        }
        return nullptr;
    }

    static juce::TreeViewItem* builtin(EffectDialogContent& dialog, const juce::String& name)
    {
        // The closing dash ends the name, so asking for "Delay" can't match an effect whose name
        // merely starts with that word.
        return findOffered(dialog, "Builtin Plugins", "Built-in-" + name + "-");
    }

    /** The topmost window on the desktop of the type whose title is `title`, or null. */
    template <typename Window> static Window* findWindow(const juce::String& title)
    {
        auto& desktop = juce::Desktop::getInstance();
        // JUCE keeps the frontmost desktop component last, so the search runs backwards. Hidden
        // windows are passed over, as one with the same title may still exist.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = dynamic_cast<Window*>(desktop.getComponent(i)))
                if (window->isShowing() && window->getName() == title)
                    return window;
        return nullptr;
    }

    /** The child button of `parent` that reads `text`. */
    static juce::Button* findButton(juce::Component& parent, const juce::String& text)
    {
        // Looks at direct children only; a button nested deeper isn't found.
        for (auto* child : parent.getChildren())
            if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && button->getButtonText() == text)
                return button;
        return nullptr;
    }

    /** Waits for the alert of that title and clicks its button. */
    static void answerAlert(UiHarness& harness, const juce::String& title, const juce::String& buttonText)
    {
        juce::AlertWindow* alert = nullptr;
        // The condition stores the window it finds, so the pointer is ready once the wait
        // succeeds. A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return (alert = findWindow<juce::AlertWindow>(title)) != nullptr; }))
            << title;
        auto* button = findButton(*alert, buttonText);
        ASSERT_NE(button, nullptr) << buttonText;
        harness.click(*button);
    }

    /** Opens the menu of the scanner's options button and clicks the item that reads `text`. */
    static void chooseOption(UiHarness& harness, juce::PluginListComponent& list, const juce::String& text)
    {
        // The menu's rows are its children in item order, separators included.
        int row = 0, chosenRow = -1;
        for (juce::PopupMenu::MenuItemIterator items(list.createOptionsMenu()); items.next(); ++row)
            if (items.getItem().text == text)
                chosenRow = row;
        // The row is still -1 when no item carries the text, which would otherwise be used as a
        // child index below.
        ASSERT_GE(chosenRow, 0) << text;

        auto* options = findButton(list, "Options...");
        ASSERT_NE(options, nullptr);
        harness.click(*options);
        auto* popup = UiHarness::waitForPopupMenu();
        ASSERT_NE(popup, nullptr);
        // The row was worked out from a separately created menu, so the popup actually shown must
        // have at least that many children before it is indexed.
        ASSERT_GT(popup->getNumChildComponents(), chosenRow);
        auto& item = *popup->getChildComponent(chosenRow);
        // The click is sent to the popup, so the item's centre has to be converted into the
        // popup's coordinates.
        const auto centre = popup->getLocalPoint(&item, item.getLocalBounds().getCentre());
        // A JUCE menu chooses the item that is highlighted under the mouse, so the pointer moves
        // there before the click.
        harness.moveMouse(*popup, centre);
        harness.click(*popup, centre);
        ASSERT_TRUE(UiHarness::waitUntil([] { return UiHarness::findShownPopupMenu() == nullptr; }));
    }
};

TEST_F(EffectDialog, ATrackWithoutRackPluginsShowsSixEmptySlots)
{
    EffectDialogContent dialog(track());
    dialog.setSize(588, 364);
    UiHarness harness(dialog);
    UiHarness::saveSnapshot(dialog, "empty-rack");

    for (int slot = 0; slot < EffectDialogContent::numSlots; ++slot)
    {
        EXPECT_EQ(dialog.getSlot(slot).getNameLabel().getText(), "(empty)") << slot;
        EXPECT_TRUE(dialog.getSlot(slot).getAddButton().isEnabled()) << slot;
        EXPECT_FALSE(dialog.getSlot(slot).getRemoveButton().isEnabled()) << slot;
    }

    auto* root = dialog.getTreeView().getRootItem();
    // Asserted first, because the next lines dereference the first item.
    ASSERT_GE(root->getNumSubItems(), 1);
    EXPECT_EQ(root->getSubItem(0)->getUniqueName(), "Builtin Plugins");
    EXPECT_EQ(root->getSubItem(0)->getNumSubItems(), 9);
}

TEST_F(EffectDialog, AddingKeepsRackPluginsInSlotOrderAheadOfTheTracksOwn)
{
    struct Case
    {
        const char* name;
        std::vector<int> filledSlots; // in list order, ahead of the track's own plug-ins
        int slotToAdd;
        // Holds only the rack part; the track's own plug-ins are appended before comparing.
        juce::Array<int> expected;
    };
    // In the second case slot 2 goes between slots 0 and 4, so the new plug-in must be inserted at
    // list position 1 and the rack reads {0, 2, 4}.
    const Case cases[] = {
        {"first into an empty rack", {}, 3, {3}},
        {"between two", {0, 4}, 2, {0, 2, 4}},
        {"after the last", {0, 4}, 5, {0, 4, 5}},
        {"before the first", {1}, 0, {0, 1}},
    };

    for (const auto& c : cases)
    {
        // Each case gets a new project tree and edit, so nothing from the previous one stays in
        // the list. The old edit is released first, as it was built on the old tree.
        edit.reset();
        project = TestEngine::makeProjectTree(testEngine.get());
        edit = testEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT), juce::File());
        edit->ensureNumberOfAudioTracks(1);
        // Read before the rack is filled, so the test doesn't hard-code how many plug-ins a new
        // track brings along.
        const auto ownPlugins = rackIndexes();
        int position = 0;
        for (auto slot : c.filledSlots)
            putInSlot(slot, position++);

        EffectDialogContent dialog(track());
        dialog.setSize(588, 364);
        auto* offered = builtin(dialog, "Delay");
        ASSERT_NE(offered, nullptr);
        // The add button takes whatever the tree has selected, so the selection must come before
        // the click.
        offered->setSelected(true, true);
        dialog.getSlot(c.slotToAdd).getAddButton().triggerClick();
        // triggerClick only posts the click, so the test waits until the list has grown. The
        // result is ignored on purpose of nothing else: if the wait runs out, the comparison below
        // shows the list as it is.
        UiHarness::waitUntil([&] { return rackIndexes().size() > (int) c.filledSlots.size() + ownPlugins.size(); });

        auto expected = c.expected;
        expected.addArray(ownPlugins);
        EXPECT_EQ(rackIndexes(), expected) << c.name;
        EXPECT_EQ(dialog.getSlot(c.slotToAdd).getNameLabel().getText(), "Delay") << c.name;
        EXPECT_FALSE(dialog.getSlot(c.slotToAdd).getAddButton().isEnabled()) << c.name;
    }
}

TEST_F(EffectDialog, TheMouseAddsAFilterAsAHighPassAtAHundredHertzAndRemovesIt)
{
    EffectDialogContent dialog(track());
    dialog.setSize(588, 364);
    UiHarness harness(dialog);

    auto* filterItem = builtin(dialog, "Low/High-Pass Filter");
    ASSERT_NE(filterItem, nullptr);
    filterItem->setSelected(true, true);
    UiHarness::saveSnapshot(dialog, "filter-selected");

    harness.click(dialog.getSlot(1).getAddButton());
    auto* filter = dynamic_cast<engine::LowPassPlugin*>(dialog.getSlot(1).getPlugin());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->frequencyValue.get(), 100.0f);
    EXPECT_EQ(filter->mode.get(), "highpass");
    EXPECT_EQ(dialog.getSlot(1).getNameLabel().getText(), "Low/High-Pass Filter");
    UiHarness::saveSnapshot(dialog, "filter-added");

    // Without a selection the add button adds nothing.
    filterItem->setSelected(false, true);
    // Slot 0 is empty, so its add button can be pressed; comparing the whole list shows that the
    // press neither added nor reordered anything.
    const auto before = rackIndexes();
    harness.click(dialog.getSlot(0).getAddButton());
    EXPECT_EQ(rackIndexes(), before);

    harness.click(dialog.getSlot(1).getRemoveButton());
    EXPECT_EQ(dialog.getSlot(1).getPlugin(), nullptr);
    EXPECT_EQ(dialog.getSlot(1).getNameLabel().getText(), "(empty)");

    // A change made elsewhere shows at once.
    putInSlot(3, 0);
    EXPECT_TRUE(UiHarness::waitUntil([&] { return dialog.getSlot(3).getNameLabel().getText() == "Delay"; }));
    EXPECT_FALSE(dialog.getSlot(3).getAddButton().isEnabled());
}

TEST_F(EffectDialog, SlotsShowOnlyTheFirstPluginOfTheirIndexAndNothingOutOfRange)
{
    // Two plug-ins claim slot 2, and the other two name slots just outside the valid range of 0 to
    // 5.
    putInSlot(2, 0);
    putInSlot(2, 1);
    putInSlot(6, 2);
    putInSlot(-1, 3);

    EffectDialogContent dialog(track());
    // This is the position in the track's list: 0 for the first claimant, where the second would
    // give 1.
    EXPECT_EQ(dialog.getSlot(2).getRelatedPluginIndex(), 0);
    // The surplus and out-of-range plug-ins must not spill over into free slots.
    for (int slot : {0, 1, 3, 4, 5})
        EXPECT_EQ(dialog.getSlot(slot).getPlugin(), nullptr) << slot;
}

TEST_F(EffectDialog, AClickOnANameOpensItsWindowAndHidingTheDialogClosesItForgettingItsPlace)
{
    auto plugin = putInSlot(0, 0);
    Orvantis::EffectDialogWindow window("Track 1", track());
    window.setVisible(true);
    // The window needs its native peer before clicks are sent to its content.
    UiHarness::waitUntil([&] { return window.getPeer() != nullptr; });
    auto& content = window.getContent();
    // The harness is given this throwaway component, as the dialog under test lives in a desktop
    // window of its own.
    juce::Component nothing;
    nothing.setSize(10, 10);
    UiHarness harness(nothing);

    harness.click(content.getSlot(0).getNameLabel());
    ASSERT_TRUE(plugin->windowState->isWindowShowing()) << ui->warnings.joinIntoString("\n");
    // Moving the window records its bounds. The check that follows makes sure there is something
    // to forget, so the empty bounds at the end mean they were cleared.
    plugin->windowState->pluginWindow->setTopLeftPosition(400, 300);
    EXPECT_FALSE(plugin->windowState->lastWindowBounds.isEmpty());
    UiHarness::saveSnapshot(window, "rack-window");

    // Only hides the dialog, as the object lives on until the test returns; hiding alone must
    // close the effect's window.
    window.closeButtonPressed();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(plugin->windowState->isWindowShowing());
    EXPECT_TRUE(plugin->windowState->lastWindowBounds.isEmpty());
}

TEST_F(EffectDialog, ScannedEffectsAreOfferedByCategoryAfterTheBuiltins)
{
    auto& plugins = testEngine.get().getPluginManager();
    // Scans before the dialog is built, so this covers the tree's first filling; the next test
    // covers its refresh.
    plugins.pluginScanner.scan(getFixtureFolders());
    ASSERT_EQ(plugins.knownPluginList.getNumTypes(), 1);

    EffectDialogContent dialog(track());
    auto* root = dialog.getTreeView().getRootItem();
    ASSERT_EQ(root->getNumSubItems(), 2);
    EXPECT_EQ(root->getSubItem(0)->getUniqueName(), "Builtin Plugins");
    auto* folder = root->getSubItem(1);
    ASSERT_EQ(folder->getNumSubItems(), 1);
    // The tree item carries the plug-in's identifier string, which ties it to one exact entry of
    // the known list rather than to a display name.
    EXPECT_EQ(folder->getSubItem(0)->getUniqueName(), plugins.knownPluginList.getTypes()[0].createIdentifierString());
}

TEST_F(EffectDialog, ThePluginButtonScansTheTestVst3AndTheTreeOffersItOnceTheScannerCloses)
{
    auto& plugins = testEngine.get().getPluginManager();
    // JUCE's plug-in list reads its last search path for a format from this setting, so the folder
    // prompt opens with the fixture folders already filled in.
    testEngine.get().getApplicationSettings().setValue("lastPluginScanPath_VST3", getFixtureFolders().toString());
    EffectDialogContent dialog(track());
    dialog.setSize(588, 364);
    UiHarness harness(dialog);
    ASSERT_EQ(dialog.getTreeView().getRootItem()->getNumSubItems(), 1) << "nothing scanned yet";

    harness.click(dialog.getPluginButton());
    juce::DialogWindow* scanner = nullptr;
    ASSERT_TRUE(UiHarness::waitUntil([&] { return (scanner = findWindow<juce::DialogWindow>("Plugin")) != nullptr; }));
    // The scanner is a plain dialog window; the scan state and the options menu belong to the list
    // component inside it.
    auto* list = dynamic_cast<juce::PluginListComponent*>(scanner->getContentComponent());
    ASSERT_NE(list, nullptr);
    UiHarness::waitUntil([&] { return scanner->getPeer() != nullptr; });

    chooseOption(harness, *list, "Scan for new or updated VST3 plug-ins");
    answerAlert(harness, "Select folders to scan...", "Scan");
    // Given an explicit limit of its own, as the scan has to load plug-ins from disk.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !list->isScanning(); }, 60000));
    // The broken bundle fails to load and is reported at the end.
    answerAlert(harness, "Scan complete", "OK");
    // The bundle that failed must not enter the list, so exactly one type remains.
    ASSERT_EQ(plugins.knownPluginList.getNumTypes(), 1);
    EXPECT_EQ(plugins.knownPluginList.getTypes()[0].name, "Halden Test Gain");
    UiHarness::saveSnapshot(*scanner, "scanner-after-scan");
    EXPECT_EQ(dialog.getTreeView().getRootItem()->getNumSubItems(), 1) << "the tree follows once the scanner closes";

    scanner->closeButtonPressed();
    // Two folders now, the built-ins and the scanned category; the wait allows for a refresh that
    // comes after the close.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialog.getTreeView().getRootItem()->getNumSubItems() == 2; }));
    auto* folder = dialog.getTreeView().getRootItem()->getSubItem(1);
    ASSERT_EQ(folder->getNumSubItems(), 1);
    EXPECT_EQ(folder->getSubItem(0)->getUniqueName(), plugins.knownPluginList.getTypes()[0].createIdentifierString());
}

} // namespace

} // namespace halden::test

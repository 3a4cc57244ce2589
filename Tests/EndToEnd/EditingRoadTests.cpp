/*
 * Records a take in the running application, edits it with clicks, drags and tools, and checks
 * that the result survives saving and reopening. One test cuts a second out of the take and pastes
 * it at the end, using the length of the edit as its measure. The other adds a reverb through the
 * effect window and looks for it in the slot, in the saved document and in the reopened edit.
 * Steps on screen take effect later, so the next step waits until the edit or the window shows the
 * change.
 */
#include "EndToEnd/RoadFixture.h"

#include "Edit/EditHelper.h"
#include "UI/Edit/EditCommandIDs.h"
#include "UI/Edit/EditToolbar.h"
#include "UI/Effects/EffectDialogWindow.h"
#include "UI/Timeline/ClipComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TimebarComponent.h"
#include "UI/Timeline/TrackHeaderComponent.h"

namespace halden::test
{
namespace
{

namespace Ids = Orvantis::EditCommandIDs;

// The helpers fetch the timeline and the edit anew at each call instead of storing them, because
// closing and reopening a project may replace both.
class EditingARecording : public RoadTest
{
protected:
    Orvantis::EditComponent& timeline()
    {
        auto* component = edit().getEditComponent();
        EXPECT_NE(component, nullptr) << "the edit window shows the timeline";
        return *component;
    }

    /** Drags along the time bar from one time to another: the selected range. */
    void selectRange(double start, double end)
    {
        // Times are turned into pixels with the view state and the current width of the bar, so
        // the drag fits whatever zoom and scroll position is set.
        auto& timebar = timeline().getTimebar();
        auto& view = timeline().getEditViewState();
        const auto y = timebar.getHeight() / 2;
        ASSERT_TRUE(input().drag(timebar, {view.timeToPixel(start, timebar.getWidth()), y},
                                 {view.timeToPixel(end, timebar.getWidth()), y}));
        // The range is read back from the edit, not from the screen. A drag ends on whole pixels,
        // so the times are only expected to match within 0.1.
        const auto range = Orvantis::EditHelper::getSelectedRange(*edit().getEdit());
        ASSERT_NEAR(range.getStart(), start, 0.1);
        ASSERT_NEAR(range.getEnd(), end, 0.1);
    }

    double length() { return edit().getEdit()->getLength(); }

    /** The header of the track that holds the first recorded clip. */
    Orvantis::TrackHeaderComponent* headerOfTheTake()
    {
        auto clips = Orvantis::EditHelper::getAllAudioClips(*edit().getEdit(), {});
        // Null until a clip exists, which lets callers poll this method while the take is still
        // arriving.
        if (clips.isEmpty())
            return nullptr;
        // Headers and clips are matched by the track object they share, so the order of the
        // headers does not matter.
        for (auto* header : timeline().getTrackHeaders())
            if (header->track.get() == clips[0]->getTrack())
                return header;
        return nullptr;
    }

    /** Whether the document's track of that name holds a plug-in of the type in the rack's slot. */
    static bool documentHoldsRackEffect(const juce::File& document, const juce::String& trackName,
                                        const juce::String& type, int slot)
    {
        // Text that is not valid XML gives an invalid tree without children. The loops then do not
        // run and the answer is false.
        const auto project = juce::ValueTree::fromXml(document.loadFileAsString());
        const auto tracks = project.getChildWithName(engine::IDs::EDIT);
        // The loop visits all children of the edit, whatever their type; the name picks out the
        // track.
        for (const auto& track : tracks)
            if (track[engine::IDs::name].toString() == trackName)
                for (const auto& plugin : track)
                    if (plugin.hasType(engine::IDs::PLUGIN) && plugin[engine::IDs::type].toString() == type &&
                        (int) plugin[Orvantis::EffectDialogContent::effectRackIndexPropertyId] == slot)
                        return true;
        return false;
    }

    /** The effect window on the desktop that shows, titled as given, or null. */
    static Orvantis::EffectDialogWindow* findEffectWindow(const juce::String& title)
    {
        auto& desktop = juce::Desktop::getInstance();
        // JUCE keeps the front-most window last, so counting down finds the one on top first.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = dynamic_cast<Orvantis::EffectDialogWindow*>(desktop.getComponent(i)))
                if (window->isShowing() && window->getName() == title)
                    return window;
        return nullptr;
    }

    /** The offered item in the tree's folder whose name starts so, or null. */
    static juce::TreeViewItem* findOffered(juce::TreeViewItem& folder, const juce::String& namePrefix)
    {
        // Only the start of the unique name is compared, so callers need not know what follows it,
        // as with "Built-in-Reverb-".
        for (int i = 0; i < folder.getNumSubItems(); ++i)
            if (folder.getSubItem(i)->getUniqueName().startsWith(namePrefix))
                return folder.getSubItem(i);
        return nullptr;
    }

    /** The folder of the built-in effects opened with a double click, as a user opens it. */
    void openBuiltinFolder(juce::TreeView& tree, juce::TreeViewItem*& folder)
    {
        // The folder is handed back through a reference because the ASSERT macros need a function
        // that returns void.
        folder = findOffered(*tree.getRootItem(), "Builtin Plugins");
        ASSERT_NE(folder, nullptr);
        // Passing true gives the position relative to the tree view, which is the component that
        // is clicked.
        ASSERT_TRUE(input().doubleClick(tree, folder->getItemPosition(true).getCentre()));
        ASSERT_TRUE(LiveInput::waitUntil([&] { return folder->isOpen(); })) << "a double click opens the folder";
    }

    /** Clicks the item's row once the tree shows it. */
    void clickItem(juce::TreeView& tree, juce::TreeViewItem& item)
    {
        juce::Component* row = nullptr;
        // The tree makes components only for rows in view, so there may be none until it has laid
        // out the opened folder. The condition stores the row as it tests it.
        ASSERT_TRUE(LiveInput::waitUntil([&] { return (row = tree.getItemComponent(&item)) != nullptr; }));
        ASSERT_TRUE(input().click(*row));
    }
};

TEST_F(EditingARecording, ARangeCutFromTheTakeIsPastedAtItsEndAndStaysAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Cut Show"));
    ASSERT_NO_FATAL_FAILURE(recordTake(3.0));
    // The clip components are made after the clips in the edit, so both counts have to agree
    // before the timeline is used.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return timeline().getClipComponents().size() == countAudioClips(); }));
    const auto recorded = length();
    screens->take("take on the timeline");

    ASSERT_NO_FATAL_FAILURE(selectRange(1.0, 2.0));
    screens->take("range selected");
    // Copying comes before removing, since the range would no longer be there to copy.
    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::copy));
    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::remove));
    // The gap closes when the range goes, so the edit gets shorter: a length of 3.0 becomes 2.0
    // after cutting 1.0 to 2.0.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return std::abs(length() - (recorded - 1.0)) < 0.1; }))
        << "the range is cut out: " << length();
    screens->take("range cut");

    // Paste needs a selection and goes to the play position: the end, after Skip Forward.
    auto* firstClip = timeline().getClipComponents()[0];
    ASSERT_TRUE(input().click(*firstClip, {10, firstClip->getHeight() / 2}));
    ASSERT_TRUE(input().click(edit().getSkipForwardButton()));
    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::paste));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return std::abs(length() - recorded) < 0.1; }))
        << "the cut second is pasted at the end: " << length();
    screens->take("pasted at the end");

    // Cutting and pasting may split the take, so the count is taken here and compared after
    // reopening, not assumed.
    const auto clips = countAudioClips();
    ASSERT_NO_FATAL_FAILURE(saveFromMenu());
    ASSERT_NO_FATAL_FAILURE(closeProject());
    ASSERT_NO_FATAL_FAILURE(reopenProject("Cut Show"));
    EXPECT_EQ(countAudioClips(), clips);
    EXPECT_NEAR(length(), recorded, 0.1);
}

TEST_F(EditingARecording, AReverbAddedToTheTakesTrackThroughItsEffectWindowIsThereAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Effect Show"));
    ASSERT_NO_FATAL_FAILURE(recordTake(2.0));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return headerOfTheTake() != nullptr; }));
    auto& header = *headerOfTheTake();
    // The name and the ID are copied because the header belongs to a window that closes with the
    // project. The ID finds the track again afterwards.
    const auto trackName = header.track->getName();
    const auto trackId = header.track->itemID;

    ASSERT_TRUE(input().click(header.getEffectButton()));
    Orvantis::EffectDialogWindow* window = nullptr;
    // The window's title carries the track's name, which tells it from the effect window of
    // another track.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return (window = findEffectWindow("Effect - " + trackName)) != nullptr; }));
    auto& rack = window->getContent();
    auto& tree = rack.getTreeView();
    screens->take("effect window");

    juce::TreeViewItem* builtins = nullptr;
    ASSERT_NO_FATAL_FAILURE(openBuiltinFolder(tree, builtins));
    auto* reverb = findOffered(*builtins, "Built-in-Reverb-");
    ASSERT_NE(reverb, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickItem(tree, *reverb));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return reverb->isSelected(); })) << "a click selects the effect";
    screens->take("reverb chosen");

    auto& slot = rack.getSlot(0);
    ASSERT_TRUE(input().click(slot.getAddButton()));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return slot.getPlugin() != nullptr; })) << "the + button adds it";
    EXPECT_EQ(slot.getNameLabel().getText(), "Reverb") << "the rack lists it";
    screens->take("reverb in the rack");

    auto* closeButton = window->getCloseButton();
    ASSERT_NE(closeButton, nullptr);
    ASSERT_TRUE(input().click(*closeButton));
    // The window is asked for through the header, which must still hold it after the click:
    // closing is expected to hide the window, not to delete it.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return !header.getEffectWindow()->isShowing(); }));

    ASSERT_NO_FATAL_FAILURE(saveByKey());
    // Taken before closing, while there still is a current project to ask.
    const auto document = app.getProjects().getCurrentProject()->file;
    ASSERT_NO_FATAL_FAILURE(closeProject());
    // The file is checked on its own, so a failure here means the saving went wrong, and one
    // further down the loading.
    EXPECT_TRUE(documentHoldsRackEffect(document, trackName, "reverb", 0)) << document.loadFileAsString();

    ASSERT_NO_FATAL_FAILURE(reopenProject("Effect Show"));
    auto* track = edit().getEdit()->findTrackForID(trackId);
    ASSERT_NE(track, nullptr) << trackName;
    // The position in the track's plug-in list and the slot in the rack are separate values. The
    // slot is a property on the plug-in's state, checked last.
    auto* plugin = track->pluginList[0];
    ASSERT_NE(plugin, nullptr) << "the track keeps its effect";
    EXPECT_EQ(plugin->getPluginType(), "reverb");
    EXPECT_EQ((int) plugin->state[Orvantis::EffectDialogContent::effectRackIndexPropertyId], 0) << "in the first slot";
}

} // namespace
} // namespace halden::test

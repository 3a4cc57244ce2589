/*
 * Lets the user fill a track's effect slots from a tree of built-in and scanned effects. The
 * selected tree item is what a slot's add button creates; the new plug-in's state is tagged with
 * the slot number and inserted into the track. The slots keep no plug-in of their own but look it
 * up in the track's state each time, so an edit from any source only has to trigger
 * refreshSlots(). That updates them at once and again asynchronously. Slots close their plug-in's
 * window when they are destroyed.
 */
#include "UI/Effects/EffectDialogContent.h"
#include "Core/AssetUtility.h"
#include "UI/Effects/ShownPluginName.h"

namespace Orvantis
{

namespace
{
constexpr int slotHeight = 32, titleHeight = 28, buttonAreaHeight = 40, margin = 4;
const juce::Colour titleColour{0xffa3a3a3}, slotLabelColour{0xffd3d3d3}, treeBackground{0xffececec},
    treeFrame{0xffc9c9c9};

// Keeps the order of the children and skips those of other types, so a position in the result
// counts plug-ins only, not all children of the track.
juce::Array<juce::ValueTree> getTreesOfPluginType(juce::ValueTree& tree)
{
    juce::Array<juce::ValueTree> plugins;
    for (auto child : tree)
        if (child.hasType(engine::IDs::PLUGIN))
            plugins.add(child);
    return plugins;
}

/** One effect that can be created: a built-in one or a scanned plug-in. */
class PluginTreeItem : public juce::TreeViewItem
{
public:
    PluginTreeItem(int number, const juce::String& name, const juce::String& type) : xmlType(type), isPlugin(false)
    {
        desc.name = juce::translate(name);
        // The number sets the built-in effects apart: the first gets "1_trkbuiltin", the second
        // "2_trkbuiltin".
        desc.fileOrIdentifier = juce::String(number) + "_trkbuiltin";
        desc.pluginFormatName = "Built-in";
        desc.category = type;
        desc.isInstrument = false;
    }

    explicit PluginTreeItem(const juce::PluginDescription& scanned)
        : desc(scanned), xmlType(engine::ExternalPlugin::xmlTypeName), isPlugin(true)
    {
    }

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override
    {
        // The tree view identifies items by this name when it saves and restores its openness
        // state, so it should differ between siblings.
        return desc.fileOrIdentifier.startsWith("rackpreset::") ? desc.fileOrIdentifier : desc.createIdentifierString();
    }
    int getItemHeight() const override { return 28; }
    std::unique_ptr<juce::Component> createItemComponent() override { return std::make_unique<ItemView>(*this); }

    void itemClicked(const juce::MouseEvent&) override { setSelected(true, true); }

    void itemSelectionChanged(bool) override
    {
        // Selecting can happen while the item is in no view, or in a view outside the dialog; then
        // there are no slots to refresh.
        if (auto* view = getOwnerView())
            if (auto* dialog = view->findParentComponentOfClass<EffectDialogContent>())
                dialog->refreshSlots();
    }

    juce::PluginDescription desc;
    juce::String xmlType;
    bool isPlugin;

private:
    /** The row of an item: its name, lit while hovered or selected. */
    struct ItemView : juce::Component
    {
        explicit ItemView(PluginTreeItem& owner) : item(owner) {}

        void paint(juce::Graphics& g) override
        {
            auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
            if (isMouseOverOrDragging(true))
                g.fillAll(hoverColour);

            // Drawn after the hover colour, so a selected row looks the same whether or not the
            // mouse is over it.
            if (item.isSelected())
            {
                g.fillAll(lookAndFeel.findColour(juce::PopupMenu::highlightedBackgroundColourId));
                g.setColour(lookAndFeel.findColour(juce::PopupMenu::highlightedTextColourId));
            }
            else
            {
                g.setColour(lookAndFeel.findColour(juce::PopupMenu::textColourId));
            }

            g.setFont((float) getHeight() * 0.8f);
            g.drawText(item.desc.name, 4, 0, getWidth(), getHeight(), juce::Justification::centredLeft, true);
        }

        // The row component receives the press in place of the tree view, so it has to pass it on
        // for the item to become selected.
        void mouseDown(const juce::MouseEvent& e) override { item.itemClicked(e); }
        void mouseMove(const juce::MouseEvent&) override { repaint(); }
        void mouseEnter(const juce::MouseEvent&) override { repaint(); }
        void mouseExit(const juce::MouseEvent&) override { repaint(); }

        PluginTreeItem& item;
        const juce::Colour hoverColour{0xffe5f3ff};
    };
};

/** A folder of the tree. */
class PluginTreeGroup : public juce::TreeViewItem
{
public:
    explicit PluginTreeGroup(const juce::String& groupName) : name(groupName) {}

    /** The root: the built-in effects, then the scanned plug-ins by category. */
    explicit PluginTreeGroup(juce::KnownPluginList::PluginTree& tree) : name("Plugins")
    {
        auto builtins = std::make_unique<PluginTreeGroup>(juce::translate("Builtin Plugins"));
        const std::pair<const char*, const char*> effects[] = {
            {NEEDS_TRANS("NoiseGate"), "noisegate"},
            {NEEDS_TRANS("4-Band Equaliser"), "4bandEq"},
            {NEEDS_TRANS("Reverb"), "reverb"},
            {NEEDS_TRANS("Delay"), "delay"},
            {NEEDS_TRANS("Chorus"), "chorus"},
            {NEEDS_TRANS("Phaser"), "phaser"},
            {NEEDS_TRANS("Compressor/Limiter"), "compressor"},
            {NEEDS_TRANS("Pitch Shifter"), "pitchShifter"},
            {NEEDS_TRANS("Low/High-Pass Filter"), "lowpass"},
        };
        int number = 0;
        // The names are only marked for translation in the table; the item's constructor
        // translates them. The increment comes first, so numbering starts at 1 and follows the
        // table: inserting an entry in the middle renumbers those after it.
        for (auto& [effectName, type] : effects)
            builtins->addSubItem(new PluginTreeItem(++number, effectName, type));
        // addSubItem() takes ownership, hence the release().
        addSubItem(builtins.release());

        populateFromJucePluginTree(tree);
    }

    void populateFromJucePluginTree(juce::KnownPluginList::PluginTree& tree)
    {
        // Folders are added before the plug-ins of the same level, and each folder fills itself by
        // recursion. One with neither plug-ins nor subfolders is left out.
        for (auto* folder : tree.subFolders)
        {
            if (folder->plugins.isEmpty() && folder->subFolders.isEmpty())
                continue;
            auto group = std::make_unique<PluginTreeGroup>(folder->folder);
            group->populateFromJucePluginTree(*folder);
            addSubItem(group.release());
        }

        // The item copies the description, so the plug-in tree can be discarded once the items are
        // built.
        for (auto& plugin : tree.plugins)
            addSubItem(new PluginTreeItem(plugin));
    }

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return name; }
    int getItemHeight() const override { return 28; }

    void paintItem(juce::Graphics& g, int width, int height) override
    {
        g.setColour(juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::PopupMenu::textColourId));
        g.setFont((float) height * 0.8f);
        g.drawText(name, 4, 0, width, height, juce::Justification::centredLeft, true);
    }

    juce::String name;
};

/** The scanned effects (instruments left out) in folders by category. */
std::unique_ptr<juce::KnownPluginList::PluginTree> createEffectPluginTreeSortByCategory(engine::Engine& engine)
{
    juce::Array<juce::PluginDescription> effects;
    for (auto& type : engine.getPluginManager().knownPluginList.getTypes())
        if (!type.isInstrument)
            effects.add(type);

    return juce::KnownPluginList::createTree(effects, juce::KnownPluginList::sortByCategory);
}

void forgetWindow(engine::Plugin& plugin)
{
    // A plug-in may have no window state, in which case there is nothing to close.
    if (auto& state = plugin.windowState; state != nullptr)
    {
        state->lastWindowBounds = {};
        state->deleteWindow();
        state->stopTimer();
    }
}
} // namespace

/** The six slots, one under the other. */
class EffectDialogContent::EffctRackStackComponent : public juce::Component
{
public:
    explicit EffctRackStackComponent(EffectDialogContent& owner) : dialog(owner)
    {
        for (int i = 0; i < numSlots; ++i)
            addAndMakeVisible(slots.add(new EffectRackComponent(i, dialog)));
    }

    void resized() override
    {
        // The height is cut to what the stack has left and never goes negative: in a stack 80
        // high, the third slot starts at 64 and gets 16, and the fourth gets 0.
        for (int n = 0; n < slots.size(); ++n)
            slots[n]->setBounds(0, slotHeight * n, getWidth(),
                                juce::jmax(0, juce::jmin(slotHeight, getHeight() - slotHeight * n)));
    }

    juce::OwnedArray<EffectRackComponent> slots;
    EffectDialogContent& dialog;
};

//==============================================================================
EffectDialogContent::EffectDialogContent(engine::Track& trackToShow) : track(trackToShow)
{
    rackTitle.setText(juce::translate("Effects applied to the track"), juce::dontSendNotification);
    rackTitle.setColour(juce::Label::textColourId, titleColour);
    addAndMakeVisible(rackTitle);

    slotStack = std::make_unique<EffctRackStackComponent>(*this);
    // The false leaves ownership with slotStack; the viewport must not delete the component as
    // well.
    viewport.setViewedComponent(slotStack.get(), false);
    addAndMakeVisible(viewport);

    listTitle.setText(juce::translate("List of available effects"), juce::dontSendNotification);
    listTitle.setColour(juce::Label::textColourId, titleColour);
    addAndMakeVisible(listTitle);

    auto tree = createEffectPluginTreeSortByCategory(track.edit.engine);
    rootItem = std::make_unique<PluginTreeGroup>(*tree);
    treeView.setRootItem(rootItem.get());
    treeView.setRootItemVisible(false);
    treeView.setColour(juce::TreeView::backgroundColourId, treeBackground);
    addAndMakeVisible(treeView);

    pluginButton.setButtonText(juce::translate("Plugin"));
    pluginButton.onClick = [this] { openScanner(); };
    addAndMakeVisible(pluginButton);

    // Registered only after the slots exist, because each change of the state runs refreshSlots(),
    // which goes through slotStack.
    track.state.addListener(this);
    refreshSlots();
}

EffectDialogContent::~EffectDialogContent()
{
    track.state.removeListener(this);
    // The tree view does not own its root, and rootItem is declared after treeView and so
    // destroyed before it. Detaching first keeps the view from holding a deleted item.
    treeView.setRootItem(nullptr);
    viewport.setViewedComponent(nullptr, false);
}

EffectDialogContent::EffectRackComponent& EffectDialogContent::getSlot(int index) const
{
    // The index must be from 0 to numSlots - 1; outside that the array yields null, which is
    // dereferenced here.
    return *slotStack->slots[index];
}

void EffectDialogContent::refreshSlots()
{
    updateSlotViews();
    triggerAsyncUpdate();
}

void EffectDialogContent::updateSlotViews() const
{
    for (auto* slot : slotStack->slots)
        slot->updateView();
}

void EffectDialogContent::handleAsyncUpdate()
{
    // The track's plug-in list may hear of a change after we do; look again once it has.
    updateSlotViews();
    repaint();
}

void EffectDialogContent::closeAllPluginWindow() const
{
    for (auto* slot : slotStack->slots)
        if (auto* plugin = slot->getPlugin())
            forgetWindow(*plugin);
}

void EffectDialogContent::addPluginToSlot(int slotIndex)
{
    // The cast fails for a folder and for an empty selection. No plug-in is then created and the
    // call only refreshes the slots.
    auto* item = dynamic_cast<PluginTreeItem*>(treeView.getSelectedItem(0));
    auto plugin = item != nullptr ? track.edit.getPluginCache().createNewPlugin(item->xmlType, item->desc) : nullptr;

    if (plugin != nullptr)
    {
        // Tagged before the insertion, so the slots recognise the plug-in as soon as it appears in
        // the track. The null undo manager keeps this write out of the undo history.
        plugin->state.setProperty(effectRackIndexPropertyId, slotIndex, nullptr);

        if (auto* filter = dynamic_cast<engine::LowPassPlugin*>(plugin.get()))
        {
            // A rack filter starts as a rumble filter.
            if (filter->frequencyValue.get() != 100.0f ||
                !filter->state.hasProperty(filter->frequencyValue.getPropertyID()))
                filter->frequencyValue = 100.0f;
            // As with the frequency, the value is also assigned when the state lacks the property,
            // so the mode is stored even if it equals the default.
            if (filter->mode.get() != engine::LowPassPlugin::highPassMode ||
                !filter->state.hasProperty(filter->mode.getPropertyID()))
                filter->mode = juce::String(engine::LowPassPlugin::highPassMode);
        }

        // Ahead of the first plug-in that is in no slot or in a later one.
        auto plugins = getTreesOfPluginType(track.state);
        int position = plugins.size();
        // Say the track holds slots 1 and 4, then a plug-in in no slot. Adding to slot 3 stops at
        // slot 4 and inserts at 1; adding to slot 5 passes both and inserts at 2. If nothing stops
        // the loop, the plug-in goes to the end.
        for (int i = 0; i < plugins.size(); ++i)
        {
            const auto& entry = plugins.getReference(i);
            const auto index =
                entry.hasProperty(effectRackIndexPropertyId) ? (int) entry[effectRackIndexPropertyId] : -1;
            if (index < 0 || index >= slotIndex)
            {
                position = i;
                break;
            }
        }

        track.pluginList.insertPlugin(plugin->state, position);
    }

    refreshSlots();
}

void EffectDialogContent::openScanner()
{
    auto& engine = track.edit.engine;
    auto& manager = engine.getPluginManager();

    auto list = std::make_unique<juce::PluginListComponent>(manager.pluginFormatManager, manager.knownPluginList,
                                                            manager.pluginScanner.getDeadMansPedalFile(),
                                                            &engine.getApplicationSettings());
    // The size has to be set before the launch, as the dialog window takes its size from its
    // content.
    list->setSize(800, 600);
    list->setOptionsButtonText(juce::translate("Options..."));

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = juce::translate("Plugin");
    options.dialogBackgroundColour = juce::Colours::black;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    options.useBottomRightCornerResizer = true;
    options.content.setOwned(list.release());

    auto* window = options.launchAsync();
    // The tree is rebuilt when the scanner closes, whatever its result. The window runs
    // asynchronously and this dialog may be gone by then, so the callback holds a SafePointer and
    // checks it.
    juce::ModalComponentManager::getInstance()->attachCallback(
        window, juce::ModalCallbackFunction::create(
                    [dialog = SafePointer<EffectDialogContent>(this)](int)
                    {
                        if (dialog != nullptr)
                            dialog->rebuildTree();
                    }));
}

void EffectDialogContent::rebuildTree()
{
    // Rebuilding replaces every item, so the open folders, scroll position and selection are saved
    // first and matched to the new items by unique name.
    auto openness = treeView.getOpennessState(true);
    // The old root must leave the view before the assignment to rootItem below deletes it.
    treeView.setRootItem(nullptr);

    auto tree = createEffectPluginTreeSortByCategory(track.edit.engine);
    rootItem = std::make_unique<PluginTreeGroup>(*tree);
    treeView.setRootItem(rootItem.get());
    // There may be no saved state, for instance when the view had no root.
    if (openness != nullptr)
        treeView.restoreOpennessState(*openness, true);

    triggerAsyncUpdate();
}

void EffectDialogContent::resized()
{
    // In a dialog 1060 wide the area is 1000: 600 go to the rack and 400 to the list, and the
    // margin of 4 on each side leaves 592 and 392. The jmax calls keep a very small dialog from
    // producing negative sizes.
    auto area = juce::Rectangle<int>(30, 16, juce::jmax(0, getWidth() - 60), juce::jmax(0, getHeight() - 46));
    auto left = area.removeFromLeft((int) (0.6 * area.getWidth())).reduced(margin);
    auto right = area.reduced(margin);

    auto placeTitle = [](juce::Label& label, juce::Rectangle<int>& column)
    {
        label.setBounds(column.removeFromTop(juce::jmin(titleHeight, column.getHeight())));
        label.setFont((float) label.getHeight() * 0.8f);
    };

    placeTitle(rackTitle, left);
    viewport.setBounds(left.reduced(margin));
    // The stack keeps its full height of 6 * 32 = 192 whatever the viewport's height, so a low
    // dialog scrolls the slots instead of squeezing them.
    slotStack->setSize(juce::jmax(0, viewport.getWidth() - 12), numSlots * slotHeight);

    placeTitle(listTitle, right);
    // The button takes its strip from the bottom first; the tree gets what remains between it and
    // the title.
    pluginButton.setBounds(right.removeFromBottom(juce::jmin(buttonAreaHeight, right.getHeight())).reduced(margin));
    treeView.setBounds(right.reduced(margin));
}

void EffectDialogContent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
    g.setColour(treeFrame);
    // Drawn one pixel outside the tree view, which as a child would otherwise paint over the
    // frame.
    g.drawRect(treeView.getBounds().expanded(1), 1);
}

//==============================================================================
EffectDialogContent::EffectRackComponent::EffectRackComponent(int index, EffectDialogContent& dialog)
    : slotIndex(index), owner(dialog)
{
    // The slot itself lets clicks through, while its label and buttons still receive theirs.
    setInterceptsMouseClicks(false, true);

    nameLabel.setJustificationType(juce::Justification::centredLeft);
    nameLabel.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    nameLabel.setColour(juce::Label::backgroundColourId, slotLabelColour);
    nameLabel.onClick = [this] { openWindow(); };
    addAndMakeVisible(nameLabel);

    auto setUpButton = [this](IconTextButton& button, const char* text, const char* icon, std::function<void()> onClick)
    {
        button.setButtonText(juce::translate(text));
        button.setShowText(false);
        button.setShowIcon(true);
        button.setIcon(getImageFromAssets(icon));
        button.onClick = std::move(onClick);
        addAndMakeVisible(button);
    };
    setUpButton(addButton, "+", "Icons/Effect_Add.png", [this] { owner.addPluginToSlot(slotIndex); });
    setUpButton(removeButton, "-", "Icons/Common_Delete.png", [this] { removePlugin(); });

    // Updates this slot alone: the owner's slotStack is not assigned until all slots are
    // constructed, so owner.refreshSlots() cannot be used here.
    updateView();
}

EffectDialogContent::EffectRackComponent::~EffectRackComponent()
{
    if (auto* plugin = getPlugin())
        forgetWindow(*plugin);
}

int EffectDialogContent::EffectRackComponent::getRelatedPluginIndex() const
{
    // Plug-ins in no slot count towards the position too: with states for slot 0, no slot and slot
    // 3, slot 3 yields 2. If two states carry the same slot number, the first one is found.
    auto plugins = getTreesOfPluginType(owner.track.state);
    for (int i = 0; i < plugins.size(); ++i)
        if (plugins.getReference(i).hasProperty(effectRackIndexPropertyId) &&
            (int) plugins.getReference(i)[effectRackIndexPropertyId] == slotIndex)
            return i;
    return -1;
}

engine::Plugin* EffectDialogContent::EffectRackComponent::getPlugin() const
{
    // A position past the list's end counts as an empty slot.
    auto index = getRelatedPluginIndex();
    // The position was counted among the state's plug-in children but is used on the track's
    // plug-in list, so the two must be in the same order.
    return index >= 0 && index < owner.track.pluginList.size() ? owner.track.pluginList[index] : nullptr;
}

void EffectDialogContent::EffectRackComponent::updateView() const
{
    auto* plugin = getPlugin();
    nameLabel.setText(plugin != nullptr ? getShownPluginName(*plugin) : juce::translate("(empty)"),
                      juce::dontSendNotification);
    // Exactly one of the two buttons is enabled, so the add button cannot put a second plug-in
    // into an occupied slot.
    addButton.setEnabled(plugin == nullptr);
    removeButton.setEnabled(plugin != nullptr);
}

void EffectDialogContent::EffectRackComponent::openWindow() const
{
    if (auto* plugin = getPlugin(); plugin != nullptr && plugin->windowState != nullptr)
        plugin->windowState->showWindowExplicitly();
}

void EffectDialogContent::EffectRackComponent::removePlugin()
{
    if (auto* plugin = getPlugin())
    {
        // The window is closed while the plug-in is still in the track, before it is deleted.
        forgetWindow(*plugin);
        plugin->deleteFromParent();
    }
    owner.refreshSlots();
}

void EffectDialogContent::EffectRackComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Two squares of the slot's height are kept free at the right. At 300 by 32 the label is 234
    // wide and 28 high, the add button's square starts at 236 and the remove button's at 268.
    nameLabel.setBounds(0, 2, juce::jmax(0, w - 2 * h - 2), juce::jmax(0, h - 4));
    nameLabel.setFont((float) nameLabel.getHeight() * 0.6f);
    addButton.setBounds(juce::Rectangle<int>(w - 2 * h, 0, h, h).reduced(2));
    removeButton.setBounds(juce::Rectangle<int>(w - h, 0, h, h).reduced(2));
    updateView();
    repaint();
}

} // namespace Orvantis

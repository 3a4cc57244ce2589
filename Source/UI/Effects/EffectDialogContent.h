#pragma once

#include "UI/Common/IconTextButton.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** A track's effect rack of six numbered slots beside the tree of the effects one can add.

    A rack plug-in is a plug-in of the track whose state carries "effectRackIndex" (0 to 5), the
    slot it occupies; nothing else is stored, so the slots follow the track's state, undo
    included. Rack plug-ins stay in slot order ahead of the track's own plug-ins. Message thread
    only.
*/
class EffectDialogContent : public juce::Component,
                            private juce::AsyncUpdater,
                            private engine::ValueTreeAllEventListener
{
public:
    static inline const juce::Identifier effectRackIndexPropertyId{"effectRackIndex"};
    static constexpr int numSlots = 6;

    class EffectRackComponent;

    explicit EffectDialogContent(engine::Track&);
    ~EffectDialogContent() override;

    /** Closes every rack plug-in's window, forgetting where it was, so it reopens at the default place. */
    void closeAllPluginWindow() const;

    void resized() override;
    void paint(juce::Graphics&) override;

    EffectRackComponent& getSlot(int index) const;
    juce::TreeView& getTreeView() { return treeView; }
    juce::TextButton& getPluginButton() { return pluginButton; }

    /** Brings every slot up to date and repaints soon; the tree calls it when its selection changes. */
    void refreshSlots();

private:
    class EffctRackStackComponent;
    friend class EffectRackComponent;

    void addPluginToSlot(int slotIndex);
    void openScanner();
    void rebuildTree();
    void valueTreeChanged() override { refreshSlots(); }
    void handleAsyncUpdate() override;
    void updateSlotViews() const;

    juce::Label rackTitle;
    std::unique_ptr<EffctRackStackComponent> slotStack;
    juce::Viewport viewport;
    juce::Label listTitle;
    juce::TreeView treeView;
    std::unique_ptr<juce::TreeViewItem> rootItem;
    juce::TextButton pluginButton;
    engine::Track& track;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EffectDialogContent)
};

/** One slot: the effect's name (a click opens its window), an add and a remove button. */
class EffectDialogContent::EffectRackComponent : public juce::Component
{
public:
    EffectRackComponent(int index, EffectDialogContent& owner);
    ~EffectRackComponent() override;

    void updateView() const;

    /** The position among the track's plug-ins of the one in this slot; -1 when empty. */
    int getRelatedPluginIndex() const;

    /** The plug-in in this slot, or null. */
    engine::Plugin* getPlugin() const;

    void resized() override;

    /** A label that reports presses. */
    struct ClickableLabel : juce::Label
    {
        std::function<void()> onClick;
        void mouseDown(const juce::MouseEvent&) override
        {
            if (onClick)
                onClick();
        }
    };

    ClickableLabel& getNameLabel() { return nameLabel; }
    IconTextButton& getAddButton() { return addButton; }
    IconTextButton& getRemoveButton() { return removeButton; }

private:
    void openWindow() const;
    void removePlugin();

    mutable ClickableLabel nameLabel;
    mutable IconTextButton addButton{"@rectangle@default"};
    mutable IconTextButton removeButton{"@rectangle@light"};
    const int slotIndex;
    EffectDialogContent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EffectRackComponent)
};

} // namespace Orvantis

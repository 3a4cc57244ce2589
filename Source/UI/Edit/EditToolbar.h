#pragma once

#include "UI/Edit/EditToolButton.h"

#include <Engine/engine.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class EditViewState;
class IconStore;

/** The row of edit tools under the edit window's header. Each tool invokes one of the window's
    commands asynchronously through its command manager; the toolbar edits nothing itself. The
    window sets the tools' enabled and toggle states from the open edit it hands over. When the
    toolbar is narrower than the row, the row scrolls sideways between two arrow buttons. A click
    on a tool leaves the keys with the edit window, so its shortcuts work straight after. Message
    thread only. */
class EditToolbar : public juce::Component, private juce::ScrollBar::Listener
{
public:
    EditToolbar(juce::ApplicationCommandManager&, IconStore&);
    ~EditToolbar() override;

    /** The tool that invokes the command, or null when no tool does. */
    EditToolButton* getTool(int commandID);

    /** The open edit, its timeline's view and its selection, whose states the tools show; all
        null while no edit is open. They must outlive the toolbar or be replaced first. */
    void setEditContext(EditViewState*, engine::Edit*, engine::SelectionManager*);
    EditViewState* getEditViewState() const { return editViewState; }
    engine::Edit* getEdit() const { return edit; }
    engine::SelectionManager* getSelectionManager() const { return selectionManager; }

    EditToolButton& getScrollLeftButton() { return scrollLeftButton; }
    EditToolButton& getScrollRightButton() { return scrollRightButton; }
    juce::Viewport& getViewport() { return viewport; }
    juce::Component& getRow() { return *viewport.getViewedComponent(); }
    const juce::OwnedArray<juce::DrawablePath>& getSeparators() const { return separators; }

    static constexpr int MAXIMUM_ROW_WIDTH = 1280;
    static constexpr int SEPARATOR_SLOT_WIDTH = 15;
    static constexpr juce::uint32 BACKGROUND_COLOUR = 0xff044a78;

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    struct Tool
    {
        int commandID;
        std::unique_ptr<EditToolButton> button;
    };

    void addTool(int commandID, const char* text, const char* iconPath);
    void layOutRow(int height);
    void placeSeparator(juce::DrawablePath&, juce::Rectangle<int> slot);
    void updateScrollButtons();
    void scrollBarMoved(juce::ScrollBar*, double) override;

    juce::ApplicationCommandManager& commandManager;
    IconStore& icons;
    EditViewState* editViewState = nullptr;
    engine::Edit* edit = nullptr;
    engine::SelectionManager* selectionManager = nullptr;
    juce::Viewport viewport;
    std::vector<Tool> tools;
    juce::OwnedArray<juce::DrawablePath> separators;
    EditToolButton scrollLeftButton{{}};
    EditToolButton scrollRightButton{{}};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditToolbar)
};

} // namespace Orvantis

/*
 * Builds a row of command buttons inside a viewport and fits it to the toolbar's width, with arrow
 * buttons when the row is too wide. The constructor creates the tools and separators, rowOrder
 * decides where they stand, and resized lays out the row before it chooses an arrangement. Command
 * IDs tie the parts together: a click sends one to the command manager, and getTool finds a tool
 * by it. The viewport's hidden scroll bar holds the scroll position, and its listener callback
 * keeps the arrows' enabled states in step.
 */
#include "UI/Edit/EditToolbar.h"

#include "UI/Common/IconStore.h"
#include "UI/Edit/EditCommandIDs.h"

namespace Orvantis
{

namespace
{
// What the row shows from left to right: a command's tool, or a separator (0).
constexpr int rowOrder[] = {EditCommandIDs::undo,
                            EditCommandIDs::redo,
                            0,
                            EditCommandIDs::split,
                            EditCommandIDs::combine,
                            EditCommandIDs::copy,
                            0,
                            EditCommandIDs::paste,
                            EditCommandIDs::insert,
                            EditCommandIDs::deleteRange,
                            EditCommandIDs::remove,
                            0,
                            EditCommandIDs::regionMute,
                            EditCommandIDs::regionPlay,
                            0,
                            EditCommandIDs::multiSelect};
// Must equal the number of zeros in rowOrder, because layOutRow takes one separator for each zero
// without checking the index.
constexpr int numberOfSeparators = 4;
} // namespace

EditToolbar::EditToolbar(juce::ApplicationCommandManager& manager, IconStore& iconStore)
    : commandManager(manager), icons(iconStore)
{
    addTool(EditCommandIDs::undo, "Undo", "Icons/Edit_Tool_Undo.png");
    addTool(EditCommandIDs::redo, "Redo", "Icons/Edit_Tool_Redo.png");
    addTool(EditCommandIDs::copy, "Copy", "Icons/Edit_Tool_Copy.png");
    addTool(EditCommandIDs::paste, "Paste", "Icons/Edit_Tool_Paste.png");
    addTool(EditCommandIDs::multiSelect, "Multi Select", "Icons/Edit_Tool_MultiSelect.png");
    addTool(EditCommandIDs::regionMute, "Region Mute", "Icons/Edit_Tool_Silence.png");
    addTool(EditCommandIDs::regionPlay, "Region Play", "Icons/Edit_Tool_SilenceNonSelected.png");
    addTool(EditCommandIDs::combine, "Combine", "Icons/Edit_Tool_Combine.png");
    addTool(EditCommandIDs::split, "Split", "Icons/Edit_Tool_Split.png");
    addTool(EditCommandIDs::insert, "Insert", "Icons/Edit_Tool_Insert.png");
    addTool(EditCommandIDs::remove, "Remove", "Icons/Edit_Tool_Remove.png");
    addTool(EditCommandIDs::deleteRange, "TOOL_Delete", "Icons/Edit_Tool_Delete.png");

    for (int i = 0; i < numberOfSeparators; ++i)
        separators.add(new juce::DrawablePath());

    // The viewport owns and deletes the row. Tools and separators stay owned by their own members;
    // being children of the row makes them scroll with it.
    auto* row = new juce::Component();
    viewport.setViewedComponent(row, true);
    addAndMakeVisible(viewport);
    for (auto& tool : tools)
        row->addAndMakeVisible(*tool.button);
    for (auto* separator : separators)
        row->addAndMakeVisible(separator);

    scrollLeftButton.showText = false;
    scrollRightButton.showText = false;
    scrollLeftButton.setIcon(icons.get("Icons/Edit_Tool_Scroll_Left.png"));
    scrollRightButton.setIcon(icons.get("Icons/Edit_Tool_Scroll_Right.png"));
    addChildComponent(scrollLeftButton);
    addChildComponent(scrollRightButton);
    scrollLeftButton.onClick = [this]
    { viewport.getHorizontalScrollBar().moveScrollbarInSteps(-1, juce::sendNotificationAsync); };
    scrollRightButton.onClick = [this]
    { viewport.getHorizontalScrollBar().moveScrollbarInSteps(1, juce::sendNotificationAsync); };

    // An arrow click moves the bar by one single step, so this makes it 200 pixels, or less near
    // either end.
    viewport.setSingleStepSizes(200, 0);
    // The row scrolls by its buttons and the wheel; a click on it leaves the keys to the window.
    viewport.setWantsKeyboardFocus(false);
    viewport.getHorizontalScrollBar().addListener(this);
}

EditToolbar::~EditToolbar()
{
    // The viewport is destroyed after this body and after the members declared below it, so its
    // bar has to stop reporting to the toolbar first.
    viewport.getHorizontalScrollBar().removeListener(this);
}

void EditToolbar::addTool(int commandID, const char* text, const char* iconPath)
{
    auto button = std::make_unique<EditToolButton>(juce::translate(text));
    button->setIcon(icons.get(iconPath));
    // The ID is captured by value because clicks come after this call has returned. Passing true
    // posts the command, so it runs once the click handler is done.
    button->onClick = [this, commandID]
    { commandManager.invoke(juce::ApplicationCommandTarget::InvocationInfo(commandID), true); };
    tools.push_back({commandID, std::move(button)});
}

void EditToolbar::setEditContext(EditViewState* viewState, engine::Edit* openEdit, engine::SelectionManager* selection)
{
    // Only stores the pointers and takes no ownership; the tools' states are not touched here.
    editViewState = viewState;
    edit = openEdit;
    selectionManager = selection;
}

EditToolButton* EditToolbar::getTool(int commandID)
{
    for (auto& tool : tools)
        if (tool.commandID == commandID)
            return tool.button.get();
    return nullptr;
}

void EditToolbar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(BACKGROUND_COLOUR));
}

void EditToolbar::layOutRow(int height)
{
    // Slots are cut from the left of a strip 1280 pixels wide. Once that is used up,
    // removeFromLeft returns empty slots, so more tools or longer captions may need a larger
    // MAXIMUM_ROW_WIDTH.
    juce::Rectangle<int> strip(0, 0, MAXIMUM_ROW_WIDTH, juce::jmax(0, height));
    int separatorIndex = 0;

    for (auto commandID : rowOrder)
    {
        if (commandID == 0)
        {
            placeSeparator(*separators[separatorIndex++], strip.removeFromLeft(SEPARATOR_SLOT_WIDTH));
            continue;
        }
        // The result is not checked for null, so a command added to rowOrder also needs its
        // addTool call in the constructor.
        auto* tool = getTool(commandID);
        tool->setSize(tool->getWidth(), strip.getHeight()); // the ideal width depends on the height
        tool->setBounds(strip.removeFromLeft(tool->getIdealWidth()));
    }
}

void EditToolbar::placeSeparator(juce::DrawablePath& separator, juce::Rectangle<int> slot)
{
    juce::Path bar;
    // The bar is drawn relative to its slot and moved there by the transform. In a slot 40 high it
    // is 24 high, with 8 pixels free above and below.
    bar.addRectangle(7.5f, 8.0f, 1.5f, (float) slot.getHeight() - 16.0f);
    separator.setPath(bar);
    separator.setFill(juce::Colour(0xb2ffffff));
    separator.setTransform(juce::AffineTransform::translation((float) slot.getX() + 0.5f, (float) slot.getY()));
}

void EditToolbar::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    layOutRow(h);

    auto& row = getRow();
    // The row ends where its last tool ends, so this has to name the last command in rowOrder, and
    // layOutRow must have run before it.
    const auto rowWidth = getTool(EditCommandIDs::multiSelect)->getRight();
    const auto spare = w - rowWidth;

    // A toolbar of 1000 with a row of 900 has 100 to spare, so the viewport starts at 50.
    if (spare >= 2)
    {
        viewport.setBounds(spare / 2, 0, w, h);
        row.setBounds(spare / 2, 0, rowWidth, h);
        scrollLeftButton.setVisible(false);
        scrollRightButton.setVisible(false);
    }
    else
    {
        // a scroll button is square to the toolbar's height, so its ideal width needs that height
        scrollLeftButton.setSize(scrollLeftButton.getWidth(), h);
        const auto buttonWidth = juce::jmin(w, scrollLeftButton.getIdealWidth());
        // Arrows 50 wide in a toolbar of 600 leave the viewport 500, from 50 to 550. When the
        // arrows need more than the whole width, the viewport's width stops at 0.
        viewport.setBounds(buttonWidth, 0, juce::jmax(0, w - buttonWidth - scrollLeftButton.getIdealWidth()), h);
        row.setBounds(buttonWidth, 0, rowWidth, h);
        scrollLeftButton.setBounds(0, 0, buttonWidth, h);
        scrollRightButton.setBounds(w - buttonWidth, 0, buttonWidth, h);
        scrollLeftButton.setVisible(true);
        scrollRightButton.setVisible(true);
    }

    // Hides both bars but still allows scrolling without them, which the mouse wheel needs.
    viewport.setScrollBarsShown(false, false, true, true);
    updateScrollButtons();
}

void EditToolbar::updateScrollButtons()
{
    auto& bar = viewport.getHorizontalScrollBar();
    const auto start = bar.getCurrentRangeStart();
    // With 900 pixels of row and 500 in view, the left arrow is disabled at 0 and the right one at
    // 400, where 400 + 500 reaches the limit.
    scrollLeftButton.setEnabled(start != 0.0);
    scrollRightButton.setEnabled(bar.getMaximumRangeLimit() > start + bar.getCurrentRangeSize());
}

void EditToolbar::scrollBarMoved(juce::ScrollBar*, double)
{
    updateScrollButtons();
}

} // namespace Orvantis

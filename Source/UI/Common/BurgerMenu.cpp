/*
 * Shows a whole menu bar as one flat list, with a header row for each top-level menu and the items
 * of its submenus placed directly below. The rows are copies of the model's items and are built
 * anew whenever the model reports a change. Running an item takes three steps: the list box's
 * click callback records the row and input source, mouseUp checks that both still match and
 * invokes the command, and a posted message then tells the model. The index of the top-level menu
 * is kept in a member between the last two steps.
 */
#include "UI/Common/BurgerMenu.h"
#include "UI/Common/CustomMenuBarItemHolder.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace Orvantis
{

namespace
{
// Decides whether an item is replaced by its submenu's contents. With ID 0 there is nothing to
// run, so even an empty submenu counts and simply adds no rows. An item with an ID of its own
// stays a row if its submenu holds nothing but separators.
bool hasRealSubMenu(const juce::PopupMenu::Item& item)
{
    if (item.subMenu == nullptr)
        return false;

    if (item.itemID == 0)
        return true;

    for (juce::PopupMenu::MenuItemIterator it(*item.subMenu); it.next();)
        if (!it.getItem().isSeparator)
            return true;

    return false;
}
} // namespace

BurgerMenu::BurgerMenu()
{
    listBox.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    // The true includes the list's nested components; without it, mouse events on the rows would
    // not reach mouseMove and mouseUp here.
    listBox.addMouseListener(this, true);
    addAndMakeVisible(listBox);
    lookAndFeelChanged();
}

BurgerMenu::~BurgerMenu()
{
    // The model is not owned and may outlive this menu, so it must not keep a pointer to it.
    if (model != nullptr)
        model->removeListener(this);
}

void BurgerMenu::setModel(juce::MenuBarModel* newModel)
{
    // Setting the same model again neither registers a second time nor rebuilds the rows.
    if (newModel == model)
        return;

    if (model != nullptr)
        model->removeListener(this);

    model = newModel;

    if (model != nullptr)
        model->addListener(this);

    rebuild();
}

void BurgerMenu::rebuild()
{
    refresh();
    // This must follow refresh(), as the list box asks for the row count and row components here.
    listBox.updateContent();
    repaint();
}

void BurgerMenu::refresh()
{
    // A command manager announces changes on every focus change, which may fall between a
    // click's press and its release: a click on a row that is still the same item survives.
    const auto clickedRow = lastClickedRow;
    const auto clickedSource = lastClickedInputSource;
    // The ID has to be read before the rows are cleared. It is 0 when no click is pending, which
    // the guard below treats as nothing to keep.
    const auto clickedItemID = juce::isPositiveAndBelow(clickedRow, rows.size()) ? rows[clickedRow].item.itemID : 0;
    lastClickedRow = -1;
    lastClickedInputSource = -1;
    rows.clear();
    // The guard runs on each way out, after the new rows are in place. A click on row 3 with ID 12
    // is kept if row 3 has ID 12 again, and dropped if the items have shifted.
    const juce::ScopeGuard keepTheClick{[&]
                                        {
                                            if (clickedItemID != 0 &&
                                                juce::isPositiveAndBelow(clickedRow, rows.size()) &&
                                                rows[clickedRow].item.itemID == clickedItemID)
                                            {
                                                lastClickedRow = clickedRow;
                                                lastClickedInputSource = clickedSource;
                                            }
                                        }};

    if (model == nullptr)
        return;

    auto names = model->getMenuBarNames();
    for (int i = 0; i < names.size(); ++i)
    {
        Row header;
        header.isMenu = true;
        header.topLevelMenuIndex = i;
        header.item.text = names[i];
        rows.add(header);

        addMenuBarItemsForMenu(model->getMenuForIndex(i, names[i]), i);
    }
}

// Adds a menu's items depth first. Items of a nested submenu get the index of the top-level menu
// they came from, which is what the model expects when one is selected. Separators and the titles
// of opened submenus get no row.
void BurgerMenu::addMenuBarItemsForMenu(const juce::PopupMenu& menu, int topLevelMenuIndex)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        auto& item = it.getItem();

        if (item.isSeparator)
            continue;

        if (hasRealSubMenu(item))
        {
            addMenuBarItemsForMenu(*item.subMenu, topLevelMenuIndex);
            continue;
        }

        rows.add({false, topLevelMenuIndex, item});
    }
}

void BurgerMenu::menuBarItemsChanged(juce::MenuBarModel* changedModel)
{
    // The rows must follow the model's items, or a click would run a stale command.
    if (changedModel == model)
        rebuild();
    else
        setModel(changedModel);
}

//==============================================================================
void BurgerMenu::lookAndFeelChanged()
{
    // A row is twice as high as the menu font, so a font of 17 gives 34, and scrolling moves by
    // one row at a time. The lower limit of 1 avoids a row height of zero.
    auto rowHeight = juce::jmax(1, juce::roundToInt(2.0f * getLookAndFeel().getPopupMenuFont().getHeight()));
    listBox.setRowHeight(rowHeight);
    listBox.getViewport()->setSingleStepSizes(20, rowHeight);
}

void BurgerMenu::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
}

void BurgerMenu::resized()
{
    listBox.setBounds(getLocalBounds());
}

void BurgerMenu::paintListBoxItem(int rowIndex, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // An index past the last row is painted as an empty header, so the area below the items
    // matches the menu's background.
    Row row;
    row.isMenu = true;
    if (juce::isPositiveAndBelow(rowIndex, rows.size()))
        row = rows.getReference(rowIndex);

    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));

    auto hovered = !row.isMenu && rowIndex == mouseOverRow && rowIndex != 0;
    auto& item = row.item;
    juce::Rectangle<int> area(0, 0, width, height);

    if (row.isMenu)
    {
        const juce::Colour colour(HEADER_TEXT_COLOUR);
        drawPopupMenuItem(g, area, true, item.isSeparator, item.isEnabled, rowIsSelected, hovered, item.isTicked,
                          item.subMenu != nullptr, item.text, item.shortcutKeyDescription, item.image.get(), &colour);

        // Each header except the first row gets a line along its bottom edge, inset by 10 pixels
        // on both sides.
        if (rowIndex != 0)
        {
            g.setColour(colour);
            g.fillRect(10, height - 1, juce::jmax(0, width - 20), 1);
        }
        return;
    }

    // Such an item is drawn by its own component, which refreshComponentForRow puts over the row.
    if (item.customComponent != nullptr)
        return;

    const juce::Colour colour(ITEM_TEXT_COLOUR);
    drawPopupMenuItem(g, area, false, item.isSeparator, item.isEnabled, rowIsSelected, hovered, item.isTicked,
                      item.subMenu != nullptr, item.text, item.shortcutKeyDescription, item.image.get(), &colour);
}

void BurgerMenu::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isHeader, bool isSeparator,
                                   bool isActive, bool isHighlighted, bool isMouseOver, bool, bool hasSubMenu,
                                   const juce::String& text, const juce::String& shortcutKeyText,
                                   const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The colour is set here for the separator line and again after the highlight, which replaces
    // it with the row colour.
    if (textColour != nullptr)
        g.setColour(*textColour);

    if (isSeparator)
    {
        g.fillRect(area.getX() + 5, area.getY() + juce::roundToInt((float) area.getHeight() * 0.5f - 0.5f),
                   juce::jmax(10, area.getWidth()) - 10, 1);
        return;
    }

    auto r = area;
    // Selection wins over hovering when both apply; disabled items and headers get neither.
    if ((isHighlighted || isMouseOver) && isActive && !isHeader)
    {
        g.setColour(juce::Colour(isHighlighted ? SELECTED_ROW_COLOUR : HOVERED_ROW_COLOUR));
        g.fillRect(r);
    }

    if (textColour != nullptr)
        g.setColour(*textColour);

    r.reduce(juce::jmin(5, area.getWidth() / 20), 0);

    auto font = getLookAndFeel().getPopupMenuFont();
    // The font may take up at most the row height divided by 1.3: a row of 34 allows about 26, a
    // row of 13 allows 10. A smaller font keeps its size.
    auto maxFontHeight = (float) r.getHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight(maxFontHeight);
    g.setFont(font);

    r.removeFromLeft(juce::roundToInt(maxFontHeight) / 2);

    // The column on the right is taken off even without an icon, so text and shortcuts end at the
    // same place in rows with and without one.
    auto iconArea = r.removeFromRight(juce::roundToInt(maxFontHeight));
    if (icon != nullptr)
    {
        icon->drawWithin(g, iconArea.toFloat(),
                         juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft(juce::roundToInt(maxFontHeight * 0.5f));
    }

    if (hasSubMenu)
    {
        auto arrowH = 0.6f * font.getAscent();
        auto arrowX = (float) r.removeFromRight((int) arrowH).getX();
        OrvantisLookAndFeel::drawSubMenuArrow(g, arrowX, (float) area.getCentreY(), arrowH);
    }

    r.removeFromRight(3);
    r.removeFromLeft(juce::jmin(20, r.getWidth()));
    if (isHeader)
        r.translate(0, 4);

    g.drawFittedText(text, r, juce::Justification::centredLeft, 1);
    OrvantisLookAndFeel::drawShortcutText(g, font, shortcutKeyText, r);
}

//==============================================================================
void BurgerMenu::listBoxItemClicked(int rowIndex, const juce::MouseEvent& e)
{
    // Headers are never recorded, so a pending click refers to an item row.
    if (!juce::isPositiveAndBelow(rowIndex, rows.size()) || rows.getReference(rowIndex).isMenu)
        return;

    lastClickedRow = rowIndex;
    lastClickedInputSource = e.source.getIndex();
}

// Runs the clicked item on release, provided the selected row is the recorded one and the same
// mouse or finger let go. The range test matters when nothing is selected or recorded, because
// both values are then -1 and would match.
void BurgerMenu::mouseUp(const juce::MouseEvent& e)
{
    mouseOverRow = -1;

    auto selected = listBox.getSelectedRow();
    if (selected != lastClickedRow || !juce::isPositiveAndBelow(selected, rows.size()) ||
        e.source.getIndex() != lastClickedInputSource || rows.getReference(selected).isMenu)
        return;

    // The click is used up before anything runs, so another release cannot run the item twice.
    // This also applies to a disabled item.
    listBox.deselectAllRows();
    lastClickedRow = -1;
    lastClickedInputSource = -1;

    // A disabled item shows but does nothing, as in any menu.
    auto item = rows.getReference(selected).item;
    if (!item.isEnabled)
        return;

    // The posted message carries only the item's ID, so the menu index waits here for
    // handleCommandMessage. The item is a copy and stays valid if the command's effects rebuild
    // the rows.
    topLevelMenuIndexBeingRun = rows.getReference(selected).topLevelMenuIndex;

    if (item.commandManager != nullptr)
    {
        juce::ApplicationCommandTarget::InvocationInfo info(item.itemID);
        info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::fromMenu;
        // The true makes the call asynchronous, so the command does not run inside this mouse
        // callback.
        item.commandManager->invoke(info, true);
    }

    postCommandMessage(item.itemID);
}

void BurgerMenu::handleCommandMessage(int commandId)
{
    // The model can be taken away between posting the message and its arrival.
    if (model == nullptr)
        return;

    model->menuItemSelected(commandId, topLevelMenuIndexBeingRun);
    topLevelMenuIndexBeingRun = -1;
    // The command may have changed ticks, enabled states or the items themselves, so the rows are
    // fetched again.
    rebuild();
}

void BurgerMenu::mouseMove(const juce::MouseEvent& e)
{
    // Events arrive from nested row components in their own coordinates, so the position is
    // converted to the list's before looking up the row.
    auto inList = e.getEventRelativeTo(&listBox).getPosition();
    auto row = listBox.getRowContainingPosition(inList.x, inList.y);
    mouseOverRow = inList.x < listBox.getWidth() && juce::isPositiveAndBelow(row, rows.size()) ? row : -1;
    listBox.repaint();
}

void BurgerMenu::mouseExit(const juce::MouseEvent&)
{
    mouseOverRow = -1;
    listBox.repaint();
}

// Supplies the component shown over a row, or null for rows that are only painted. The list box
// hands over the existing component, which must be either returned or deleted here.
juce::Component* BurgerMenu::refreshComponentForRow(int rowIndex, bool isRowSelected, juce::Component* existing)
{
    // The counted reference keeps the custom component alive while the old holder is deleted.
    juce::ReferenceCountedObjectPtr<juce::PopupMenu::CustomComponent> custom;
    if (juce::isPositiveAndBelow(rowIndex, rows.size()) && !rows.getReference(rowIndex).isMenu)
        custom = rows.getReference(rowIndex).item.customComponent;

    if (custom == nullptr)
    {
        delete existing;
        return nullptr;
    }

    // The cast gives null both for no component and for one of another type; either way a new
    // holder takes its place. A holder that fits is reused and given the row's current component.
    auto* holder = dynamic_cast<CustomMenuBarItemHolder*>(existing);
    if (holder == nullptr)
    {
        delete existing;
        return new CustomMenuBarItemHolder(custom);
    }

    custom->setHighlighted(isRowSelected);
    holder->setCustomComponent(custom);
    return holder;
}

} // namespace Orvantis

/*
 * Paints the hover fill first and the item's own drawing over it, both at the component's size.
 */
#include "UI/Edit/ItemView.h"

#include "UI/Edit/FileListTreeItem.h"

namespace Orvantis
{

ItemView::ItemView(FileListTreeItem& itemToShow) : item(itemToShow) {}

void ItemView::paint(juce::Graphics& g)
{
    if (isMouseOverOrDragging(true))
        g.fillAll(juce::Colour(HOVER_COLOUR));

    item.paintRow(g, getWidth(), getHeight());
}

} // namespace Orvantis

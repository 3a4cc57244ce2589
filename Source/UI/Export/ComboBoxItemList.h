#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Orvantis
{

/** The values and texts of one of the export dialog's combo boxes, in the order shown.

    Item ids are positions counted from 1. A value with no item shows as no selection (id 0) and
    stays where it is until the user picks an item.
*/
template <typename T> class ComboBoxItemList
{
public:
    struct Item
    {
        T value;
        juce::String text;
    };

    ComboBoxItemList(std::initializer_list<Item> listItems) : items(listItems) {}

    const std::vector<Item>& getItems() const { return items; }

    /** The id of the first item equal to `value`, or 0. */
    int findId(T value) const
    {
        for (size_t index = 0; index < items.size(); ++index)
            if (items[index].value == value)
                return (int) index + 1;
        return 0;
    }

    void fill(juce::ComboBox& box) const
    {
        box.clear(juce::dontSendNotification);
        for (size_t index = 0; index < items.size(); ++index)
            box.addItem(items[index].text, (int) index + 1);
    }

    void show(juce::ComboBox& box, T value, juce::NotificationType notification = juce::dontSendNotification) const
    {
        box.setSelectedId(findId(value), notification);
    }

    /** Runs `onChosen` with the value of the item the user picks. */
    void bind(juce::ComboBox& box, std::function<void(T)> onChosen) const
    {
        box.onChange = [this, &box, onChosen]
        {
            const auto id = box.getSelectedId();
            if (id >= 1 && id <= (int) items.size())
                onChosen(items[(size_t) id - 1].value);
        };
    }

private:
    std::vector<Item> items;
};

} // namespace Orvantis

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class FileListTreeItem;

/** The row component of one FileListTreeItem: fills the row while the mouse is over it or drags
    from it, then lets the item draw icon and name. Presses, drags and releases reach the tree's
    own handling (selection, open boxes, the start of a drag), which listens to this component.
*/
class ItemView : public juce::Component
{
public:
    explicit ItemView(FileListTreeItem&);

    void paint(juce::Graphics&) override;
    void mouseMove(const juce::MouseEvent&) override { repaint(); }
    void mouseEnter(const juce::MouseEvent&) override { repaint(); }
    void mouseExit(const juce::MouseEvent&) override { repaint(); }
    void mouseDrag(const juce::MouseEvent&) override { repaint(); }
    void mouseUp(const juce::MouseEvent&) override { repaint(); }

    static constexpr juce::uint32 HOVER_COLOUR = 0xFFE5F3FF;

private:
    FileListTreeItem& item;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ItemView)
};

} // namespace Orvantis

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A menu-bar model shown as one flat, scrolling list: each top-level menu becomes a header row
    followed by its items, sub-menus flattened into their parent's section, separators left out.
    Clicking an enabled item runs it as a menu command would; the rows are rebuilt after each
    command, on a new model and whenever the model announces changed items.

    The owner gives it the model (not owned; it must outlive the menu or be replaced first) and
    may set the colour PopupMenu::backgroundColourId on it. Listens to its model while it holds
    it. Message thread only.
*/
class BurgerMenu : public juce::Component, private juce::ListBoxModel, private juce::MenuBarModel::Listener
{
public:
    BurgerMenu();
    ~BurgerMenu() override;

    void setModel(juce::MenuBarModel* newModel);
    juce::MenuBarModel* getModel() const { return model; }

    /** Rebuilds the rows from the model. */
    void refresh();

    /** One row: a menu's header, or one of its items. */
    struct Row
    {
        bool isMenu = false;
        int topLevelMenuIndex = 0;
        juce::PopupMenu::Item item;
    };

    const juce::Array<Row>& getRows() const { return rows; }
    juce::ListBox& getListBox() { return listBox; }

    /** Paints one row as an item or a header (headers are never highlighted); `isTicked` is not
        drawn. */
    void drawPopupMenuItem(juce::Graphics&, const juce::Rectangle<int>& area, bool isHeader, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isMouseOver, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour);

    static constexpr juce::uint32 HEADER_TEXT_COLOUR = 0xff73b1db;
    static constexpr juce::uint32 ITEM_TEXT_COLOUR = 0xfff2f2f2;
    static constexpr juce::uint32 HOVERED_ROW_COLOUR = 0xff1a7fc3;
    static constexpr juce::uint32 SELECTED_ROW_COLOUR = 0xff4095cd;

    void paint(juce::Graphics&) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void handleCommandMessage(int commandId) override;
    void lookAndFeelChanged() override;

private:
    void addMenuBarItemsForMenu(const juce::PopupMenu& menu, int topLevelMenuIndex);
    void rebuild();

    int getNumRows() override { return rows.size(); }
    void paintListBoxItem(int rowIndex, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked(int rowIndex, const juce::MouseEvent&) override;
    juce::Component* refreshComponentForRow(int rowIndex, bool isRowSelected, juce::Component* existing) override;

    void menuBarItemsChanged(juce::MenuBarModel*) override;
    void menuCommandInvoked(juce::MenuBarModel*, const juce::ApplicationCommandTarget::InvocationInfo&) override {}

    juce::MenuBarModel* model = nullptr;
    juce::ListBox listBox{"BurgerMenuListBox", this};
    juce::Array<Row> rows;
    int lastClickedRow = -1;
    int lastClickedInputSource = -1;
    int topLevelMenuIndexBeingRun = -1;
    int mouseOverRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BurgerMenu)
};

} // namespace Orvantis

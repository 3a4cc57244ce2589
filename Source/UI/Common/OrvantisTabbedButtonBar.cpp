/*
 * Draws and lays out a tab bar in one of two looks, chosen by the orientation given to the
 * constructor. The outer component paints the background and places the framework's bar after the
 * inset; that inner bar creates the buttons and passes tab changes out through the owner's
 * callback. When a button paints, the mouse flags and the front-tab state are first reduced to one
 * TabState, from which its colours follow. The colours are constants here, so a look-and-feel
 * scheme does not change them; the font does come from the look-and-feel.
 */
#include "UI/Common/OrvantisTabbedButtonBar.h"

namespace Orvantis
{

namespace
{
// Colours are ARGB. The alpha 0x6e is 110 of 255, so the text of an idle tab lets more than half
// of the blue behind it through.
const juce::Colour colLeftAlignedTabbedButtonBarText_Normal(0x6ee5e5e5);
const juce::Colour colLeftAlignedTabbedButtonBarText_Over(0x6ee5e5e5);
const juce::Colour colLeftAlignedTabbedButtonBarText_Down(0xffe5e5e5);
const juce::Colour colLeftAlignedTabbedButtonBarText_Front(0xffe5e5e5);
const juce::Colour colLeftAlignedTabbedButtonBarBackground_Normal(0xff0071bc);
const juce::Colour colLeftAlignedTabbedButtonBarBackground_Over(0xff1a7fc3);
const juce::Colour colLeftAlignedTabbedButtonBarBackground_Down(0xff4095cd);
const juce::Colour colLeftAlignedTabbedButtonBarBackground_Front(0xff1a7fc3);
const juce::Colour colLeftAlignedTabbedButtonBarHighlight_Normal(0xff0071bc);
const juce::Colour colLeftAlignedTabbedButtonBarHighlight_Over(0xff4095cd);
const juce::Colour colLeftAlignedTabbedButtonBarHighlight_Down(0xffffffff);
const juce::Colour colLeftAlignedTabbedButtonBarHighlight_Front(0xffffffff);

const juce::Colour colTopAlignedTabbedButtonBarText_Normal(0xffababab);
const juce::Colour colTopAlignedTabbedButtonBarText_Over(0xff696969);
const juce::Colour colTopAlignedTabbedButtonBarText_Down(0xff0071bc);
const juce::Colour colTopAlignedTabbedButtonBarBackgroundBottomLine(0x33959595);

constexpr int HIGHLIGHT_WIDTH = 4;
// Shared by the line under the whole bar and the underline of a top tab, so that the two strips
// lie on each other.
constexpr int UNDERLINE_HEIGHT = 4;

enum class TabState
{
    normal,
    over,
    down,
    front
};

struct LeftTabColours
{
    juce::Colour text, background, highlight;
};

TabState getTabState(const juce::TabBarButton& button, bool over, bool down)
{
    // The order sets the precedence: a pressed front tab counts as down, and a front tab under the
    // mouse stays front instead of turning to over.
    if (down)
        return TabState::down;
    if (button.isFrontTab())
        return TabState::front;
    return over ? TabState::over : TabState::normal;
}

LeftTabColours getLeftTabColours(TabState state)
{
    switch (state)
    {
        case TabState::over:
            return {colLeftAlignedTabbedButtonBarText_Over, colLeftAlignedTabbedButtonBarBackground_Over,
                    colLeftAlignedTabbedButtonBarHighlight_Over};
        case TabState::down:
            return {colLeftAlignedTabbedButtonBarText_Down, colLeftAlignedTabbedButtonBarBackground_Down,
                    colLeftAlignedTabbedButtonBarHighlight_Down};
        case TabState::front:
            return {colLeftAlignedTabbedButtonBarText_Front, colLeftAlignedTabbedButtonBarBackground_Front,
                    colLeftAlignedTabbedButtonBarHighlight_Front};
        // Leaves the switch for the return below, which also gives the function a result on the
        // remaining path. There is no default, so a compiler that warns about switches can point
        // out a newly added state.
        case TabState::normal:
            break;
    }
    return {colLeftAlignedTabbedButtonBarText_Normal, colLeftAlignedTabbedButtonBarBackground_Normal,
            colLeftAlignedTabbedButtonBarHighlight_Normal};
}

void drawTabText(juce::Graphics& g, juce::TabBarButton& button, juce::Colour colour)
{
    g.setColour(colour);
    g.setFont(button.getLookAndFeel().getTabButtonFont(button, (float) button.getHeight()));
    // Centred over the full button, highlight strip included; the last argument puts an ellipsis
    // on a text that does not fit.
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}
} // namespace

//==============================================================================
OrvantisTabbedButtonBar::Impl::Impl(OrvantisTabbedButtonBar& ownerToTell, Orientation orientation)
    : juce::TabbedButtonBar(orientation), owner(ownerToTell)
{
}

void OrvantisTabbedButtonBar::Impl::currentTabChanged(int newIndex, const juce::String& newName)
{
    // The callback is optional; without one the change is dropped.
    if (owner.onCurrentTabChanged)
        owner.onCurrentTabChanged(newIndex, newName);
}

juce::TabBarButton* OrvantisTabbedButtonBar::Impl::createTabButton(const juce::String& name, int)
{
    // The framework's bar takes ownership of the returned button. Pass TabsAtTop or TabsAtLeft to
    // the constructor: this test asks for top while resized() and paint() ask for left, and these
    // are the orientations for which the two agree.
    if (getOrientation() == TabsAtTop)
        return new TopCustomTabBarButton(name, *this);

    return new LeftCustomTabBarButton(name, *this);
}

OrvantisTabbedButtonBar::OrvantisTabbedButtonBar(juce::TabbedButtonBar::Orientation orientation,
                                                 juce::Colour background, int insetBeforeTabs)
    : impl(std::make_unique<Impl>(*this, orientation)), backgroundColour(background), inset(insetBeforeTabs)
{
    // Adding the child does not hand over ownership; impl keeps it.
    addAndMakeVisible(*impl);
}

void OrvantisTabbedButtonBar::resized()
{
    // With tabs at the left, an inset of 30 in a height of 200 gives the inner bar y 30 and height
    // 170. In a height of 20 it gets height 0 rather than a negative one.
    if (hasTabsAtLeft())
        impl->setBounds(0, inset, getWidth(), juce::jmax(0, getHeight() - inset));
    else
        impl->setBounds(inset, 0, juce::jmax(0, getWidth() - inset), getHeight());
}

void OrvantisTabbedButtonBar::paint(juce::Graphics& g)
{
    if (hasTabsAtLeft())
    {
        // The constructor's background colour has no effect here: the column takes the blue of an
        // idle tab, so the inset and the space after the last tab blend with the tabs.
        g.fillAll(colLeftAlignedTabbedButtonBarBackground_Normal);
        return;
    }

    g.fillAll(backgroundColour);
    auto barHeight = juce::jmin(getHeight(), impl->getHeight());
    // In a bar 40 high the line covers y 36 to 40; a bar lower than 4 is filled by it. Child
    // components paint after their parent, so a tab's own underline covers this line.
    auto line = juce::jmin(barHeight, UNDERLINE_HEIGHT);
    g.setColour(colTopAlignedTabbedButtonBarBackgroundBottomLine);
    g.fillRect(0, barHeight - line, getWidth(), line);
}

//==============================================================================
void LeftCustomTabBarButton::paintButton(juce::Graphics& g, bool over, bool down)
{
    auto colours = getLeftTabColours(getTabState(*this, over, down));

    g.fillAll(colours.background);
    g.setColour(colours.highlight);
    g.fillRect(0, 0, juce::jmin(getWidth(), HIGHLIGHT_WIDTH), getHeight());
    drawTabText(g, *this, colours.text);
}

int LeftCustomTabBarButton::getBestTabLength(int)
{
    // The length runs along the bar, so for a vertical bar this is the tab's height. It does not
    // depend on the text.
    return 47;
}

void TopCustomTabBarButton::paintButton(juce::Graphics& g, bool over, bool down)
{
    auto state = getTabState(*this, over, down);
    // Pressed and front tabs share one colour, so pressing the front tab changes nothing on
    // screen.
    auto colour = state == TabState::down || state == TabState::front ? colTopAlignedTabbedButtonBarText_Down
                  : state == TabState::over                           ? colTopAlignedTabbedButtonBarText_Over
                                                                      : colTopAlignedTabbedButtonBarText_Normal;

    g.setColour(colour);
    g.fillRect(0, getHeight() - UNDERLINE_HEIGHT, getWidth(), UNDERLINE_HEIGHT);
    drawTabText(g, *this, colour);
}

int TopCustomTabBarButton::getBestTabLength(int)
{
    // Here the length is the tab's width; a longer text is cut by drawTabText().
    return 100;
}

} // namespace Orvantis

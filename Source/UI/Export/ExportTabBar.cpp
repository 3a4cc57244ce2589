/*
 * Wraps a JUCE tab bar so that it can be inset, draw flat tabs and report tab changes through a
 * callback. The inner bar creates its own button type, which sets the tab lengths and paints the
 * captions.
 */
#include "UI/Export/ExportTabBar.h"

namespace Orvantis
{

namespace
{
constexpr int leftTabLength = 47;
}

ExportTabBar::ExportTabBar(juce::TabbedButtonBar::Orientation orientation, juce::Colour barColour, int barInset)
    : impl(orientation, *this), colour(barColour), inset(barInset)
{
    addAndMakeVisible(impl);
}

ExportTabBar::~ExportTabBar() = default;

void ExportTabBar::Bar::currentTabChanged(int newIndex, const juce::String&)
{
    if (owner.onCurrentTabChanged)
        owner.onCurrentTabChanged(newIndex);
}

juce::TabBarButton* ExportTabBar::Bar::createTabButton(const juce::String& name, int)
{
    return new TabButton(name, *this);
}

int ExportTabBar::TabButton::getBestTabLength(int depth)
{
    // Length runs along the bar, so for vertical tabs it is their height. Otherwise a tab is at
    // least as wide as the bar is deep: a best width of 22 at depth 30 gives 30.
    if (getTabbedButtonBar().isVertical())
        return leftTabLength;
    return juce::jmax(depth, getLookAndFeel().getTabButtonBestWidth(*this, depth));
}

void ExportTabBar::TabButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool)
{
    const auto front = isFrontTab();
    auto fill = getTabBackgroundColour();
    if (front)
        fill = fill.darker(0.25f);
    else if (isMouseOverButton)
        fill = fill.brighter(0.1f);
    g.setColour(fill);
    g.fillRect(getLocalBounds().reduced(1, getTabbedButtonBar().isVertical() ? 1 : 0));
    g.setColour(front ? juce::Colours::white : juce::Colour(0xff333333));
    g.setFont(juce::Font(15.0f));
    g.drawFittedText(getButtonText(), getLocalBounds().reduced(6, 2), juce::Justification::centred, 2);
}

void ExportTabBar::paint(juce::Graphics& g)
{
    g.fillAll(colour);
}

void ExportTabBar::resized()
{
    // The strip left free shows the colour from paint(). A vertical bar 300 high with inset 40
    // starts at 40 and is 260 high; jmax keeps the size from going negative when the inset is
    // larger.
    if (impl.isVertical())
        impl.setBounds(0, inset, getWidth(), juce::jmax(0, getHeight() - inset));
    else
        impl.setBounds(inset, 0, juce::jmax(0, getWidth() - inset), getHeight());
}

} // namespace Orvantis

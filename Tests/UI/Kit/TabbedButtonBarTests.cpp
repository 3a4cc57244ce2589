/*
 * Checks the geometry, colours and change reports of a tab bar with tabs on the left and along the
 * top. A harness shows the bar and sends mouse events to single tabs, the test waits until the
 * state has changed, and a snapshot of the whole bar is then read at chosen pixels. Positions
 * inside a tab are given in its own coordinates and converted to the bar's, so they hold wherever
 * the layout puts the tab.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include "UI/Common/OrvantisTabbedButtonBar.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
using Orvantis::OrvantisTabbedButtonBar;
namespace PixelProbe = halden::test::PixelProbe;

const juce::Colour TAB_TEXT(0xffe5e5e5);

void addTabs(OrvantisTabbedButtonBar& bar, const juce::StringArray& names)
{
    // -1 appends, so tab indexes follow the order of the names.
    for (auto& name : names)
        bar.getTabbedButtonBar().addTab(name, juce::Colours::white, -1);
}

juce::Colour colourIn(const juce::Image& image, juce::Component& bar, juce::Component& tab, juce::Point<int> at)
{
    auto point = bar.getLocalPoint(&tab, at);
    return image.getPixelAt(point.x, point.y);
}

// The lightest pixel of a tab's text: text over the tab's background.
juce::Colour lightestTextPixel(const juce::Image& image, juce::Component& bar, juce::Component& tab)
{
    // The first 6 pixels are cut off because the current tab has a white strip there, which would
    // beat the text. Red decides, as the blue backgrounds have little of it.
    auto area = bar.getLocalArea(&tab, tab.getLocalBounds().withTrimmedLeft(6));
    auto text = image.getClippedImage(area);
    juce::Colour lightest(0xff000000);
    for (int y = 0; y < text.getHeight(); ++y)
        for (int x = 0; x < text.getWidth(); ++x)
            if (text.getPixelAt(x, y).getRed() > lightest.getRed())
                lightest = text.getPixelAt(x, y);
    return lightest;
}

class LeftTabBar : public testing::Test
{
protected:
    LeftTabBar()
    {
        // The tabs go in before the callback is set, so a call made while adding them is not
        // recorded.
        addTabs(bar, {"Mix", "Poly", "Tracks"});
        bar.setSize(200, 220);
        bar.onCurrentTabChanged = [this](int index, const juce::String& name) { changes.add({index, name}); };
    }

    juce::TabBarButton& tab(int index) { return *bar.impl->getTabButton(index); }

    // Declared before the bar, so it is built first and destroyed after it.
    DefaultLookAndFeel lookAndFeel;
    OrvantisTabbedButtonBar bar{juce::TabbedButtonBar::TabsAtLeft, juce::Colours::white, 20};
    juce::Array<std::pair<int, juce::String>> changes;
};

TEST_F(LeftTabBar, LaysTabsOutBelowTheInsetAndReportsClickedTabs)
{
    UiHarness ui(bar);
    // 220 high less the inset of 20 leaves 200 for the tabs, which start at y = 20.
    EXPECT_EQ(bar.impl->getBounds(), juce::Rectangle<int>(0, 20, 200, 200));
    EXPECT_EQ(tab(0).getHeight(), 47);
    EXPECT_EQ(bar.impl->getCurrentTabIndex(), 0);

    ui.click(tab(2));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0].first, 2);
    EXPECT_EQ(changes[0].second, "Tracks");
    EXPECT_EQ(bar.impl->getCurrentTabIndex(), 2);
}

TEST_F(LeftTabBar, ColoursFollowTheTabsStates)
{
    UiHarness ui(bar);
    ui.moveMouse(tab(1), {30, 20});
    ASSERT_TRUE(UiHarness::waitUntil([&] { return tab(1).isOver(); }));

    auto image = UiHarness::snapshot(bar);
    UiHarness::saveSnapshot(image, "front_over_normal");

    struct Case
    {
        int tab;
        juce::uint32 background, highlight;
    };
    // Tab 0 is current, tab 1 is under the mouse and tab 2 is neither. The last has its strip in
    // the background colour, so none is seen.
    for (auto c : {Case{0, 0xff1a7fc3, 0xffffffff}, Case{1, 0xff1a7fc3, 0xff4095cd}, Case{2, 0xff0071bc, 0xff0071bc}})
    {
        EXPECT_EQ(colourIn(image, bar, tab(c.tab), {190, 3}).getARGB(), c.background) << c.tab;
        EXPECT_EQ(colourIn(image, bar, tab(c.tab), {1, 20}).getARGB(), c.highlight) << c.tab;
    }
    EXPECT_EQ(PixelProbe::argbAt(image, 100, 10), 0xff0071bcu) << "the inset shows the bar's blue";

    // Normal tabs show their text at alpha 0x6e, the current one opaque.
    auto normalText = juce::Colour(0xff0071bc).overlaidWith(TAB_TEXT.withAlpha((juce::uint8) 0x6e));
    EXPECT_TRUE(PixelProbe::isNear(lightestTextPixel(image, bar, tab(2)), normalText, 12));
    EXPECT_TRUE(PixelProbe::isNear(lightestTextPixel(image, bar, tab(0)), TAB_TEXT, 12));
}

TEST_F(LeftTabBar, APressedCurrentTabShowsTheDownColours)
{
    UiHarness ui(bar);
    ui.press(tab(0), {30, 20});
    ASSERT_TRUE(UiHarness::waitUntil([&] { return tab(0).isDown(); }));

    auto image = UiHarness::snapshot(bar);
    UiHarness::saveSnapshot(image, "pressed_current");
    // Pressing changes the background but leaves the current tab's strip white.
    EXPECT_EQ(colourIn(image, bar, tab(0), {190, 3}).getARGB(), 0xff4095cdu);
    EXPECT_EQ(colourIn(image, bar, tab(0), {1, 20}).getARGB(), 0xffffffffu);

    ui.release(tab(0), {30, 20});
    EXPECT_TRUE(changes.isEmpty()) << "it was the current tab already";
}

TEST(TopTabBar, UnderlinesTheCurrentTabAndTakesAnIndexOnlyCallback)
{
    DefaultLookAndFeel lookAndFeel;
    OrvantisTabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop, juce::Colour(0xffe5e5e5), 10);
    addTabs(bar, {"WAV", "MP3", "MP4"});
    bar.setSize(400, 40);
    // No tab has index -1, so the wait below can end only through the callback.
    int changedTo = -1;
    bar.onCurrentTabChanged = [&](int index) { changedTo = index; };

    UiHarness ui(bar);
    auto& second = *bar.impl->getTabButton(1);
    ui.click(second);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return changedTo == 1; }));
    // The mouse still lies over the clicked tab; without this the snapshot could show its hover
    // colours.
    ui.moveMouseAway();

    auto image = UiHarness::snapshot(bar);
    UiHarness::saveSnapshot(image, "second_current");
    EXPECT_EQ(bar.impl->getTabButton(0)->getWidth(), 100);
    EXPECT_EQ(colourIn(image, bar, second, {50, 38}).getARGB(), 0xff0071bcu);
    EXPECT_EQ(colourIn(image, bar, *bar.impl->getTabButton(0), {50, 38}).getARGB(), 0xffababab);
    EXPECT_EQ(colourIn(image, bar, second, {50, 3}).getARGB(), 0xffe5e5e5u) << "no tab background";

    // The 15-pixel gap between tabs shows the bar's bottom line over its background.
    auto gap = bar.getLocalPoint(&second, juce::Point<int>(-7, 38));
    // Alpha 0x33 is one fifth: 229 - (229 - 149) / 5 = 213, so the line comes out near 0xffd5d5d5.
    auto line = juce::Colour(0xffe5e5e5).overlaidWith(juce::Colour(0x33959595));
    EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(gap.x, gap.y), line, 1));
    EXPECT_EQ(PixelProbe::argbAt(image, 5, 20), 0xffe5e5e5u);
}

TEST(TopTabBar, AnInsetLargerThanTheBarLeavesNoRoomForTabs)
{
    DefaultLookAndFeel lookAndFeel;
    OrvantisTabbedButtonBar top(juce::TabbedButtonBar::TabsAtTop, juce::Colours::white, 500);
    top.setSize(300, 40);
    // 300 - 500 would give -200; the size must stop at zero.
    EXPECT_EQ(top.impl->getWidth(), 0);

    OrvantisTabbedButtonBar left(juce::TabbedButtonBar::TabsAtLeft, juce::Colours::white, 500);
    left.setSize(100, 300);
    EXPECT_EQ(left.getTabbedButtonBar().getHeight(), 0);
}

} // namespace

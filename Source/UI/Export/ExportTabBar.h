#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A tab bar of the export dialog: an inner juce::TabbedButtonBar laid out `inset` pixels from
    the top (tabs at the left) or from the left (tabs at the top), on a plain colour, which tells
    its owner of every change of the current tab. */
class ExportTabBar : public juce::Component
{
public:
    ExportTabBar(juce::TabbedButtonBar::Orientation orientation, juce::Colour colour, int inset);
    ~ExportTabBar() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    struct Bar : public juce::TabbedButtonBar
    {
        Bar(Orientation orientation, ExportTabBar& owner) : juce::TabbedButtonBar(orientation), owner(owner) {}
        void currentTabChanged(int newIndex, const juce::String&) override;
        juce::TabBarButton* createTabButton(const juce::String& name, int index) override;
        ExportTabBar& owner;
    };

    /** A tab whose caption reads across, 47 long when the tabs stand at the left. */
    struct TabButton : public juce::TabBarButton
    {
        TabButton(const juce::String& name, juce::TabbedButtonBar& bar) : juce::TabBarButton(name, bar) {}
        int getBestTabLength(int depth) override;
        void paintButton(juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;
    };

    Bar impl;
    std::function<void(int)> onCurrentTabChanged;

private:
    const juce::Colour colour;
    const int inset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExportTabBar)
};

} // namespace Orvantis

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The application's tab bar around the framework's tabbed button bar, in one of two looks:
    tabs at the left (a column of blue tabs with a highlight strip) or tabs at the top (text
    tabs with an underline over a thin line). Add the tabs to the inner bar (`impl`, also
    getTabbedButtonBar()); tab changes arrive through onCurrentTabChanged. Message thread only.
*/
class OrvantisTabbedButtonBar : public juce::Component
{
public:
    /** A function called with the new tab's index and name; it may also be given a function
        that takes the index alone. */
    class TabChangedCallback
    {
    public:
        template <typename Function,
                  typename = std::enable_if_t<std::is_invocable_v<Function, int, const juce::String&> ||
                                              std::is_invocable_v<Function, int>>>
        TabChangedCallback& operator=(Function&& function)
        {
            if constexpr (std::is_invocable_v<Function, int, const juce::String&>)
                call = std::forward<Function>(function);
            else
                call = [f = std::forward<Function>(function)](int index, const juce::String&) mutable { f(index); };
            return *this;
        }

        TabChangedCallback& operator=(std::nullptr_t)
        {
            call = nullptr;
            return *this;
        }

        explicit operator bool() const { return static_cast<bool>(call); }
        void operator()(int index, const juce::String& name) const { call(index, name); }

    private:
        std::function<void(int, const juce::String&)> call;
    };

    /** The inner bar: makes the application's tab buttons and reports changes to its owner. */
    class Impl : public juce::TabbedButtonBar
    {
    public:
        Impl(OrvantisTabbedButtonBar& owner, Orientation orientation);

        void currentTabChanged(int newIndex, const juce::String& newName) override;
        juce::TabBarButton* createTabButton(const juce::String& name, int index) override;

    private:
        OrvantisTabbedButtonBar& owner;
    };

    /** `inset` pixels stay free before the tabs: above them at the left, left of them at the top. */
    OrvantisTabbedButtonBar(juce::TabbedButtonBar::Orientation orientation, juce::Colour background, int inset);

    juce::TabbedButtonBar& getTabbedButtonBar() { return *impl; }

    TabChangedCallback onCurrentTabChanged;
    const std::unique_ptr<Impl> impl;

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    bool hasTabsAtLeft() const { return impl->getOrientation() == juce::TabbedButtonBar::TabsAtLeft; }

    juce::Colour backgroundColour;
    int inset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvantisTabbedButtonBar)
};

/** A blue tab of a bar with its tabs at the left: a highlight strip on its left edge. */
class LeftCustomTabBarButton : public juce::TabBarButton
{
public:
    using juce::TabBarButton::TabBarButton;

    void paintButton(juce::Graphics&, bool over, bool down) override;
    int getBestTabLength(int depth) override;
};

/** A text tab of a bar with its tabs at the top: an underline in the text's colour. */
class TopCustomTabBarButton : public juce::TabBarButton
{
public:
    using juce::TabBarButton::TabBarButton;

    void paintButton(juce::Graphics&, bool over, bool down) override;
    int getBestTabLength(int depth) override;
};

} // namespace Orvantis

#pragma once

#include "UI/Common/OrvantisLookAndFeel.h"

namespace halden::test
{

/** The application's look-and-feel as the desktop's default while this lives, as the start-up
    installs it: fonts that name the default face are drawn with its typeface only then. Make it
    before the components under test and let it go after them. */
class DefaultLookAndFeel
{
public:
    DefaultLookAndFeel() : lookAndFeel(std::make_unique<Orvantis::OrvantisLookAndFeel>())
    {
        juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
    }

    ~DefaultLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    Orvantis::OrvantisLookAndFeel& get() { return *lookAndFeel; }
    Orvantis::OrvantisLookAndFeel* operator->() { return lookAndFeel.get(); }

private:
    std::unique_ptr<Orvantis::OrvantisLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE(DefaultLookAndFeel)
};

} // namespace halden::test

#pragma once

#include "Core/AssetUtility.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace halden::test
{

/** The application's look-and-feel as the desktop's default while this lives, as the start-up
    installs it: fonts that name the default face are drawn with its typeface only then. Make it
    before the components under test and let it go after them. */
class DefaultLookAndFeel
{
public:
    /** Loads the fonts from the built app folder's assets, or, with `fromCurrentAssetFolder`,
        from whatever asset folder is in force (a TemporaryAssetFolder's, for example). */
    explicit DefaultLookAndFeel(bool fromCurrentAssetFolder = false)
        : lookAndFeel(makeLookAndFeel(fromCurrentAssetFolder))
    {
        juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
    }

    ~DefaultLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    Orvantis::OrvantisLookAndFeel& get() { return *lookAndFeel; }
    Orvantis::OrvantisLookAndFeel* operator->() { return lookAndFeel.get(); }

private:
    static std::unique_ptr<Orvantis::OrvantisLookAndFeel> makeLookAndFeel(bool fromCurrentAssetFolder)
    {
        if (fromCurrentAssetFolder)
            return std::make_unique<Orvantis::OrvantisLookAndFeel>();

        Orvantis::ScopedAssetDirectory assets(juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets"));
        return std::make_unique<Orvantis::OrvantisLookAndFeel>();
    }

    std::unique_ptr<Orvantis::OrvantisLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE(DefaultLookAndFeel)
};

} // namespace halden::test

#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

/** The engine's property storage with the application's settings folder: the user's
    application-data folder, then "ZARN", then the application's name. The engine keeps its
    settings file "Settings.xml" there; every other property call keeps the engine's default.
*/
class MyPropertyStorage : public engine::PropertyStorage
{
public:
    explicit MyPropertyStorage(const juce::String& applicationName);

    /** The settings folder, created with its parents when missing. A folder that cannot be
        created is returned all the same; whoever writes into it finds out. */
    juce::File getAppPrefsFolder() override;

    /** The settings folder of `applicationName`, created as getAppPrefsFolder() creates it; for
        those who keep files beside the settings without an engine at hand. */
    static juce::File getSettingsFolder(const juce::String& applicationName);

    static constexpr const char* COMPANY_FOLDER = "ZARN";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyPropertyStorage)
};

} // namespace Orvantis

#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace engine
{

/** The process-wide settings file "Settings.xml" in the property storage's preferences folder.

    The Engine creates the one instance and saves it when it goes; everything else reaches it
    through getInstance() while the Engine lives.
*/
class ApplicationSettings : public juce::PropertiesFile
{
public:
    explicit ApplicationSettings(const juce::File& prefsFolder);
    ~ApplicationSettings() override;

    static ApplicationSettings& getInstance();
    static bool hasInstance();

    static constexpr const char* fileName = "Settings.xml";

private:
    static Options createOptions();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ApplicationSettings)
};

} // namespace engine

/*
 * Publishes the one settings object through an atomic pointer, which the constructor sets and the
 * destructor clears.
 */
#include "Engine/core/ApplicationSettings.h"

namespace engine
{

namespace
{
std::atomic<ApplicationSettings*> instance{nullptr};
}

ApplicationSettings::ApplicationSettings(const juce::File& prefsFolder)
    : juce::PropertiesFile(prefsFolder.getChildFile(fileName), createOptions())
{
    jassert(instance == nullptr);
    instance = this;
}

ApplicationSettings::~ApplicationSettings()
{
    // Pending changes are written while getInstance() can still reach the object.
    saveIfNeeded();
    instance = nullptr;
}

juce::PropertiesFile::Options ApplicationSettings::createOptions()
{
    Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Each change restarts this delay, so a burst of changes ends in one write two seconds after
    // the last.
    options.millisecondsBeforeSaving = 2000;
    return options;
}

ApplicationSettings& ApplicationSettings::getInstance()
{
    auto* settings = instance.load();
    jassert(settings != nullptr);
    return *settings;
}

bool ApplicationSettings::hasInstance() { return instance.load() != nullptr; }

} // namespace engine

/*
 * Supplies the engine's folders and passes property calls on to ApplicationSettings. Item calls
 * join key and item into one flat key, then go through the plain property calls, as do the load
 * and save directories. The property defaults therefore need a living ApplicationSettings
 * instance, whereas the folder getters do not.
 */
#include "Engine/core/PropertyStorage.h"
#include "Engine/core/ApplicationSettings.h"

namespace engine
{

PropertyStorage::PropertyStorage(juce::String name) : applicationName(std::move(name)) {}

juce::File PropertyStorage::getAppCacheFolder()
{
    auto xdgCache = juce::SystemStats::getEnvironmentVariable("XDG_CACHE_HOME", {});
    // An unset or relative XDG_CACHE_HOME falls back to ~/.cache.
    auto base = juce::File::isAbsolutePath(xdgCache) ? juce::File(xdgCache)
                                                      : juce::File("~/.cache");
    auto folder = base.getChildFile(applicationName);

    // Created on demand, but a failure is not reported: the path comes back either way.
    if (!folder.isDirectory())
        folder.createDirectory();

    return folder;
}

juce::File PropertyStorage::getAppPrefsFolder()
{
    auto folder = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                      .getChildFile(applicationName);

    if (!folder.isDirectory())
        folder.createDirectory();

    return folder;
}

void PropertyStorage::removeProperty(const juce::String& key)
{
    ApplicationSettings::getInstance().removeValue(key);
}

juce::var PropertyStorage::getProperty(const juce::String& key, const juce::var& defaultValue)
{
    // Values are kept as text, so a stored number comes back as a string var, and so does the
    // default.
    return ApplicationSettings::getInstance().getValue(key, defaultValue.toString());
}

void PropertyStorage::setProperty(const juce::String& key, const juce::var& value)
{
    ApplicationSettings::getInstance().setValue(key, value);
}

std::unique_ptr<juce::XmlElement> PropertyStorage::getXmlProperty(const juce::String& key)
{
    return ApplicationSettings::getInstance().getXmlValue(key);
}

void PropertyStorage::setXmlProperty(const juce::String& key, const juce::XmlElement& xml)
{
    // The pointer selects the overload that stores the element as XML text, which getXmlValue
    // parses again.
    ApplicationSettings::getInstance().setValue(key, &xml);
}

juce::String PropertyStorage::itemKey(const juce::String& key, const juce::String& item)
{
    // Key "colour" with item "3" becomes "colour_3". Values already saved are found only while
    // this format stays the same.
    return key + "_" + item;
}

void PropertyStorage::removePropertyItem(const juce::String& key, const juce::String& item)
{
    // Calls the virtual removeProperty, so a subclass that overrides the plain calls handles items
    // too; the other item calls work the same way.
    removeProperty(itemKey(key, item));
}

juce::var PropertyStorage::getPropertyItem(const juce::String& key, const juce::String& item,
                                           const juce::var& defaultValue)
{
    return getProperty(itemKey(key, item), defaultValue);
}

void PropertyStorage::setPropertyItem(const juce::String& key, const juce::String& item, const juce::var& value)
{
    setProperty(itemKey(key, item), value);
}

std::unique_ptr<juce::XmlElement> PropertyStorage::getXmlPropertyItem(const juce::String& key,
                                                                      const juce::String& item)
{
    return getXmlProperty(itemKey(key, item));
}

void PropertyStorage::setXmlPropertyItem(const juce::String& key, const juce::String& item,
                                         const juce::XmlElement& xml)
{
    setXmlProperty(itemKey(key, item), xml);
}

juce::File PropertyStorage::getDefaultLoadSaveDirectory(const juce::String& label)
{
    auto stored = getProperty("defaultLoadSaveDirectory_" + label).toString();

    // With nothing stored the text is empty, which is not an absolute path, so the documents
    // folder is used.
    if (juce::File::isAbsolutePath(stored))
        return juce::File(stored);

    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
}

void PropertyStorage::setDefaultLoadSaveDirectory(const juce::String& label, const juce::File& folder)
{
    // The full path is stored because the getter accepts only absolute ones.
    setProperty("defaultLoadSaveDirectory_" + label, folder.getFullPathName());
}

juce::String PropertyStorage::getUserName() { return juce::SystemStats::getFullUserName(); }
juce::String PropertyStorage::getApplicationName() { return applicationName; }
juce::String PropertyStorage::getApplicationVersion() { return "1.0"; }

} // namespace engine

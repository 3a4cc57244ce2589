#pragma once

#include <juce_core/juce_core.h>

namespace engine
{

/** Where the engine keeps its settings and caches, and how it reads and writes properties.

    The application overrides only the folders it cares about; every property call defaults
    to the process-wide ApplicationSettings.
*/
class PropertyStorage
{
public:
    explicit PropertyStorage(juce::String applicationName);
    virtual ~PropertyStorage() = default;

    virtual juce::File getAppCacheFolder();
    virtual juce::File getAppPrefsFolder();
    virtual void flushSettingsToDisk() {}

    virtual void removeProperty(const juce::String& key);
    virtual juce::var getProperty(const juce::String& key, const juce::var& defaultValue = {});
    virtual void setProperty(const juce::String& key, const juce::var& value);
    virtual std::unique_ptr<juce::XmlElement> getXmlProperty(const juce::String& key);
    virtual void setXmlProperty(const juce::String& key, const juce::XmlElement&);

    virtual void removePropertyItem(const juce::String& key, const juce::String& item);
    virtual juce::var getPropertyItem(const juce::String& key, const juce::String& item,
                                      const juce::var& defaultValue = {});
    virtual void setPropertyItem(const juce::String& key, const juce::String& item, const juce::var& value);
    virtual std::unique_ptr<juce::XmlElement> getXmlPropertyItem(const juce::String& key, const juce::String& item);
    virtual void setXmlPropertyItem(const juce::String& key, const juce::String& item, const juce::XmlElement&);

    /** The folder a file chooser labelled `label` last used; the documents folder until one is stored. */
    virtual juce::File getDefaultLoadSaveDirectory(const juce::String& label);
    virtual void setDefaultLoadSaveDirectory(const juce::String& label, const juce::File&);

    virtual juce::String getUserName();
    virtual juce::String getApplicationName();
    virtual juce::String getApplicationVersion();

private:
    static juce::String itemKey(const juce::String& key, const juce::String& item);

    const juce::String applicationName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PropertyStorage)
};

} // namespace engine

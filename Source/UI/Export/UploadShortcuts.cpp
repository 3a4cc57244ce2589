/*
 * Converts the address list to and from an XML value in the settings, and decides which typed text
 * may be opened.
 */
#include "UI/Export/UploadShortcuts.h"
#include "UI/Common/XdgWebAddressLauncher.h"

namespace Orvantis::UploadShortcuts
{

juce::StringArray load(const juce::PropertySet& settings)
{
    juce::StringArray addresses;
    if (auto xml = settings.getXmlValue(settingKey))
        for (auto* child : xml->getChildIterator())
            addresses.add(child->getStringAttribute("url"));
    return addresses;
}

void save(juce::PropertiesFile& settings, const juce::StringArray& addresses)
{
    juce::XmlElement root("URLS");
    for (const auto& address : addresses)
        root.createNewChildElement("Url")->setAttribute("url", address);
    settings.setValue(settingKey, &root);
    // Changing the value does not by itself put it on disk at once; this call does.
    settings.save();
}

juce::String normalise(const juce::String& typed)
{
    return typed.trim();
}

bool isAcceptable(const juce::String& typed)
{
    // The check sees the trimmed text, the same form that is opened.
    return XdgWebAddressLauncher::isOpenableAddress(normalise(typed));
}

} // namespace Orvantis::UploadShortcuts

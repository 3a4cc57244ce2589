#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Orvantis
{

/** The user's podcast upload addresses, kept in the application settings as
    <URLS><Url url="..."/>...</URLS> under "upload_shortcut_urls". */
namespace UploadShortcuts
{
constexpr const char* settingKey = "upload_shortcut_urls";

/** The "url" attribute of every child, in order, empty ones included; none when the setting is
    missing or does not parse. */
juce::StringArray load(const juce::PropertySet& settings);

/** Stores the addresses as they stand and writes the settings file at once. */
void save(juce::PropertiesFile& settings, const juce::StringArray& addresses);

/** The address as it is opened: the text without surrounding blanks. */
juce::String normalise(const juce::String& typed);

/** Whether the typed address may be opened (http, https or ftp with a host). */
bool isAcceptable(const juce::String& typed);
} // namespace UploadShortcuts

} // namespace Orvantis

/*
 * Turns the parsed update document into an UpdateInformation, tolerating wrong or missing values
 * inside it: fromDocument() rejects only a document that is no JSON object. Its lookups go through
 * getMember(), which gives a void value for a missing object or key, so a missing root leads to
 * empty texts and version 0.0.0. Texts that depend on a language are tried in the wanted one first
 * and then in English.
 */
#include "Core/UpdateInformation.h"
#include "Core/HttpThread.h"

namespace Orvantis
{

namespace
{
juce::var getMember(const juce::var& object, const juce::String& key)
{
    auto* dynamicObject = object.getDynamicObject();

    // The key may be a language name, which is empty when no dictionary is loaded, and
    // juce::Identifier does not accept an empty name.
    if (dynamicObject == nullptr || key.isEmpty())
        return {};

    return dynamicObject->getProperty(key);
}

juce::String getText(const juce::var& object, const juce::String& key)
{
    auto value = getMember(object, key);
    return value.isString() ? value.toString() : juce::String();
}

// Limits first and casts after, because casting a NaN or an out-of-range double to int is
// undefined; 1e12 becomes 2147483647.
int clampToInt(double value)
{
    if (std::isnan(value))
        return 0;

    return (int) juce::jlimit((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(),
                              value);
}

/** A JSON number or a numeric string; anything else reads 0. */
int getInteger(const juce::var& object, const juce::String& key)
{
    auto value = getMember(object, key);

    if (value.isInt() || value.isInt64())
        return (int) juce::jlimit((juce::int64) std::numeric_limits<int>::min(),
                                  (juce::int64) std::numeric_limits<int>::max(), (juce::int64) value);

    if (value.isDouble())
        return clampToInt((double) value);

    if (value.isString())
    {
        auto text = value.toString().trim();
        // One leading minus is allowed and the rest must be digits: " 7 " reads 7 and "-3" reads
        // -3, while "1.5" and "2b" read 0.
        auto digits = text.startsWithChar('-') ? text.substring(1) : text;

        if (digits.isNotEmpty() && digits.containsOnly("0123456789"))
            return clampToInt(text.getDoubleValue());
    }

    return 0;
}

juce::String getWebAddress(const juce::var& object, const juce::String& key)
{
    auto text = getText(object, key).trim();
    return HttpThread::isWebAddress(text) ? text : juce::String();
}
} // namespace

int UpdateInformation::packVersion(int major, int minor, int revision)
{
    // 1, 1, 0 gives 0x010000 | 0x000100 = 0x010100, or 65792. Packed numbers compare in version
    // order only while minor and revision stay within 0 to 255.
    auto packed = ((juce::uint32) major << 16) | ((juce::uint32) minor << 8) | (juce::uint32) revision;
    return (int) packed;
}

std::optional<UpdateInformation> UpdateInformation::fromDocument(const juce::var& document,
                                                                 const juce::String& languageName,
                                                                 const juce::String& systemLanguageCode)
{
    if (document.getDynamicObject() == nullptr)
        return {};

    auto root = getMember(document, ROOT_KEY);
    auto messages = getMember(root, "messages");
    auto platform = juce::String(PLATFORM_WORD);

    UpdateInformation info;
    info.message = getText(messages, languageName);

    if (info.message.isEmpty())
        info.message = getText(messages, "English");

    auto major = getInteger(root, platform + "_software_version_major");
    auto minor = getInteger(root, platform + "_software_version_minor");
    auto revision = getInteger(root, platform + "_software_version_revision");
    info.latestVersionNumber = packVersion(major, minor, revision);
    info.latestVersion = juce::String(major) + "." + juce::String(minor) + "." + juce::String(revision);

    info.downloadUrl = getWebAddress(root, platform + "_software_url_" + systemLanguageCode);

    // An entry that is present but not a web address also counts as empty, so it falls back to the
    // English link.
    if (info.downloadUrl.isEmpty())
        info.downloadUrl = getWebAddress(root, platform + "_software_url_en");

    info.currentVersionNumber = RUNNING_VERSION_NUMBER;
    info.currentVersion = HALDEN_APPLICATION_VERSION;
    return info;
}

} // namespace Orvantis

#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Orvantis
{

/** What the update document says to this copy of the program, copied by value to the update notice.

    Versions are packed as major * 65536 + minor * 256 + revision. Missing or wrongly typed values
    read as empty texts and zero numbers; the notice decides what those mean.
*/
struct UpdateInformation
{
    /** The message for the current language, or the English one when that is empty. */
    juce::String message;

    /** The running version, packed. */
    int currentVersionNumber = 0;

    /** The published version, packed. */
    int latestVersionNumber = 0;

    /** The running version as text. */
    juce::String currentVersion;

    /** The published version's three numbers joined by dots. */
    juce::String latestVersion;

    /** The download address for the system's language, or the English one; only http or https. */
    juce::String downloadUrl;

    /** The running version, 1.1.0, packed. */
    static constexpr int RUNNING_VERSION_NUMBER = 0x010100;

    /** The document's root key, and the platform word its version and link keys begin with. */
    static constexpr const char* ROOT_KEY = "Halden_version1";
    static constexpr const char* PLATFORM_WORD = "mac";

    /** Reads the update document; nothing when it is not a JSON object.

        @param languageName        the current dictionary's language name, e.g. "English"
        @param systemLanguageCode  the system's two-letter language code, e.g. "ja"
    */
    static std::optional<UpdateInformation> fromDocument(const juce::var& document, const juce::String& languageName,
                                                         const juce::String& systemLanguageCode);

    /** Shifted and or-ed, as the document's numbers are expected below 256 each. */
    static int packVersion(int major, int minor, int revision);
};

} // namespace Orvantis

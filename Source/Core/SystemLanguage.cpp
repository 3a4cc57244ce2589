/*
 * Cuts a POSIX locale setting down to its lower-case language part, so "ja_JP.UTF-8" gives "ja".
 */
#include "Core/SystemLanguage.h"

#include <cstdlib>

namespace Orvantis
{

juce::String getSystemLanguageCode()
{
    for (auto* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        auto* value = std::getenv(variable);

        if (value == nullptr || *value == 0)
            continue;

        // "ja_JP.UTF-8", "en_GB@euro" or plain "de"
        auto locale = juce::String::fromUTF8(value);
        auto code = locale.initialSectionNotContaining("_.@").toLowerCase();

        // "C.UTF-8" arrives here as "c"; the search then stops without trying the remaining
        // variables.
        if (code == "c" || code == "posix")
            return "en";

        return code;
    }

    return "en";
}

} // namespace Orvantis

#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** The two-letter code of the user's language ("en", "ja"), taken from LC_ALL, LC_MESSAGES or LANG,
    the first that is set; "en" for the C and POSIX locales or when none is set.
*/
juce::String getSystemLanguageCode();

} // namespace Orvantis

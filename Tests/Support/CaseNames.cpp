/*
 * Builds the name in one pass, where a flag folds neighbouring separators into one: "(a, b)" gives
 * "a_b".
 */
#include "Support/CaseNames.h"

namespace halden::test
{

std::string caseName(const juce::String& text)
{
    juce::String name;
    bool lastWasSeparator = false;
    for (auto character : text)
    {
        // Letters beyond ASCII count as separators, because googletest allows none in names.
        const bool keep = juce::CharacterFunctions::isLetterOrDigit(character) && character < 128;
        if (keep)
            name << juce::String::charToString(character);
        else if (!lastWasSeparator && name.isNotEmpty())
            name << "_";
        lastWasSeparator = !keep;
    }
    return name.trimCharactersAtEnd("_").toStdString();
}

} // namespace halden::test

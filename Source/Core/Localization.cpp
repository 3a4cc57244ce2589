/*
 * Loads the fonts and dictionaries once, then switches between them by index. The constructor's
 * order matters: the fallback is known only after all dictionaries are loaded, and it must be
 * attached before one is selected, because selecting copies the dictionary. Listeners are told
 * last, when language, index and typeface already agree.
 */
#include "Core/Localization.h"
#include "Core/AssetUtility.h"

namespace Orvantis
{

namespace
{
const char* const FALLBACK_KEY = "Meta_IsFallbackLanguage";
const char* const TYPEFACE_FILE_KEY = "Meta_DefaultSansSerifTypefaceFile";
const char* const SYSTEM_TYPEFACE_KEY = "Meta_macOSTypefaceName";
} // namespace

Localization::Localization() : Localization(getSystemLanguageCode()) {}

Localization::Localization(const juce::String& systemLanguageCode)
{
    loadTypefaces();
    loadDictionaries();
    shareFallback();

    selectDictionaryInternal(findFirstChoice(systemLanguageCode));
}

int Localization::findFirstChoice(const juce::String& systemLanguageCode) const
{
    for (int i = 0; i < dictionaries.size(); ++i)
        if (dictionaries[i]->getCountryCodes().contains(systemLanguageCode, false))
            return i;

    // A language no dictionary serves (a bare "C" locale, say) reads the fallback, not raw keys.
    return fallbackIndex;
}

void Localization::loadTypefaces()
{
    for (const auto& path : findAssetDirectoryChild("Fonts"))
    {
        auto typeface = getTypeFaceFromAssets(path);

        if (typeface != nullptr && typeface->getName().isNotEmpty())
            typefaces.push_back({juce::File::createFileWithoutCheckingPath(path).getFileNameWithoutExtension(),
                                 typeface});
    }
}

void Localization::loadDictionaries()
{
    for (const auto& path : findAssetDirectoryChild("Translations"))
    {
        if (!path.matchesWildcard("*.txt", false))
            continue;

        auto stream = createAssetInputStream(path.toRawUTF8());

        if (stream == nullptr || stream->getTotalLength() <= 0)
            continue;

        auto dictionary = std::make_unique<juce::LocalisedStrings>(stream->readEntireStreamAsString(), true);

        // The size before the add below is the index this dictionary is about to get. If several
        // are flagged, the last one loaded wins.
        if (dictionary->getMappings().getValue(FALLBACK_KEY, "false").equalsIgnoreCase("true"))
            fallbackIndex = dictionaries.size();

        dictionaries.add(dictionary.release());
    }
}

void Localization::shareFallback()
{
    if (!juce::isPositiveAndBelow(fallbackIndex, dictionaries.size()))
        return;

    const auto& fallback = *dictionaries[fallbackIndex];

    // setFallback() takes ownership of its argument, so each dictionary needs a copy of its own.
    for (int i = 0; i < dictionaries.size(); ++i)
        if (i != fallbackIndex)
            dictionaries[i]->setFallback(new juce::LocalisedStrings(fallback));
}

void Localization::selectDictionaryInternal(int index)
{
    // Runs at most twice: with three dictionaries and fallback 0, index 7 becomes 0 and is tested
    // again, so an already selected fallback also changes nothing.
    for (;;)
    {
        if (index == currentIndex)
            return;

        if (juce::isPositiveAndBelow(index, dictionaries.size()))
            break;

        if (!juce::isPositiveAndBelow(fallbackIndex, dictionaries.size()))
        {
            juce::LocalisedStrings::setCurrentMappings(nullptr);
            notifyListeners();
            return;
        }

        index = fallbackIndex;
    }

    // The framework owns and later deletes the mapping it is given; a copy keeps the entry in
    // `dictionaries` ours.
    auto* mapping = new juce::LocalisedStrings(*dictionaries[index]);
    juce::LocalisedStrings::setCurrentMappings(mapping);

    currentLanguage = mapping->getLanguageName();
    currentIndex = index;
    defaultTypeface = findDefaultTypeface(*mapping);
    notifyListeners();
}

juce::Typeface::Ptr Localization::findDefaultTypeface(const juce::LocalisedStrings& mapping) const
{
    // Read without the fallback: a dictionary that names no typeface keeps the system's.
    const auto fileName = mapping.getMappings().getValue(TYPEFACE_FILE_KEY, {});
    const auto systemName = mapping.getMappings().getValue(SYSTEM_TYPEFACE_KEY, {});

    // A font from the asset folder comes before a system typeface; a name that matches no loaded
    // font falls through.
    for (const auto& entry : typefaces)
        if (entry.name == fileName)
            return entry.typeface;

    if (systemName.isNotEmpty())
        return juce::Typeface::createSystemTypefaceFor(juce::Font(systemName, 15.0f, juce::Font::plain));

    return {};
}

int Localization::indexOfLanguage(const juce::String& languageName) const
{
    for (int i = 0; i < dictionaries.size(); ++i)
        if (dictionaries[i]->getLanguageName() == languageName)
            return i;

    // Passed on to selectDictionaryInternal(), -1 selects the fallback.
    return -1;
}

void Localization::notifyListeners()
{
    // A listener may remove itself, or another one, while it is told.
    const auto toTell = listeners;

    // The copy keeps the iteration steady; the check in the live list skips a listener that an
    // earlier one removed and perhaps deleted.
    for (auto* listener : toTell)
        if (listeners.contains(listener))
            listener->localizationChanged(*this);
}

juce::String Localization::getSystemLanguageCode()
{
    for (auto* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        auto value = juce::SystemStats::getEnvironmentVariable(variable, {});

        // The first variable set decides even when it yields no code: LC_ALL=C gives "" although
        // LANG may name a language.
        if (value.isNotEmpty())
            return languageCodeOfLocale(value);
    }

    return {};
}

juce::String Localization::languageCodeOfLocale(const juce::String& localeName)
{
    // Cuts territory, encoding and modifier, whichever are present: "sr@latin" gives "sr", and
    // "C.UTF-8" becomes "C", which counts as no language below.
    auto code = localeName.upToFirstOccurrenceOf("_", false, false)
                    .upToFirstOccurrenceOf(".", false, false)
                    .upToFirstOccurrenceOf("@", false, false);

    if (code == "C" || code == "POSIX")
        return {};

    return code;
}

} // namespace Orvantis

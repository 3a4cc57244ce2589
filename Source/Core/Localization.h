#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Decides which dictionary juce::translate uses.

    It loads one dictionary per "*.txt" file of the asset folder "Translations", marks the one
    flagged "Meta_IsFallbackLanguage" as the fallback of all others, and selects the first
    dictionary whose "countries:" line lists the system's language code, or the fallback when
    none does (no dictionary without a fallback). The start-up later
    selects the dictionary that the "Language" setting names. It also loads every font of the
    asset folder "Fonts" so that a dictionary can name its default sans-serif typeface.

    Built first of all at start-up and used on the message thread only. The framework's current
    mapping always holds a copy of the selected dictionary and outlives this object.
*/
class Localization
{
public:
    /** Told whenever the translation in force may have changed. */
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void localizationChanged(Localization&) = 0;
    };

    /** A font of the asset folder, listed under its file name without extension. */
    struct TypefaceEntry
    {
        juce::String name;
        juce::Typeface::Ptr typeface;
    };

    /** Loads fonts and dictionaries and selects the one serving the system's language. */
    Localization();

    /** The same, for a given language code such as "ja". */
    explicit Localization(const juce::String& systemLanguageCode);

    /** Switches the translation to the dictionary at `index`. An index outside the list selects
        the fallback dictionary; without one, the translation is cleared (texts show as keys).
        Selecting the dictionary already selected changes nothing. */
    void selectDictionaryInternal(int index);

    /** The index of the dictionary whose language name equals `languageName` exactly, or -1. */
    int indexOfLanguage(const juce::String& languageName) const;

    const juce::OwnedArray<juce::LocalisedStrings>& getDictionaries() const { return dictionaries; }
    const juce::String& getCurrentLanguage() const { return currentLanguage; }
    int getCurrentIndex() const { return currentIndex; }
    int getFallbackIndex() const { return fallbackIndex; }
    juce::Typeface::Ptr getDefaultTypeface() const { return defaultTypeface; }
    const std::vector<TypefaceEntry>& getTypefaces() const { return typefaces; }

    void addListener(Listener* listener) { listeners.addIfNotAlreadyThere(listener); }
    void removeListener(Listener* listener) { listeners.removeFirstMatchingValue(listener); }

    /** The language code of the user's locale (LC_ALL, LC_MESSAGES or LANG, the first one set):
        "ja" for "ja_JP.UTF-8"; empty for the "C" and "POSIX" locales. */
    static juce::String getSystemLanguageCode();

    /** The language part of a locale name: "ja_JP.UTF-8" gives "ja", "C" gives "". */
    static juce::String languageCodeOfLocale(const juce::String& localeName);

private:
    void loadTypefaces();
    void loadDictionaries();
    void shareFallback();
    int findFirstChoice(const juce::String& systemLanguageCode) const;
    juce::Typeface::Ptr findDefaultTypeface(const juce::LocalisedStrings&) const;
    void notifyListeners();

    juce::OwnedArray<juce::LocalisedStrings> dictionaries;
    juce::String currentLanguage;
    int currentIndex = -1;
    int fallbackIndex = -1;
    juce::Typeface::Ptr defaultTypeface;
    std::vector<TypefaceEntry> typefaces;
    juce::Array<Listener*> listeners; // told in the order they were added

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Localization)
};

} // namespace Orvantis

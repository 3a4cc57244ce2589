#pragma once

#include "Core/AssetUtility.h"

namespace halden::test
{

/** An asset folder of the test's own making, which every asset function reads while it lives. */
class TemporaryAssetFolder
{
public:
    TemporaryAssetFolder();
    ~TemporaryAssetFolder();

    const juce::File& getFolder() const { return folder; }

    /** Writes a file at the asset path (parent folders made as needed) and returns it. */
    juce::File addText(const juce::String& path, const juce::String& text);
    juce::File addPng(const juce::String& path, juce::Colour colour, int width = 8, int height = 8);

    /** A copy of one of the system's Noto fonts; false when it is not installed. */
    bool addSystemFont(const juce::String& path, const juce::String& systemFontFileName);

    /** A translation file in the framework's format with the given entries. */
    juce::File addDictionary(const juce::String& path, const juce::String& language, const juce::String& countries,
                             const juce::StringPairArray& entries);

private:
    juce::File folder;
    std::unique_ptr<Orvantis::ScopedAssetDirectory> scope;
};

} // namespace halden::test

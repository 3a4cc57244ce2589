#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <regex>

namespace
{

/** The text of a C++ string literal's inside, with its escapes read. */
juce::String readLiteral(const std::string& inside)
{
    std::string text;
    for (size_t i = 0; i < inside.size(); ++i)
    {
        if (inside[i] != '\\' || i + 1 == inside.size())
        {
            text += inside[i];
            continue;
        }
        const char escaped = inside[++i];
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    return juce::String::fromUTF8(text.c_str());
}

/** Every text passed as string literals (adjacent ones joined) to one of `functions` in the
    files, with the file that first has it. */
std::map<juce::String, juce::String> findTranslatedTexts(const juce::Array<juce::File>& files,
                                                         const std::string& functions)
{
    const std::regex call("\\b(?:" + functions + ")\\s*\\(\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)\\)");
    const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::map<juce::String, juce::String> texts;

    for (const auto& file : files)
    {
        const auto source = file.loadFileAsString().toStdString();
        for (std::sregex_iterator found(source.begin(), source.end(), call), end; found != end; ++found)
        {
            const auto literals = (*found)[1].str();
            juce::String text;
            for (std::sregex_iterator part(literals.begin(), literals.end(), literal); part != end; ++part)
                text += readLiteral((*part)[1].str());
            texts.emplace(text, file.getFileName());
        }
    }
    return texts;
}

juce::Array<juce::File> findSources(const juce::File& folder)
{
    auto files = folder.findChildFiles(juce::File::findFiles, true, "*.cpp;*.h");
    files.sort();
    return files;
}

// The framework's windows and parts of windows that the program shows: the audio interface
// settings, the file choosers and the plug-in scanner.
const char* const FRAMEWORK_SOURCES[] = {
    "juce_audio_utils/gui/juce_AudioDeviceSelectorComponent.cpp",
    "juce_gui_basics/filebrowser/juce_FileBrowserComponent.cpp",
    "juce_gui_basics/filebrowser/juce_FileChooserDialogBox.cpp",
    "juce_audio_processors/scanning/juce_PluginListComponent.cpp",
};

/** The texts the user can see: those of the program's code and those of the framework's windows. */
const std::map<juce::String, juce::String>& getShownTexts()
{
    static const auto texts = []
    {
        auto found = findTranslatedTexts(findSources(juce::File(HALDEN_SOURCE_DIR).getChildFile("Source")),
                                         "translate|TRANS|NEEDS_TRANS");
        juce::Array<juce::File> framework;
        for (const auto* path : FRAMEWORK_SOURCES)
            framework.add(juce::File(HALDEN_JUCE_MODULES_DIR).getChildFile(path));
        found.merge(findTranslatedTexts(framework, "TRANS"));
        return found;
    }();
    return texts;
}

class Dictionary : public testing::TestWithParam<const char*>
{
};

TEST_P(Dictionary, HoldsEveryTextTheProgramAndTheFrameworkShowInItsWindows)
{
    const auto file = juce::File(HALDEN_SOURCE_DIR).getChildFile("Resources/Translations").getChildFile(GetParam());
    ASSERT_TRUE(file.existsAsFile()) << file.getFullPathName();
    const juce::LocalisedStrings dictionary(file.loadFileAsString(), true);

    const auto& texts = getShownTexts();
    // The scan must have found the code's texts and the framework's, or the test proves nothing.
    ASSERT_GT(texts.size(), 200u);
    ASSERT_EQ(texts.count("Show advanced settings..."), 1u);
    ASSERT_EQ(texts.count("Do you want to save the chages?"), 1u);

    juce::StringArray missing;
    for (const auto& [text, source] : texts)
        if (!dictionary.getMappings().containsKey(text) || dictionary.getMappings()[text].isEmpty())
            missing.add("\"" + text.replace("\n", "\\n") + "\" (" + source + ")");

    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts have no entry in " << GetParam() << ":\n"
                                   << missing.joinIntoString("\n");
}

INSTANTIATE_TEST_SUITE_P(
    Translations, Dictionary, testing::Values("English.txt", "Japanese.txt"),
    [](const auto& info)
    { return juce::File::createFileWithoutCheckingPath(info.param).getFileNameWithoutExtension().toStdString(); });

} // namespace

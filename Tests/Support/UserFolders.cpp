/*
 * Makes a uniquely named home in the temp folder and describes it as NAME=value strings for a
 * child process. Of the folders named there, only the home and its runtime folder are created
 * here.
 */
#include "Support/UserFolders.h"

namespace halden::test
{

UserFolders::UserFolders()
    : home(juce::File::getSpecialLocation(juce::File::tempDirectory)
               .getChildFile("user-" + juce::Uuid().toDashedString()))
{
    home.createDirectory();
    getRuntimeFolder().createDirectory();
}

UserFolders::~UserFolders()
{
    home.deleteRecursively();
}

std::vector<std::string> UserFolders::getEnvironment(const std::string& locale, bool runtimeFolder) const
{
    auto variables = homeEnvironment(home, locale);
    // The variable is listed even when empty, so it can replace an inherited value.
    variables.push_back("XDG_RUNTIME_DIR=" +
                        (runtimeFolder ? getRuntimeFolder().getFullPathName().toStdString() : std::string()));
    return variables;
}

std::vector<std::string> UserFolders::homeEnvironment(const juce::File& home, const std::string& locale)
{
    const auto path = [&](const char* child) { return home.getChildFile(child).getFullPathName().toStdString(); };
    // LANGUAGE is emptied because gettext ranks it above LANG, and an inherited one could override
    // the locale asked for.
    return {"HOME=" + home.getFullPathName().toStdString(),
            "XDG_CONFIG_HOME=" + path(".config"),
            "XDG_DATA_HOME=" + path(".local/share"),
            "XDG_CACHE_HOME=" + path(".cache"),
            "XDG_STATE_HOME=" + path(".local/state"),
            "LANG=" + locale,
            "LANGUAGE="};
}

} // namespace halden::test

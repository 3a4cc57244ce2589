#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace halden::test
{

/** A home with XDG folders and a runtime folder of its own, in the temp folder, as one user of
    the computer has them; for a program that a test starts. Deleted when this goes. */
class UserFolders
{
public:
    UserFolders();
    ~UserFolders();

    juce::File getHome() const { return home; }
    juce::File getRuntimeFolder() const { return home.getChildFile("run"); }

    /** HOME, the XDG folders and the locale ("LANG" as given, "LANGUAGE" cleared), for
        SpawnedProcess; without `runtimeFolder`, XDG_RUNTIME_DIR is cleared. */
    std::vector<std::string> getEnvironment(const std::string& locale = "en_US.UTF-8", bool runtimeFolder = true) const;

    /** HOME, the XDG folders under `home` and the locale, leaving XDG_RUNTIME_DIR as it is. */
    static std::vector<std::string> homeEnvironment(const juce::File& home, const std::string& locale = "en_US.UTF-8");

private:
    juce::File home;

    JUCE_DECLARE_NON_COPYABLE(UserFolders)
};

} // namespace halden::test

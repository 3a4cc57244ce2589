/*
 * Checks the launcher in two ways: a table of addresses goes through its static check, and whole
 * calls of open() run against a folder given as the search path. For the latter, the fixture puts
 * a small shell script under the opener's name, which writes its arguments to a file. The script
 * runs on its own after open() returns, so the test waits for that file while the message loop
 * runs.
 */
#include "Support/MessageLoop.h"

#include "UI/Common/XdgWebAddressLauncher.h"

#include <gtest/gtest.h>

namespace
{

using Orvantis::XdgWebAddressLauncher;

// One row of the table: the name becomes part of the test's name, and openable is the answer
// expected from the check.
struct AddressCase
{
    const char* name;
    const char* address;
    bool openable;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name;
}

class AddressCheck : public testing::TestWithParam<AddressCase>
{
};

TEST_P(AddressCheck, OpensOnlyWebAddressesWithAHost)
{
    EXPECT_EQ(XdgWebAddressLauncher::isOpenableAddress(GetParam().address), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressCheck,
                         testing::Values(AddressCase{"Https", "https://download.example/halden?lang=ja", true},
                                         AddressCase{"Http", "http://example.org", true},
                                         AddressCase{"Ftp", "ftp://files.example/halden.tar", true},
                                         AddressCase{"UserAndPort", "https://user@example.org:8080/a", true},
                                         AddressCase{"EmptyHostWithUser", "https://user@/a", false},
                                         AddressCase{"UpperCaseScheme", "HTTPS://example.org/", true},
                                         AddressCase{"NoHost", "https:///etc/passwd", false},
                                         AddressCase{"SchemeOnly", "http://", false},
                                         AddressCase{"LocalFile", "file:///etc/passwd", false},
                                         AddressCase{"Script", "javascript:alert(1)", false},
                                         AddressCase{"Option", "--help", false}, AddressCase{"Empty", "", false},
                                         AddressCase{"Blank", "https://example.org/a b", false},
                                         AddressCase{"NewLine", "https://example.org/\nrm -rf ~", false},
                                         AddressCase{"NoScheme", "example.org", false}),
                         [](const auto& info) { return std::string(info.param.name); });

/** A folder holding a stand-in opener that writes each argument it gets on a line of its own. */
class FakeOpener : public testing::Test
{
protected:
    FakeOpener()
    {
        // TemporaryFile only chooses a name, so the folder has to be created before the script can
        // be written.
        folder.getFile().createDirectory();
        auto script = folder.getFile().getChildFile(XdgWebAddressLauncher::OPENER_NAME);
        // The script writes to a ".part" file and renames it at the end, so the record appears
        // with its full content or not at all. Plain "\n" line ends and no byte order mark are
        // needed, because the system has to find "#!/bin/sh" exactly at the start.
        script.replaceWithText("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                   record.getFullPathName() + ".part\"\nmv \"" + record.getFullPathName() +
                                   ".part\" \"" + record.getFullPathName() + "\"\n",
                               false, false, "\n");
        script.setExecutePermission(true);
    }

    // If the script does not run within ten seconds, the missing file reads as empty text and the
    // result has no entries. trimEnd() drops the last line break, which would otherwise count as
    // one more, empty argument.
    juce::StringArray waitForArguments() const
    {
        halden::test::runMessageLoopUntil([&] { return record.existsAsFile(); }, 10000);
        return juce::StringArray::fromLines(record.loadFileAsString().trimEnd());
    }

    // Runs before the members are destroyed. The folder is emptied here because JUCE's plain
    // delete, which TemporaryFile uses, does not remove a folder that has content.
    ~FakeOpener() override { folder.getFile().deleteRecursively(); }

    juce::TemporaryFile folder;
    // Built from the folder's path, so it has to be declared after it.
    juce::File record = folder.getFile().getChildFile("arguments.txt");
};

TEST_F(FakeOpener, PassesTheAddressAsOneArgumentWithoutAShell)
{
    XdgWebAddressLauncher launcher(folder.getFile().getFullPathName());
    // A shell would split this at the semicolon and the bar and run the parts in backquotes and
    // $(). Getting the same text back as a single entry shows that nothing was expanded, split or
    // unquoted.
    const juce::String address = "https://example.org/a;touch$(echo%20x)?q='1'&r=\"2\"|`id`";

    // Success only says that the opener was started; its arguments arrive later.
    ASSERT_TRUE(launcher.open(address).wasOk());
    EXPECT_EQ(waitForArguments(), juce::StringArray(address));
}

TEST_F(FakeOpener, RefusesAnAddressItCannotOpenWithoutStartingTheOpener)
{
    XdgWebAddressLauncher launcher(folder.getFile().getFullPathName());

    auto result = launcher.open("file:///etc/passwd");
    EXPECT_EQ(result.getErrorMessage(), "This web address cannot be opened.");
    EXPECT_FALSE(record.exists()); // nothing was started that could write it later
}

TEST(XdgWebAddressLauncher, SaysSoWhenNoOpenerIsInstalled)
{
    juce::TemporaryFile emptyFolder;
    emptyFolder.getFile().createDirectory();
    // A search path of two entries divided by a colon: an empty folder and a relative one. Neither
    // may yield an opener.
    XdgWebAddressLauncher launcher(emptyFolder.getFile().getFullPathName() + ":relative/bin");

    EXPECT_EQ(launcher.findOpener(), juce::File());
    // The address itself would be accepted, so the error can only come from the missing opener.
    EXPECT_EQ(launcher.open("https://example.org").getErrorMessage(),
              "No program to open web addresses is installed. Please install xdg-utils.");
}

} // namespace

/*
 * Checks a web address, finds the opener program on a search path and starts it as a child
 * process. launch() wraps open() and turns a failed result into a call to onFailure. Started
 * processes are kept in a list that each open() first clears of finished ones, so the list holds
 * openers that may still be running.
 */
#include "UI/Common/XdgWebAddressLauncher.h"

#include <cstdlib>

namespace Orvantis
{

namespace
{
juce::String getProcessSearchPath()
{
    // getenv returns null when the variable is not set; the two usual system folders then stand
    // in.
    const auto* path = std::getenv("PATH");
    return path != nullptr ? juce::String(path) : juce::String("/usr/bin:/bin");
}
} // namespace

XdgWebAddressLauncher::XdgWebAddressLauncher() : XdgWebAddressLauncher(getProcessSearchPath()) {}

XdgWebAddressLauncher::XdgWebAddressLauncher(juce::String path) : searchPath(std::move(path)) {}

XdgWebAddressLauncher::~XdgWebAddressLauncher() = default;

bool XdgWebAddressLauncher::isOpenableAddress(const juce::String& address)
{
    static const char* const schemes[] = {"http://", "https://", "ftp://"};

    const auto hasScheme = std::any_of(std::begin(schemes), std::end(schemes),
                                       [&](const char* scheme) { return address.startsWithIgnoreCase(scheme); });
    if (!hasScheme)
        return false;

    for (auto character : address)
        if (character <= ' ' || character == 0x7f)
            return false;

    return getHost(address).isNotEmpty();
}

juce::String XdgWebAddressLauncher::getHost(const juce::String& address)
{
    // The authority runs from after "://" to the path, query or fragment; user and port are not the host.
    auto authority = address.fromFirstOccurrenceOf("://", false, false);
    // Cutting at each delimiter in turn leaves the text before whichever comes first.
    for (auto* end : {"/", "?", "#"})
        authority = authority.upToFirstOccurrenceOf(end, false, false);

    auto host = authority.fromLastOccurrenceOf("@", false, false);
    if (host.startsWithChar('['))
        return host.upToFirstOccurrenceOf("]", true, false);

    return host.upToFirstOccurrenceOf(":", false, false);
}

juce::File XdgWebAddressLauncher::findOpener() const
{
    for (const auto& folder : juce::StringArray::fromTokens(searchPath, ":", {}))
    {
        // Relative and empty entries are skipped, as juce::File needs an absolute path. The first
        // folder holding a readable opener wins.
        if (!juce::File::isAbsolutePath(folder))
            continue;

        auto candidate = juce::File(folder).getChildFile(OPENER_NAME);
        if (candidate.existsAsFile() && candidate.hasReadAccess())
            return candidate;
    }

    return {};
}

juce::Result XdgWebAddressLauncher::open(const juce::String& address)
{
    // Done before the address is checked, so even a refused call clears finished openers.
    reapFinishedOpeners();

    if (!isOpenableAddress(address))
        return juce::Result::fail(juce::translate("This web address cannot be opened."));

    auto opener = findOpener();
    if (opener == juce::File())
        return juce::Result::fail(
            juce::translate("No program to open web addresses is installed. Please install xdg-utils."));

    auto process = std::make_unique<juce::ChildProcess>();
    // The flags value 0 asks for neither output stream, as nothing here reads what the opener
    // prints.
    if (!process->start(juce::StringArray{opener.getFullPathName(), address}, 0))
        return juce::Result::fail(juce::translate("The web browser could not be started."));

    openers.push_back(std::move(process));
    return juce::Result::ok();
}

bool XdgWebAddressLauncher::launch(const juce::URL& address)
{
    // The true keeps the URL's GET parameters in the address.
    auto result = open(address.toString(true));
    if (result.failed() && onFailure)
        onFailure(result.getErrorMessage());

    return result.wasOk();
}

void XdgWebAddressLauncher::reapFinishedOpeners()
{
    // isRunning() collects a finished opener, so none is left behind as a zombie.
    openers.erase(std::remove_if(openers.begin(), openers.end(), [](auto& opener) { return !opener->isRunning(); }),
                  openers.end());
}

} // namespace Orvantis

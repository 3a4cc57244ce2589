#pragma once

#include "UI/Common/WebAddressLauncher.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvantis
{

/** Opens web addresses in the user's browser: the one way the program hands an address to the system.

    Only http, https and ftp addresses with a host are opened, and the opener ("xdg-open", found on
    the search path) is started with the address as its one argument, never through a shell, so no
    character of an address can become a command. Each call answers at once; the opener runs on
    its own and is reaped on later calls. Message thread only.
*/
class XdgWebAddressLauncher : public WebAddressLauncher
{
public:
    /** Looks for the opener on the process's PATH. */
    XdgWebAddressLauncher();

    /** Looks for the opener in the folders of `searchPath` (separated by ':'). */
    explicit XdgWebAddressLauncher(juce::String searchPath);

    ~XdgWebAddressLauncher() override;

    /** Whether `address` is an http, https or ftp address with a host and nothing that a terminal
        or an argument list could misread (blanks, control characters). */
    static bool isOpenableAddress(const juce::String& address);

    /** Starts the opener on `address`. A failure carries the translated reason: an address that is
        not openable, or no opener installed. */
    juce::Result open(const juce::String& address);

    /** As open(); a failure's reason goes to onFailure. */
    bool launch(const juce::URL& address) override;

    /** Hears why an address given to launch() was not opened, so that the user can be told. */
    std::function<void(const juce::String& reason)> onFailure;

    /** The opener, or a non-existent file when none is installed. */
    juce::File findOpener() const;

    static constexpr const char* OPENER_NAME = "xdg-open";

    /** The host part of an address with a scheme: "example.org" of "https://user@example.org:8080/a". */
    static juce::String getHost(const juce::String& address);

private:
    void reapFinishedOpeners();

    juce::String searchPath;
    std::vector<std::unique_ptr<juce::ChildProcess>> openers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XdgWebAddressLauncher)
};

} // namespace Orvantis

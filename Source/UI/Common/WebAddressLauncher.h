#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** Opens a web address in the user's browser. The dialog service hands addresses to one of
    these, so the rule on which addresses may leave the program lives in one place. */
class WebAddressLauncher
{
public:
    virtual ~WebAddressLauncher() = default;

    /** Starts the browser on `address`; false when the address is refused or nothing started. */
    virtual bool launch(const juce::URL& address) = 0;
};

/** Opens nothing: the launcher of a program that has no browser hand-off yet. */
class RefusingWebAddressLauncher : public WebAddressLauncher
{
public:
    bool launch(const juce::URL&) override { return false; }
};

} // namespace Orvantis

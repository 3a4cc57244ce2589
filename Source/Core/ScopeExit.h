#pragma once

#include <juce_core/juce_core.h>

#include <utility>

namespace Orvantis
{

/** Runs a function object when the scope that holds the guard ends.

    Jobs put their clean-up and their completion call into one of these at the top of runJob(), so
    that the SD card is handed back and the owner hears the outcome however the work ends: normally,
    by an early return or by an exception. The function runs exactly once, in the destructor.

    @code
    ScopeExit cleanUp { [&] { handCardBack(); reportCompletion (result); } };
    @endcode
*/
template <typename Function> class ScopeExit
{
public:
    explicit ScopeExit(Function functionToRun) : function(std::move(functionToRun)) {}
    ~ScopeExit() { function(); }

private:
    Function function;

    JUCE_DECLARE_NON_COPYABLE(ScopeExit)
};

} // namespace Orvantis

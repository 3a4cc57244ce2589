#pragma once

#include <functional>

namespace Orvantis
{

/** Runs a function on the message thread and returns once it has run; for job threads that must
    change the edit model. Where posting fails it posts again every 100 ms until the function has
    run. Only a quitting message loop, which will never run it, makes it give up: then it answers
    false so that quitting cannot hang on a job.
*/
bool callBlockingForce(const std::function<void()>& function);

} // namespace Orvantis

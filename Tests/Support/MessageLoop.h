#pragma once

#include <functional>

namespace halden::test
{

/** Runs the message loop until the condition holds or the time-out passes; answers the condition. */
bool runMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

/** Runs the message loop for a while, delivering whatever has been posted. */
void runMessageLoopFor(int milliseconds);

} // namespace halden::test

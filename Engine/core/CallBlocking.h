#pragma once

#include <functional>

namespace engine
{

/** Runs a function on the message thread and waits for it.

    On the message thread the function runs at once. Elsewhere it is posted and the caller waits
    until it has run. Answers false, without running it, only when the message loop is quitting,
    so that quitting cannot hang. Never call it while holding a lock the message thread may want.
*/
bool callBlocking(std::function<void()> function);

} // namespace engine

#pragma once

#include <functional>

namespace halden::bench
{

/** Runs the message loop until `condition` holds, in steps of a millisecond so that a measured
    wait ends close to the moment it was met; false when `timeoutSeconds` pass first. */
bool runLoopUntil(const std::function<bool()>& condition, double timeoutSeconds);

/** The whole of a window benchmark's main: runs the registered benchmarks with the GUI framework
    up, since the components they time need a message manager. */
int runGuiBenchmarks(int argc, char** argv);

} // namespace halden::bench

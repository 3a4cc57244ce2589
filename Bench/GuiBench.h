#pragma once

#include <functional>

namespace Orvantis
{
class EditComponent;
}

namespace halden::bench
{

/** Runs the message loop until `condition` holds, in steps of a millisecond so that a measured
    wait ends close to the moment it was met; false when `timeoutSeconds` pass first. */
bool runLoopUntil(const std::function<bool()>& condition, double timeoutSeconds);

/** True when the timeline shows `numClips` clips, each an audio clip whose waveform has loaded. */
bool allWaveformsLoaded(const Orvantis::EditComponent&, int numClips);

} // namespace halden::bench

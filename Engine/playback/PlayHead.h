#pragma once

#include "Engine/core/EditTimeRange.h"

namespace engine
{

class TransportControl;

/** Where playback is, for views: the transport's position. Playback never loops, so the looped
    and unlooped positions are the same; the loop times are the transport's loop points, which
    only set the punch range. The position may be read on any thread, the loop times on the
    message thread.
*/
class PlayHead
{
public:
    explicit PlayHead(const TransportControl&);

    bool isLooping() const noexcept { return false; }

    /** From the smaller to the larger loop point. */
    EditTimeRange getLoopTimes() const;

    double getPosition() const noexcept;
    double getUnloopedPosition() const noexcept { return getPosition(); }

private:
    const TransportControl& transport;
};

} // namespace engine

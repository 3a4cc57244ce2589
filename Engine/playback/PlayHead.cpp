/*
 * Passes on the transport's loop range and position without keeping a copy, so there is nothing to
 * update.
 */
#include "Engine/playback/PlayHead.h"

#include "Engine/playback/TransportControl.h"

namespace engine
{

PlayHead::PlayHead(const TransportControl& t) : transport(t) {}

EditTimeRange PlayHead::getLoopTimes() const
{
    return transport.getLoopRange();
}

double PlayHead::getPosition() const noexcept
{
    return transport.getCurrentPosition();
}

} // namespace engine

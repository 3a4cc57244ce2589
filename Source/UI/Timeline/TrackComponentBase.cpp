#include "UI/Timeline/TrackComponentBase.h"

namespace Orvantis
{

TrackComponentBase::TrackComponentBase(EditViewState& evs, engine::Track::Ptr t)
    : editViewState(evs), track(std::move(t))
{
}

TrackComponentBase::~TrackComponentBase() = default;

} // namespace Orvantis

#pragma once

namespace engine
{

/** The kinds of item a track can hold; the engine creates wave and marker clips. */
struct TrackItem
{
    enum class Type
    {
        unknown,
        wave,
        midi,
        marker
    };
};

} // namespace engine

#pragma once

#include "Engine/model/Track.h"

namespace engine
{

// Track kinds the engine does not build. They exist so that type tests compile; the engine
// never creates them and keeps their trees as they are.

class FolderTrack : public Track
{
public:
    using Track::Track;
};

class AutomationTrack : public Track
{
public:
    using Track::Track;
};

class TempoTrack : public Track
{
public:
    using Track::Track;
};

class ChordTrack : public Track
{
public:
    using Track::Track;
};

class ArrangerTrack : public Track
{
public:
    using Track::Track;
};

} // namespace engine

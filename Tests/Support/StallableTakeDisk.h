#pragma once

#include <Engine/engine.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace halden::test
{

/** The disk that takes are written to, made to stall at a test's word: while stalled, every write
    of a take blocks on the recording thread until the test releases the disk, as a disk that has
    stopped answering does. Hand makeBehaviour() to the engine (or streamOpener() to a writer);
    the disk outlives neither, so stall only while something records. */
class StallableTakeDisk
{
public:
    StallableTakeDisk();
    ~StallableTakeDisk();

    void stall();
    void release();

    /** True while a write waits for the disk. */
    bool isHoldingAWrite() const;

    std::unique_ptr<engine::EngineBehaviour> makeBehaviour() const;
    engine::TakeWriter::StreamOpener streamOpener() const;

private:
    struct Gate;
    class Stream;
    class Behaviour;

    std::shared_ptr<Gate> gate;
};

} // namespace halden::test

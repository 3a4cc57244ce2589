/*
 * Lets a test freeze and resume file writes through one gate that its streams share: a flag, a
 * count of writers and the mutex that guards both. The behaviour and the opener each hand out
 * streams holding that gate, and a stream passes it before its bytes reach the file.
 */
#include "Support/StallableTakeDisk.h"

namespace halden::test
{

struct StallableTakeDisk::Gate
{
    void waitWhileStalled()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Without a stall the count rises and falls under one hold of the lock, so
        // isHoldingAWrite() sees only writes that really wait.
        ++waiting;
        changed.notify_all();
        // Waiting gives up the mutex, which lets set() in; the predicate sends a spurious wakeup
        // back to sleep.
        changed.wait(lock, [this] { return !stalled; });
        --waiting;
    }

    void set(bool isStalled)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stalled = isStalled;
        changed.notify_all();
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stalled = false;
    int waiting = 0;
};

class StallableTakeDisk::Stream : public juce::FileOutputStream
{
public:
    Stream(const juce::File& file, std::shared_ptr<Gate> g) : juce::FileOutputStream(file), gate(std::move(g)) {}

    bool write(const void* data, size_t numBytes) override
    {
        gate->waitWhileStalled();
        return juce::FileOutputStream::write(data, numBytes);
    }

private:
    std::shared_ptr<Gate> gate;
};

class StallableTakeDisk::Behaviour : public engine::EngineBehaviour
{
public:
    explicit Behaviour(std::shared_ptr<Gate> g) : gate(std::move(g)) {}

    std::unique_ptr<juce::FileOutputStream> createTakeOutputStream(const juce::File& file) override
    {
        return std::make_unique<Stream>(file, gate);
    }

private:
    std::shared_ptr<Gate> gate;
};

StallableTakeDisk::StallableTakeDisk() : gate(std::make_shared<Gate>()) {}

StallableTakeDisk::~StallableTakeDisk()
{
    // Streams can keep the gate alive after this object, and a write still blocked then would have
    // nobody left to wake it.
    release();
}

void StallableTakeDisk::stall()
{
    gate->set(true);
}

void StallableTakeDisk::release()
{
    gate->set(false);
}

bool StallableTakeDisk::isHoldingAWrite() const
{
    const std::lock_guard<std::mutex> lock(gate->mutex);
    return gate->waiting > 0;
}

std::unique_ptr<engine::EngineBehaviour> StallableTakeDisk::makeBehaviour() const
{
    return std::make_unique<Behaviour>(gate);
}

engine::TakeWriter::StreamOpener StallableTakeDisk::streamOpener() const
{
    // Captures the gate rather than `this`, so the opener stays usable without the object.
    return [g = gate](const juce::File& file) -> std::unique_ptr<juce::FileOutputStream>
    { return std::make_unique<Stream>(file, g); };
}

} // namespace halden::test

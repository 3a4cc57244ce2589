#pragma once

namespace halden::test
{

/** Counts the heap allocations (operator new and malloc/calloc/realloc) that the current thread
    makes while the object lives; other threads are not counted. For checking that audio code
    allocates nothing.

    Given the file name of a loaded module (a plug-in's shared object), the allocations that code
    in that module asks for itself are counted apart: what a hosted plug-in does inside its own
    processing is not the host's doing. */
class AllocationCounter
{
public:
    explicit AllocationCounter(const char* moduleLeftOut = nullptr);
    ~AllocationCounter();

    int getCount() const;

    /** False when the module is not loaded, or when the build cannot tell who allocates (the
        sanitizer's hooks do not say): then the module's allocations are counted with the rest. */
    bool isLeavingOutModule() const { return leavingOutModule; }
    int getCountInModuleLeftOut() const;

private:
    int countAtStart, leftOutAtStart;
    bool wasCounting, leavingOutModule = false;
};

} // namespace halden::test

#pragma once

namespace halden::test
{

/** Counts the heap allocations (operator new and malloc/calloc/realloc) that the current thread
    makes while the object lives; other threads are not counted. For checking that audio code
    allocates nothing. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    int getCount() const;

private:
    int countAtStart;
    bool wasCounting;
};

} // namespace halden::test

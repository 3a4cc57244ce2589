#include "AllocationCounter.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
    #define HALDEN_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer)
        #define HALDEN_SANITIZER_ALLOCATOR 1
    #endif
#endif

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

#if HALDEN_SANITIZER_ALLOCATOR

// The sanitizer owns malloc and operator new, so allocations are counted through its own hooks,
// which it calls on the allocating thread for every one of them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace
{
void countSanitizerAllocation(const volatile void*, std::size_t) noexcept { noteAllocation(); }
void ignoreSanitizerFree(const volatile void*) noexcept {}

void installAllocationHooks()
{
    [[maybe_unused]] static const int installed =
        __sanitizer_install_malloc_and_free_hooks(countSanitizerAllocation, ignoreSanitizerFree);
}
} // namespace

#else

    #include <algorithm>
    #include <cstdlib>
    #include <new>

// glibc's own allocator entry points, so that the replacements below can forward to them.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace
{
void installAllocationHooks() {}

void* allocateOrThrow(std::size_t size)
{
    noteAllocation();
    if (auto* memory = __libc_malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    void* memory = nullptr;
    if (posix_memalign(&memory, std::max(sizeof(void*), (std::size_t) alignment), size == 0 ? 1 : size) == 0)
        return memory;
    throw std::bad_alloc();
}
} // namespace

extern "C" void* malloc(std::size_t size)
{
    noteAllocation();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* memory, std::size_t size)
{
    noteAllocation();
    return __libc_realloc(memory, size);
}

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

#endif

namespace halden::test
{

AllocationCounter::AllocationCounter() : countAtStart(allocations), wasCounting(counting)
{
    installAllocationHooks();
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = wasCounting;
}

int AllocationCounter::getCount() const
{
    return allocations - countAtStart;
}

} // namespace halden::test

/*
 * Counts the allocations a thread makes while a counter object lives on it. Replacements for
 * malloc and operator new, or a sanitizer's hooks where one is built in, report to one function
 * that raises thread-local totals, and a counter gives the difference from the totals at its
 * start. Calls from one chosen module can be kept in a separate total by the caller's address. The
 * totals and the switch belong to each thread, but the module's address range is shared by all of
 * them. Nested counters must end in reverse order.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <link.h>
#include <string_view>
#include <utility>

// The address and thread sanitizers both bring an allocator of their own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    #define HALDEN_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
        #define HALDEN_SANITIZER_ALLOCATOR 1
    #endif
#endif
#ifndef HALDEN_SANITIZER_ALLOCATOR
    #define HALDEN_SANITIZER_ALLOCATOR 0
#endif

namespace
{
// Read inside malloc itself, so these are plain values with constant initialisers that need no
// constructor on a thread's first use.
thread_local bool counting = false;
thread_local int allocations = 0, allocationsLeftOut = 0;

// The address range of the module whose own allocations are counted apart; empty when none.
std::atomic<std::uintptr_t> leftOutBegin{0}, leftOutEnd{0};

// Runs within the allocator and must not allocate, or it would call itself. Without a caller the
// address is 0, and with the empty range 0 to 0 no address is below the end, so both cases go to
// the ordinary total.
void noteAllocation(const void* caller = nullptr) noexcept
{
    if (!counting)
        return;

    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    if (address >= leftOutBegin.load(std::memory_order_relaxed) && address < leftOutEnd.load(std::memory_order_relaxed))
        ++allocationsLeftOut;
    else
        ++allocations;
}

/** The lowest and highest address of the loaded segments of the module whose file name ends
    with the given one; an empty range when it is not loaded. */
std::pair<std::uintptr_t, std::uintptr_t> findModuleRange(const char* fileName)
{
    struct Search
    {
        std::string_view fileName;
        std::uintptr_t begin = 0, end = 0;
    } search{fileName};

    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data)
        {
            auto& found = *static_cast<Search*>(data);
            const std::string_view name(info->dlpi_name != nullptr ? info->dlpi_name : "");
            // Only the end of the path is compared, so "libx.so" matches "/usr/lib/libx.so".
            // Returning 0 moves on to the next module and 1 stops the walk, so the first match is
            // used.
            if (name.size() < found.fileName.size() ||
                name.substr(name.size() - found.fileName.size()) != found.fileName)
                return 0;

            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                const auto& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD)
                    continue;
                // The range spans all loaded segments and the gaps between them. With base 0x7000,
                // segments at 0x0 of size 0x500 and at 0x1000 of size 0x300 give 0x7000 to 0x8300.
                const auto start = info->dlpi_addr + segment.p_vaddr;
                found.begin = found.begin == 0 ? start : std::min<std::uintptr_t>(found.begin, start);
                found.end = std::max<std::uintptr_t>(found.end, start + segment.p_memsz);
            }
            return 1;
        },
        &search);

    return {search.begin, search.end};
}
} // namespace

#if HALDEN_SANITIZER_ALLOCATOR

// The sanitizer owns malloc and operator new, so allocations are counted through its own hooks,
// which it calls on the allocating thread for every one of them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace
{
// The hook is given the block and its size but no caller, so everything lands in the ordinary
// total.
void countSanitizerAllocation(const volatile void*, std::size_t) noexcept { noteAllocation(); }
void ignoreSanitizerFree(const volatile void*) noexcept {}

void installAllocationHooks()
{
    // The static is initialised once, so the hooks are installed a single time however many
    // counters are made.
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
// Nothing to install here: the replacements below are in force from the start. It exists so that
// the constructor can make the same call in both builds.
void installAllocationHooks() {}

// The caller is passed in because a return address taken here would point into operator new.
void* allocateOrThrow(std::size_t size, const void* caller)
{
    noteAllocation(caller);
    // A size of 0 becomes 1, since operator new must return a real pointer. Going to glibc
    // directly avoids the malloc below, which would count the allocation twice.
    if (auto* memory = __libc_malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment, const void* caller)
{
    noteAllocation(caller);
    void* memory = nullptr;
    // posix_memalign() refuses an alignment below the size of a pointer, so 4 is raised to 8 on a
    // 64-bit system. It reports failure by its return value.
    if (posix_memalign(&memory, std::max(sizeof(void*), (std::size_t) alignment), size == 0 ? 1 : size) == 0)
        return memory;
    throw std::bad_alloc();
}
} // namespace

extern "C" void* malloc(std::size_t size)
{
    noteAllocation(__builtin_return_address(0));
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    noteAllocation(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* memory, std::size_t size)
{
    // Every call counts as one allocation, even when the block shrinks or stays where it is.
    noteAllocation(__builtin_return_address(0));
    return __libc_realloc(memory, size);
}

void* operator new(std::size_t size)
{
    return allocateOrThrow(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size)
{
    return allocateOrThrow(size, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow(size, alignment, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow(size, alignment, __builtin_return_address(0));
}
// Blocks from __libc_malloc() and posix_memalign() are both released by free(), so every form of
// delete can share it.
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

AllocationCounter::AllocationCounter(const char* moduleLeftOut)
    : countAtStart(allocations), leftOutAtStart(allocationsLeftOut), wasCounting(counting)
{
    installAllocationHooks();

    // The sanitizer's hooks are called from its own allocator, so the caller is unknown there.
    if (moduleLeftOut != nullptr && !HALDEN_SANITIZER_ALLOCATOR)
    {
        const auto [begin, end] = findModuleRange(moduleLeftOut);
        leftOutBegin = begin;
        leftOutEnd = end;
        // Stays false when the module is not loaded, and the destructor then leaves the shared
        // range alone.
        leavingOutModule = begin < end;
    }

    // Switched on last, so that the module search above is not counted by this object.
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    // Put back to the earlier value, not to false, so that an outer counter goes on counting.
    counting = wasCounting;

    if (leavingOutModule)
        leftOutBegin = leftOutEnd = 0;
}

int AllocationCounter::getCount() const
{
    // With an outer counter started at 10 and an inner one at 12, a total of 15 reads as 5 and 3.
    // It must be read on the thread that made the counter, since the total is thread-local.
    return allocations - countAtStart;
}

int AllocationCounter::getCountInModuleLeftOut() const
{
    return allocationsLeftOut - leftOutAtStart;
}

} // namespace halden::test

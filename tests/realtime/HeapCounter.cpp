#include "HeapCounter.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every heap allocation and release made by a thread while it has switched counting on is
// counted. Only that thread counts, so the framework's timer and message threads don't show up.
namespace
{
thread_local bool countingOnThisThread = false;
std::atomic<long> heapCalls { 0 };

void note() noexcept
{
    if (countingOnThisThread)
        heapCalls.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

// GCC says it runs under AddressSanitizer with a macro, clang with a feature test.
#if defined (__SANITIZE_ADDRESS__)
 #define TAVRIN_HEAP_OWNED_BY_SANITIZER 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer)
  #define TAVRIN_HEAP_OWNED_BY_SANITIZER 1
 #endif
#endif

#if defined (TAVRIN_HEAP_OWNED_BY_SANITIZER)
// AddressSanitizer owns malloc, free and operator new, and a second allocator beside it tears
// blocks that one allocates and the other releases (the system libraries' own). Its allocator
// reports every block to these hooks instead, C and C++ alike. Declared here because GCC's
// runtime has the hooks but ships no header for them (clang's <sanitizer/allocator_interface.h>).
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*allocated) (const volatile void*, std::size_t),
                                                          void (*released) (const volatile void*));

namespace
{
void countAllocation (const volatile void*, std::size_t) { note(); }
void countRelease (const volatile void*) { note(); }
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (countAllocation, countRelease);
} // namespace
#else
 #if defined (__GLIBC__)
// On glibc the C allocator is replaced too, which catches the framework's own heap blocks;
// operator new then counts through it.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size) { note(); return __libc_malloc (size); }
void* calloc (std::size_t count, std::size_t size) { note(); return __libc_calloc (count, size); }
void* realloc (void* block, std::size_t size) { note(); return __libc_realloc (block, size); }
void free (void* block) { if (block != nullptr) note(); __libc_free (block); }
}

namespace
{
void* allocate (std::size_t size) { return std::malloc (size == 0 ? 1 : size); }
void* allocateAligned (std::size_t size, std::align_val_t alignment) { note(); return __libc_memalign ((std::size_t) alignment, size == 0 ? 1 : size); }
void release (void* block) noexcept { std::free (block); }
} // namespace
 #else
namespace
{
void* allocate (std::size_t size) { note(); return std::malloc (size == 0 ? 1 : size); }
void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    note();
    const auto a = (std::size_t) alignment;
    return std::aligned_alloc (a, (size + a - 1) / a * a);
}
void release (void* block) noexcept { if (block != nullptr) note(); std::free (block); }
} // namespace
 #endif

namespace
{
void* allocateOrThrow (std::size_t size)
{
    if (auto* block = allocate (size))
        return block;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    if (auto* block = allocateAligned (size, alignment))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }
void operator delete (void* block) noexcept { release (block); }
void operator delete[] (void* block) noexcept { release (block); }
void operator delete (void* block, std::size_t) noexcept { release (block); }
void operator delete[] (void* block, std::size_t) noexcept { release (block); }
void operator delete (void* block, const std::nothrow_t&) noexcept { release (block); }
void operator delete[] (void* block, const std::nothrow_t&) noexcept { release (block); }
void operator delete (void* block, std::align_val_t) noexcept { release (block); }
void operator delete[] (void* block, std::align_val_t) noexcept { release (block); }
void operator delete (void* block, std::size_t, std::align_val_t) noexcept { release (block); }
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept { release (block); }
#endif

void countHeapCallsOnThisThread (bool counting) noexcept
{
    countingOnThisThread = counting;
}

long heapCallsSoFar() noexcept
{
    return heapCalls.load();
}

// Every program that counts checks first that the counter sees what it must.
TEST (HeapCounter, CountsTheHeapCallsOfTheCountingThread)
{
    // Through a volatile pointer, so that the compiler cannot drop the pair.
    EXPECT_EQ (heapCallsDuring ([] { int* volatile block = new int (3); delete block; }), 2);
    EXPECT_EQ (heapCallsDuring ([] { juce::AudioBuffer<float> buffer (2, 64); }), 2);
}

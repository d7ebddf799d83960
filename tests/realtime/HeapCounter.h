#pragma once

// A program that links HeapCounter.cpp replaces the global allocator (operator new and delete
// and, on glibc, the C allocator too) with one that counts the calls of the threads that ask it;
// under AddressSanitizer it counts through the sanitizer's allocator instead.

/** Switches counting on or off for the calling thread. */
void countHeapCallsOnThisThread (bool counting) noexcept;

/** Heap calls (allocations and releases) counted so far, on all counting threads. */
long heapCallsSoFar() noexcept;

/** Heap calls made by this thread inside the function. */
template <typename Function>
long heapCallsDuring (Function&& function)
{
    const long before = heapCallsSoFar();
    countHeapCallsOnThisThread (true);
    function();
    countHeapCallsOnThisThread (false);
    return heapCallsSoFar() - before;
}

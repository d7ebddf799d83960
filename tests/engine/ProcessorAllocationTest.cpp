// Replaces the global allocation functions of this test program to count the allocations made while a probe is
// armed, so that the audio-thread operations can be shown to allocate nothing.

#include "dsp/Processor.h"
#include "tests/engine/TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{

// Set only inside `allocationsDuring`, so allocations made by setup code and by gtest outside the
// probe are not counted.
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 };

void* allocate(std::size_t size)
{
    if (counting.load())
        ++allocations;
    // `malloc(0)` may return null, so a zero-byte request is raised to one byte. This keeps a
    // zero-size `new` from throwing `bad_alloc`.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (counting.load())
        ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // `aligned_alloc` wants a size that is a multiple of the alignment, so the size is rounded up.
    // For example, 10 bytes at alignment 64 becomes 64, and 0 becomes one full alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}

/** Counts the allocations made by action. */
template <typename Action>
int allocationsDuring(Action&& action)
{
    // The count is cleared first, so each probe reports only the action it wraps.
    allocations = 0;
    counting = true;
    action();
    counting = false;
    return allocations.load();
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms turn the `bad_alloc` from `allocate` into a null return, as those forms
// require.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
// Every form frees with `std::free`, which releases memory from both `malloc` and `aligned_alloc`.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

TEST(ProcessorAllocation, ProbeSeesAnAllocation)
{
    // Proves that the replaced operators are in effect. A 16-float vector must register exactly
    // one allocation, or a zero in the next test would mean nothing.
    EXPECT_EQ(allocationsDuring([] { std::vector<float> buffer(16); }), 1);
}

TEST(ProcessorAllocation, AudioThreadOperationsAllocateNothing)
{
    const std::size_t frames = 512;
    veldra::Processor processor;
    // `prepare` and the buffers are set up outside the probe, so any allocation they make is not
    // counted.
    processor.prepare(44100.0, 2, frames);
    std::vector<float> block = veldra::testing::noiseBlock(frames, 2, 1.5f, 3);
    std::vector<std::int16_t> pcm(2 * frames, 12000);

    // Both reconstruction settings are probed, so the doubled-rate path, which adds a resampling
    // delay, is shown allocation-free too.
    for (const int reconstruction : { 0, 1 })
    {
        SCOPED_TRACE(reconstruction ? "doubled rate" : "base rate");
        const int counted = allocationsDuring([&] {
            processor.setRaw(veldra::Parameter::Reconstruction, reconstruction);
            processor.setRaw(veldra::Parameter::DitherBypass, 0);
            processor.setRaw(veldra::Parameter::Threshold, -1200);
            processor.setNormalized(veldra::Parameter::Release, 0.25);
            processor.reset();
            processor.process(block.data(), frames);
            // A one-frame block after a full one also runs without allocating.
            processor.process(block.data(), 1);
            processor.resetMeters();
            processor.processPcm16(pcm.data(), frames);
            processor.updateCoefficients();
            static_cast<void>(processor.raw(veldra::Parameter::Threshold));
        });
        EXPECT_EQ(counted, 0);
    }
}

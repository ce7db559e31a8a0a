// Counts every malloc-family call of the process by standing in for malloc, calloc, realloc and
// free and passing each to glibc's own implementation. Qt's strings and lists, and operator new,
// all allocate through these.
#include "heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

extern "C" {
// The glibc entry points the replacements below forward to, so that they never call themselves.
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *block);
}

namespace {

// Relaxed order is enough because these are only counters: no other memory is read through them.
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> allocations{0};

// A null block, from a failed allocation, changes nothing. fetch_add returns the old total, so
// 1000 live bytes plus a 40-byte block give now = 1040. A failed compare_exchange reloads seen, so
// the loop stops once another thread's peak is at least as high.
void *counted(void *block)
{
    if (block) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        const std::size_t now = inUse.fetch_add(malloc_usable_size(block), std::memory_order_relaxed)
            + malloc_usable_size(block);
        std::size_t seen = peak.load(std::memory_order_relaxed);
        while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
    return block;
}

void uncount(void *block)
{
    if (block)
        inUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

} // namespace

extern "C" {

void *malloc(size_t size)
{
    return counted(__libc_malloc(size));
}

void *calloc(size_t count, size_t size)
{
    return counted(__libc_calloc(count, size));
}

void *realloc(void *block, size_t size)
{
    // Read before the call, because the old block may be gone after it.
    const std::size_t before = block ? malloc_usable_size(block) : 0;
    void *moved = __libc_realloc(block, size);
    // A failed realloc with size above 0 leaves the old block live, so the counts stay as they
    // were.
    if (moved || size == 0) {
        inUse.fetch_sub(before, std::memory_order_relaxed);
        counted(moved);
    }
    return moved;
}

void free(void *block)
{
    // Counted before freeing, because malloc_usable_size needs a live block.
    uncount(block);
    __libc_free(block);
}

void *memalign(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **result, size_t alignment, size_t size)
{
    void *block = counted(__libc_memalign(alignment, size));
    // On failure *result is left untouched.
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

} // extern "C"

namespace yorbi::bench {

std::size_t heapInUse()
{
    return inUse.load();
}

std::size_t heapPeak()
{
    return peak.load();
}

std::size_t allocationCount()
{
    return allocations.load();
}

void resetPeak()
{
    // The peak starts again from the live bytes, so heapPeak() minus the live bytes at reset is
    // the growth since then.
    peak.store(inUse.load());
}

} // namespace yorbi::bench

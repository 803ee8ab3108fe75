// Whole-image blocks and the few large ones kept after release.
//
// A block freshly taken from the system costs a page fault on the first
// touch of every page, which on our machines is slower than writing the
// pixels themselves (a 36 MB image: 26-38 ms of faults). An editor makes and
// drops blocks of the same few sizes over and over (preview copies, results,
// undo copies, batch items), so the largest released blocks are held back
// and handed to the next request they can hold, already mapped.

#include "imagelib/kept_blocks.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "imagelib/packed_dib.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define YEM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define YEM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define YEM_POISON(p, n) ((void)(p), (void)(n))
#define YEM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

BlockKeeper::BlockKeeper(int32_t count, size_t maxBytes, size_t minBytes)
    : most_(std::clamp(count, 0, kMostBlocks)), maxBytes_(maxBytes), minBytes_(minBytes) {}

void BlockKeeper::RemoveAt(int32_t i) {
    bytes_ -= kept_[i].capacity;
    kept_[i] = kept_[count_ - 1];
    --count_;
}

void* BlockKeeper::Take(size_t bytes) {
    if (bytes < minBytes_) return nullptr;
    int32_t best = -1;
    for (int32_t i = 0; i < count_; ++i) {
        const size_t capacity = kept_[i].capacity;
        if (capacity < bytes || capacity / 2 > bytes) continue;
        if (best < 0 || capacity < kept_[best].capacity) best = i;
    }
    if (best < 0) return nullptr;
    void* block = kept_[best].block;
    RemoveAt(best);
    return block;
}

int32_t BlockKeeper::Keep(void* block, size_t capacity, void** dropped) {
    if (capacity < minBytes_ || capacity > maxBytes_ || most_ == 0) {
        dropped[0] = block;
        return 1;
    }
    kept_[count_++] = Kept{block, capacity};
    bytes_ += capacity;
    // Over the bounds, the smallest go first (the new one too, if it is).
    int32_t droppedCount = 0;
    while (count_ > most_ || bytes_ > maxBytes_) {
        int32_t smallest = 0;
        for (int32_t i = 1; i < count_; ++i) {
            if (kept_[i].capacity < kept_[smallest].capacity) smallest = i;
        }
        dropped[droppedCount++] = kept_[smallest].block;
        RemoveAt(smallest);
    }
    return droppedCount;
}

int32_t BlockKeeper::TakeAll(void** dropped) {
    const int32_t count = count_;
    for (int32_t i = 0; i < count; ++i) dropped[i] = kept_[i].block;
    count_ = 0;
    bytes_ = 0;
    return count;
}

namespace {

struct Keeper {
    std::mutex lock;
    BlockKeeper blocks{kKeptBlockCount, kKeptBlockMaxBytes, kKeptBlockMinBytes};
};

constexpr size_t kHugePageBytes = size_t{2} << 20;
// Below this most of a block would lie outside its whole huge pages.
constexpr size_t kHugeBlockMinBytes = size_t{16} << 20;

Keeper& TheKeeper() {
    static Keeper keeper;
    return keeper;
}

#if !defined(MADV_POPULATE_WRITE)
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

// Maps every page of a fresh block at once. Touching the pages one by one
// takes a fault each, and on our virtual machines a fault on memory the
// host has taken back costs more than the page's pixels: a 36 MB block took
// half the time mapped in one call. Pages already there are left as they
// are; a kernel without the call leaves the faults to the first touch.
void MapPagesNow(void* block, size_t bytes) {
    static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

#if !defined(MADV_HUGEPAGE)
#define MADV_HUGEPAGE 14
#endif

// A fresh block of kHugeBlockMinBytes or more in 2 MB pages: aligned to a
// huge page, with every whole huge page of it asked for as one. On our
// virtual machines the first access to each fresh 4 KB page costs the
// host's work on it even after the block was mapped in one call: a 36 MB
// image took 100-200 ms to read into such a block and as long again to
// write out of it, against 3 ms and 20 ms in huge pages. A huge page the
// host must supply anew costs more to map (70-250 ms for the 36 MB), but
// the whole of a read, turn and write still took under half the time. The
// part after the last whole huge page stays in 4 KB pages: rounding it up
// would hold up to 2 MB more per image for a few hundred small pages.
// nullptr when memory runs out.
void* AllocHugeBlock(size_t bytes, bool zero) {
    void* block = nullptr;
    if (::posix_memalign(&block, kHugePageBytes, bytes) != 0) return nullptr;
    ::madvise(block, bytes & ~(kHugePageBytes - 1), MADV_HUGEPAGE);
    if (zero) {
        std::memset(block, 0, bytes);
    } else {
        MapPagesNow(block, bytes);
    }
    return block;
}

void* AllocFreshBlock(size_t bytes, bool zero) {
    if (bytes >= kHugeBlockMinBytes) return AllocHugeBlock(bytes, zero);
    // A zeroed block of fresh pages needs no clearing of ours: calloc knows
    // the kernel hands them over cleared.
    void* block = zero ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (block != nullptr && bytes >= kKeptBlockMinBytes) MapPagesNow(block, bytes);
    return block;
}

std::atomic<DibAllocGateFn> gAllocGate{nullptr};

// Blocks refused on this thread (DibAllocFailures).
thread_local uint32_t tFailures = 0;

PackedDib* Refused() {
    ++tFailures;
    errno = ENOMEM;
    return nullptr;
}

void FreeAll(void* const* blocks, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        YEM_UNPOISON(blocks[i], malloc_usable_size(blocks[i]));
        std::free(blocks[i]);
    }
}

}  // namespace

void DibSetAllocGate(DibAllocGateFn gate) { gAllocGate.store(gate); }

PackedDib* DibAllocBlock(size_t bytes, bool zero) {
    const DibAllocGateFn gate = gAllocGate.load();
    if (gate != nullptr && !gate(bytes)) return Refused();
    void* reused = nullptr;
    {
        Keeper& keeper = TheKeeper();
        std::lock_guard<std::mutex> hold(keeper.lock);
        reused = keeper.blocks.Take(bytes);
    }
    if (reused != nullptr) {
        // The tail beyond the request stays out of bounds for the sanitizer.
        YEM_UNPOISON(reused, bytes);
        if (zero) std::memset(reused, 0, bytes);
        return static_cast<PackedDib*>(reused);
    }
    void* block = AllocFreshBlock(bytes, zero);
    if (block == nullptr && bytes != 0 && DibReleaseKeptBlocks() > 0) block = AllocFreshBlock(bytes, zero);
    if (block == nullptr) return Refused();
    return static_cast<PackedDib*>(block);
}

uint32_t DibAllocFailures() { return tFailures; }

void DibFreeBlock(void* block) {
    if (block == nullptr) return;
    const size_t capacity = malloc_usable_size(block);
    if (capacity < kKeptBlockMinBytes || capacity > kKeptBlockMaxBytes) {
        std::free(block);
        return;
    }
    // Poisoned while kept: a use after release is still caught.
    YEM_POISON(block, capacity);
    void* dropped[BlockKeeper::kMostBlocks + 1];
    int32_t droppedCount = 0;
    {
        Keeper& keeper = TheKeeper();
        std::lock_guard<std::mutex> hold(keeper.lock);
        droppedCount = keeper.blocks.Keep(block, capacity, dropped);
    }
    FreeAll(dropped, droppedCount);
}

size_t DibReleaseKeptBlocks() {
    void* dropped[BlockKeeper::kMostBlocks];
    int32_t droppedCount = 0;
    size_t released = 0;
    {
        Keeper& keeper = TheKeeper();
        std::lock_guard<std::mutex> hold(keeper.lock);
        released = keeper.blocks.Bytes();
        droppedCount = keeper.blocks.TakeAll(dropped);
    }
    FreeAll(dropped, droppedCount);
    return released;
}

size_t DibKeptBlockBytes() {
    Keeper& keeper = TheKeeper();
    std::lock_guard<std::mutex> hold(keeper.lock);
    return keeper.blocks.Bytes();
}

int32_t DibKeptBlockCount() {
    Keeper& keeper = TheKeeper();
    std::lock_guard<std::mutex> hold(keeper.lock);
    return keeper.blocks.Count();
}

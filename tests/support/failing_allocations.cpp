/*
 * Replaces the global operator new and installs a gate on image-block allocation, so that while a
 * FailingAllocations object lives, allocations of a chosen size and kind are refused. Both paths
 * go through Refuses, which reads the shared atomic settings the constructor writes and counts
 * each refusal for Failures.
 */
#include "tests/support/failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "imagelib/packed_dib.h"

namespace {

// Also serves as the arm switch: Refuses checks it first.
std::atomic<size_t> gMinBytes{0};  // 0: disarmed
std::atomic<uint32_t> gKinds{0};
std::atomic<int32_t> gAllowed{0};
std::atomic<int32_t> gFailures{0};

bool Refuses(size_t bytes, uint32_t kind) {
    const size_t minBytes = gMinBytes.load();
    if (minBytes == 0 || bytes < minBytes || (gKinds.load() & kind) == 0) return false;
    // fetch_sub keeps counting below zero, so once the first allowFirst matches pass, every later
    // match fails: with allowFirst 2 it returns 2 and 1 (allowed), then 0 and -1 (refused).
    if (gAllowed.fetch_sub(1) > 0) return false;
    ++gFailures;
    return true;
}

bool ImageBlockGate(size_t bytes) { return !Refuses(bytes, kFailImageBlocks); }

void* Allocate(size_t bytes) {
    if (Refuses(bytes, kFailNew)) return nullptr;
    // A zero-byte request still gets a distinct non-null block, as operator new must return.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

}  // namespace

FailingAllocations::FailingAllocations(size_t minBytes, uint32_t kinds, int32_t allowFirst) {
    gFailures = 0;
    gAllowed = allowFirst;
    gKinds = kinds;
    // Set last, so the other settings are in place before Refuses can see the object armed; the
    // destructor disarms first for the same reason.
    gMinBytes = minBytes;
    DibSetAllocGate(ImageBlockGate);
}

FailingAllocations::~FailingAllocations() {
    gMinBytes = 0;
    DibSetAllocGate(nullptr);
}

int32_t FailingAllocations::Failures() const { return gFailures.load(); }

// Every form that frees what these allocate frees it with free(), so that
// the sanitizer sees matching calls.
void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) return block;
    // The throwing forms report a refusal as std::bad_alloc; the nothrow forms below return
    // nullptr.
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

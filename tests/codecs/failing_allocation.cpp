/*
 * Replaces the global operator new so that one allocation can be made to fail on demand.
 * FailNextAllocation sets gArmed. Allocate clears it with an atomic exchange, so only one
 * allocation fails, and records the failure in gFailed. DisarmAllocationFailure drops a pending
 * failure and reports whether one happened.
 */
#include "tests/codecs/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gArmed{false};
std::atomic<bool> gFailed{false};

void* Allocate(std::size_t size) {
    if (gArmed.exchange(false)) {
        gFailed = true;
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void FailNextAllocation() {
    gFailed = false;
    gArmed = true;
}

bool DisarmAllocationFailure() {
    gArmed = false;
    return gFailed.exchange(false);
}

// Every form that frees what these allocate frees it with free(), so that
// the sanitizer sees matching calls.
void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

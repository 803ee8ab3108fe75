#pragma once
// Large allocations that fail on demand, as they do when the program runs
// out of memory in a real session (an address-space limit does not mix with
// the sanitizers' shadow memory). While armed, every allocation of at least
// minBytes fails: through operator new (std::bad_alloc, as the vectors see
// it) and through DibAllocBlock (nullptr, as the image blocks see it). A test
// executable that uses it links failing_allocations.cpp, which replaces the
// global operator new.

#include <cstddef>
#include <cstdint>

enum AllocationKinds : uint32_t {
    kFailNew = 1,          // operator new: vectors, strings, objects
    kFailImageBlocks = 2,  // DibAllocBlock: packed images
    kFailEvery = kFailNew | kFailImageBlocks,
};

// Armed for the life of the object. The first allowFirst allocations that
// would fail still succeed, to reach a later one of the same size.
class FailingAllocations {
public:
    explicit FailingAllocations(size_t minBytes, uint32_t kinds = kFailEvery, int32_t allowFirst = 0);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // Allocations refused so far.
    int32_t Failures() const;
};

#pragma once
// The bytes of one clipboard read: one contiguous block, as the decoders
// take it, grown as the pieces of a transfer arrive. The block grows by
// realloc, which glibc does for a large block by moving its pages (mremap),
// so growing never holds the old and the new block side by side the way a
// vector's copy does: a read of a gigabyte costs a gigabyte, not two. Growth
// doubles, within a limit the block never passes, and a block that cannot
// be had leaves the bytes as they were, for the caller to report.

#include <cstddef>
#include <cstdint>
#include <span>

class ClipboardBytes {
public:
    // Grows block to size bytes as realloc does (nullptr when it cannot,
    // leaving block as it was); size 0 releases block and gives nullptr.
    // Every block is had and given back through it.
    using Resize = void* (*)(void* block, size_t size);

    ClipboardBytes() = default;
    // resize: realloc and free, or a stand-in that ends in them (tests fail
    // some sizes and count the blocks held).
    explicit ClipboardBytes(Resize resize) : resize_(resize) {}
    ~ClipboardBytes();
    ClipboardBytes(ClipboardBytes&& other) noexcept;
    ClipboardBytes& operator=(ClipboardBytes&& other) noexcept;
    ClipboardBytes(const ClipboardBytes&) = delete;
    ClipboardBytes& operator=(const ClipboardBytes&) = delete;

    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    // The bytes the block holds room for.
    size_t Capacity() const { return capacity_; }
    bool Empty() const { return size_ == 0; }
    std::span<const uint8_t> Span() const { return {data_, size_}; }

    // Makes room for capacity bytes in all; false when the block cannot be
    // had (the bytes stay as they were).
    bool Reserve(size_t capacity);
    // Adds size bytes from data at the end. The room doubles as it runs out,
    // but never past limit; when the doubled block cannot be had, just the
    // room needed is tried. False, the bytes as they were, when they would
    // pass limit or no block can be had.
    bool Append(const uint8_t* data, size_t size, size_t limit);
    // Drops the bytes and gives their block back.
    void Clear();

private:
    bool Grow(size_t capacity);
    // Gives data_ back.
    void Release();

    Resize resize_ = nullptr;  // nullptr: realloc and free
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

/*
 * Keeps one growable byte block, had and given back through resize_ when it is set, and through
 * realloc and free otherwise. Append grows the block through Grow, which changes data_ and
 * capacity_ only when the allocation succeeds, so a failure leaves the bytes in place. Clear and
 * the destructor give the block back through Release.
 */
#include "platform/clipboard_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

ClipboardBytes::~ClipboardBytes() { Release(); }

// The moved-from object keeps its resize_ but no block, so its destructor gives nothing back.
ClipboardBytes::ClipboardBytes(ClipboardBytes&& other) noexcept
    : resize_(other.resize_),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ClipboardBytes& ClipboardBytes::operator=(ClipboardBytes&& other) noexcept {
    // Without this check, Release would give back the very block that is then taken from other.
    if (this == &other) return *this;
    Release();
    resize_ = other.resize_;
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
}

void ClipboardBytes::Release() {
    if (data_ == nullptr) return;
    if (resize_ != nullptr) {
        resize_(data_, 0);
    } else {
        std::free(data_);
    }
}

bool ClipboardBytes::Grow(size_t capacity) {
    void* grown = resize_ != nullptr ? resize_(data_, capacity) : std::realloc(data_, capacity);
    if (grown == nullptr) return false;
    data_ = static_cast<uint8_t*>(grown);
    capacity_ = capacity;
    return true;
}

bool ClipboardBytes::Reserve(size_t capacity) { return capacity <= capacity_ || Grow(capacity); }

bool ClipboardBytes::Append(const uint8_t* data, size_t size, size_t limit) {
    // The size is checked against the room left under limit rather than added to size_, so neither
    // test can overflow.
    if (size_ > limit || size > limit - size_) return false;
    if (size == 0) return true;
    const size_t needed = size_ + size;
    if (needed > capacity_) {
        // Doubling stops at limit: with limit 100 and capacity 60, the block grows to 100, not
        // 120. A capacity of 0 doubles to 0, so the first append takes just what it needs.
        const size_t doubled = capacity_ > limit / 2 ? limit : capacity_ * 2;
        const size_t wanted = std::max(needed, doubled);
        // When the larger block fails, the needed size is tried, unless it was the size that just
        // failed.
        if (!Grow(wanted) && (wanted == needed || !Grow(needed))) return false;
    }
    std::memcpy(data_ + size_, data, size);
    size_ = needed;
    return true;
}

void ClipboardBytes::Clear() {
    Release();
    // Release leaves data_ pointing at the returned block, so the fields are reset here.
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

#pragma once
// A rectangle in pixels, right and bottom exclusive, laid out as the four
// int32_t values the image library's rectangle arguments take.

#include <cstdint>

struct ImageRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    // Empty means no area, as for a Windows RECT.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    const int32_t* AsArray() const { return &left; }
    bool operator==(const ImageRect&) const = default;
};
static_assert(sizeof(ImageRect) == 16);

// The smallest rectangle holding both; an empty one adds nothing.
inline ImageRect BoundingRect(const ImageRect& a, const ImageRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}

#pragma once
// The one selection type of the program: a rectangle in layer coordinates,
// the outline points of its coverage and one coverage byte per pixel of the
// rectangle (0 not selected, 255 fully selected). A mask without coverage is
// empty whatever its rectangle says. Every operation returns 1 for success
// and 0 for failure and leaves the mask as it was when it fails.

#include <cstdint>
#include <vector>

#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"

// Masks are at most this wide and high.
constexpr int32_t kMaskMaxSide = 8192;
// Outlines (and the flood fill's ring queue) hold at most this many points.
constexpr int32_t kOutlinePointLimit = 262144;

struct SelectionPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const SelectionPoint&) const = default;
};

// A shape a selection is made from, in layer pixels.
enum class RegionKind { kRectangle, kRoundRect, kEllipse, kPolygon };

struct SelectionRegion {
    RegionKind kind = RegionKind::kRectangle;
    // Rectangle, rounded rectangle and ellipse: the box, right and bottom
    // exclusive.
    ImageRect box;
    // Rounded rectangle: width and height of the corner ellipse.
    int32_t cornerWidth = 0;
    int32_t cornerHeight = 0;
    // Polygon: the vertices, filled with the non-zero winding rule.
    std::vector<SelectionPoint> points;
};

// The diamond and the five-pointed star in the box (l, t, r, b).
std::vector<SelectionPoint> DiamondPoints(const ImageRect& box);
std::vector<SelectionPoint> StarPoints(const ImageRect& box);

class CSelectionMask {
public:
    CSelectionMask() = default;
    ~CSelectionMask() = default;
    CSelectionMask(const CSelectionMask&) = delete;
    CSelectionMask& operator=(const CSelectionMask&) = delete;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool HasCoverage() const { return coverage_.get() != nullptr; }
    ImageRect Rect() const { return {left, top, right, bottom}; }
    const std::vector<SelectionPoint>& Outline() const { return outline_; }
    // The coverage rows, top row first; nullptr without coverage.
    uint8_t* Coverage() { return coverage_.get(); }
    const uint8_t* Coverage() const { return coverage_.get(); }

    void Clear();
    // The coverage byte of (x, y), or nullptr outside the rectangle or
    // without coverage.
    uint8_t* CoverageAt(int32_t x, int32_t y);
    // width x height of the rectangle.
    int64_t GetSize(int32_t* width = nullptr, int32_t* height = nullptr) const;
    // A zero-filled block for rect (the caller frees it), or nullptr when
    // rect is empty or larger than kMaskMaxSide either way.
    static uint8_t* AllocCoverage(const ImageRect& rect);
    // Takes ownership of block as the coverage of rect; the outline stays.
    int32_t AttachCoverage(const ImageRect& rect, uint8_t* block);
    int32_t AllocFor(const ImageRect& rect);
    int32_t CopyCoverage(const CSelectionMask& other);
    int32_t CopyFrom(const CSelectionMask& other);
    int32_t Swap(CSelectionMask& other);

    // Coverage over (0, 0, width, height) from the shape: a pixel is
    // selected when its centre (x + 0.5, y + 0.5) lies inside the shape.
    int32_t FromRegion(const SelectionRegion& region, int32_t width, int32_t height);
    // Outline points: covered pixels, not on the rectangle's outer rows and
    // columns, with an uncovered four-neighbour; row by row.
    int32_t BuildOutline();
    // Marching ants into bottom-up 24-bit bits (rows padded to 4 bytes):
    // style 0 inverts, 1 blue and blue-cyan dashes, 2 black and white dashes.
    // The offset moves layer coordinates to the bitmap's.
    int32_t DrawOutline(uint8_t* bits, int32_t width, int32_t height, int32_t style, int32_t offsetX = 0,
                        int32_t offsetY = 0) const;

    int32_t Union(const CSelectionMask& other);
    int32_t Subtract(const CSelectionMask& other);
    int32_t Invert();
    // Tent filter of half-width radius along rows, then columns; mode 0
    // feather, 1 smooth, 2 expand, 3 shrink. Radius outside 1..255 fails.
    int32_t Morph(int32_t radius, int32_t mode);
    // A new 32-bit image (caller owns) whose alpha comes from the coverage:
    // mode 0 convert (outside transparent black), 1 add, 2 erase.
    PackedDib* ToAlpha(PackedDib* image, int32_t mode) const;
    // Mixes result with source through the coverage, in place in result;
    // pixels outside the rectangle take source's.
    int32_t BlendByCoverage(PackedDib* source, PackedDib* result) const;

    int32_t ReadMaskFile(const char* path);
    int32_t WriteMaskFile(const char* path) const;

private:
    DibPtr coverage_;
    std::vector<SelectionPoint> outline_;
};

// Fills mask's coverage over the image from the colour of pixel (x, y)
// (layer coordinates): with wholeImage every matching pixel, else the
// four-connected flood from it. A pixel matches when it is not transparent
// and no channel differs from the seed by more than tolerance. Fails,
// leaving mask as it was, when the point is outside or transparent.
int32_t SelectSimilarColour(CSelectionMask& mask, PackedDib* image, int32_t x, int32_t y, int32_t tolerance,
                            bool wholeImage);

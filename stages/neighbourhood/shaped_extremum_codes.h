#pragma once
// The shaped extremum filter's brushes and key kinds, shared by the stage
// and the test that keeps its former line as the reference.

#include <algorithm>
#include <cstdint>

namespace shaped_extremum {

constexpr int32_t kShapeCount = 8;
constexpr int32_t kBrushColumns = 15;   // template columns -7 .. +7
constexpr int32_t kBrushReach = 7;
constexpr int32_t kNotInBrush = 7;      // half-heights above this leave the column out
constexpr int32_t kRadiusMin = 2;
constexpr int32_t kRadiusMax = 7;

// Half-height of each template column, per shape.
constexpr int8_t kShapes[kShapeCount][kBrushColumns] = {
    {2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2},           // disc
    {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},           // square
    {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0},           // diamond
    {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},           // wedge
    {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0},           // cross
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // bar along the line
    {99, 99, 99, 99, 99, 99, 99, 7, 99, 99, 99, 99, 99, 99, 99},  // bar across the line
    {1, 3, 5, 6, 5, 4, 6, 7, 6, 7, 5, 7, 5, 3, 1},           // blot
};

// Key kinds (flags AND 0x0FFF0000).
constexpr uint32_t kKindMask = 0x0FFF0000u;
constexpr uint32_t kKindCalmBlock = 0x100000u;
constexpr uint32_t kKindBusyBlock = 0x200000u;
constexpr uint32_t kKindDark = 0x400000u;
constexpr uint32_t kKindBright = 0x800000u;
constexpr uint32_t kKindNearGrey = 0x1000000u;
constexpr uint32_t kKindFarGrey = 0x2000000u;
constexpr uint32_t kKindGreyish = 0x4000000u;
constexpr uint32_t kKindColourful = 0x8000000u;
constexpr uint32_t kRandomRadius = 0x20000000u;
constexpr uint32_t kReverseRadius = 0x40000000u;
constexpr uint32_t kPositionRadius = 0x80000000u;
constexpr int32_t kMidGreyLuma = 127500;

// The stage's arguments as its lines use them.
struct ShapedExtremumArguments {
    int32_t shape;
    uint32_t kind;
    int32_t amountFactor;   // amount in 1/256
    int32_t smallest;       // radius
    int32_t largest;
    bool positional;        // the radius follows the distance from the centre
};

// Shapes without a template and unlisted key kinds fall back to the disc
// and the default key, so every record is set and every read in bounds.
inline ShapedExtremumArguments DecodeShapedExtremum(int32_t flags, int32_t radii, int32_t amount,
                                                    bool hasCentrePoint) {
    const uint32_t bits = static_cast<uint32_t>(flags);
    ShapedExtremumArguments args{};
    args.shape = static_cast<int32_t>(bits & 0xFFu) < kShapeCount ? static_cast<int32_t>(bits & 0xFFu) : 0;
    args.kind = bits & kKindMask;
    switch (args.kind) {
        case kKindCalmBlock: case kKindBusyBlock: case kKindDark: case kKindBright:
        case kKindNearGrey: case kKindFarGrey: case kKindGreyish: case kKindColourful: break;
        default: args.kind = 0; break;
    }
    args.amountFactor = (amount & 0xFFFF) * 256 / 100;
    args.smallest = std::clamp(radii & 0xFFFF, kRadiusMin, kRadiusMax);
    args.largest = std::max(std::clamp((radii >> 16) & 0xFFFF, kRadiusMin, kRadiusMax), args.smallest);
    args.positional = (bits & kPositionRadius) != 0 || (args.largest != args.smallest && hasCentrePoint);
    return args;
}

}  // namespace shaped_extremum

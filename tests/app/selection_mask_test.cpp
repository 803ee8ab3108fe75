/*
 * Tests CSelectionMask, a byte of coverage per pixel over an image rectangle, where 0 is
 * unselected and 255 fully selected. The tests cover building masks from rectangle, ellipse,
 * rounded-rectangle and polygon regions, tracing and drawing the outline, selecting by similar
 * colour, and feathering or thresholding with Morph. They also cover combining and inverting
 * masks, turning a mask into an image's alpha, blending two images by coverage, and reading and
 * writing mask files. The helpers call AllocFor and then fill Coverage() directly, and CoverageAt
 * takes image coordinates. Further tests refuse allocations to show that a failed Morph leaves the
 * coverage unchanged, and compare Morph with a plain two-pass tent mean.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/image_memory.h"
#include "app/selection_mask.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/pixel_at.h"
#include "tests/support/temp_folder.h"

namespace {

int32_t Covered(const CSelectionMask& mask) {
    int32_t n = 0;
    // Any nonzero byte counts, partly covered or not, across all GetSize() bytes of the rectangle.
    for (int64_t i = 0; i < mask.GetSize(); ++i) n += mask.Coverage()[i] != 0;
    return n;
}

uint8_t At(CSelectionMask& mask, int32_t x, int32_t y) {
    const uint8_t* c = mask.CoverageAt(x, y);
    // CoverageAt gives null outside the rectangle, and that is read here as 0, so the symmetry
    // checks may look past a mask's edge.
    return c == nullptr ? 0 : *c;
}

// A mask over (0, 0, w, h) with the given pixels at value.
void MaskWith(CSelectionMask& mask, ImageRect rect, std::initializer_list<SelectionPoint> points, uint8_t value,
              uint8_t background = 0) {
    ASSERT_TRUE(mask.AllocFor(rect));
    // The background is set first, so every byte outside the points has a known value.
    std::memset(mask.Coverage(), background, static_cast<size_t>(mask.GetSize()));
    // Each point must lie inside rect, because the CoverageAt result is written through without a
    // check.
    for (const SelectionPoint& p : points) *mask.CoverageAt(p.x, p.y) = value;
}

DibPtr Image32(int32_t w, int32_t h, DibPixel fill) {
    // The image starts zero-filled, and then every pixel is written as its own 1 x 1 run.
    DibPtr image(DibCreate(w, h, 32, kDibCreateFillZero));
    DibInfo info{};
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &fill);
    }
    return image;
}

void SetPixel(PackedDib* image, int32_t x, int32_t y, DibPixel p) {
    DibInfo info{};
    DibGetInfo(image, &info);
    DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
}

TEST(SelectionShapes, DiamondAndStarPointsOfABox) {
    EXPECT_EQ(DiamondPoints({0, -1, 10, 10}),
              (std::vector<SelectionPoint>{{5, -1}, {9, 4}, {5, 9}, {0, 4}}));
    EXPECT_EQ(DiamondPoints({2, 3, 7, 9}), (std::vector<SelectionPoint>{{4, 3}, {6, 6}, {4, 8}, {2, 6}}));
    // Vertex 0 at the top centre, the polygon jumps two vertices each time.
    const std::vector<SelectionPoint> star = StarPoints({0, 0, 100, 100});
    // star[j] is the pentagon vertex k = 3j mod 5, so j = 1 gives k = 3 and j = 2 gives k = 1.
    // Fractions are cut off: 97.55 becomes 97.
    ASSERT_EQ(star.size(), 5u);
    EXPECT_EQ(star[0], (SelectionPoint{50, 0}));
    EXPECT_EQ(star[2], (SelectionPoint{97, 34}));  // k = 1: 50 + 50 sin 72, 50 - 50 cos 72
    EXPECT_EQ(star[4], (SelectionPoint{79, 90}));  // k = 2
    EXPECT_EQ(star[1], (SelectionPoint{20, 90}));  // k = 3
    EXPECT_EQ(star[3], (SelectionPoint{2, 34}));   // k = 4
}

struct ShapeCase {
    const char* name;
    SelectionRegion region;
    // An area of -1 means the shape is only required to cover more than 10 pixels.
    int32_t area;
};

TEST(SelectionShapes, AreasAndSymmetryOfTheRasterisedShapes) {
    // A 9 x 9 rectangle covers 81 pixels. A polygon through its four corners covers the same 81,
    // so polygon filling keeps the near edges and drops the far ones.
    const ImageRect box9{2, 2, 11, 11};   // 9 x 9
    const ImageRect box107{1, 3, 11, 10};  // 10 x 7
    auto polygon = [](std::vector<SelectionPoint> pts) {
        SelectionRegion r;
        r.kind = RegionKind::kPolygon;
        r.points = std::move(pts);
        return r;
    };
    const ShapeCase cases[] = {
        {"rect 9", {RegionKind::kRectangle, box9, 0, 0, {}}, 81},
        {"rect 10x7", {RegionKind::kRectangle, box107, 0, 0, {}}, 70},
        {"rect polygon", polygon({{2, 2}, {11, 2}, {11, 11}, {2, 11}}), 81},
        {"ellipse 9", {RegionKind::kEllipse, {2, 2, 12, 12}, 0, 0, {}}, -1},
        {"ellipse 10x7", {RegionKind::kEllipse, {1, 3, 12, 11}, 0, 0, {}}, -1},
        {"round 9", {RegionKind::kRoundRect, {2, 2, 12, 12}, 2, 2, {}}, -1},
        {"diamond 9", polygon(DiamondPoints({2, 1, 12, 12})), -1},
        {"star 10x7", polygon(StarPoints({1, 2, 12, 11})), -1},
    };
    for (const ShapeCase& c : cases) {
        CSelectionMask mask;
        // Every region is rasterised onto a 14 x 14 image.
        ASSERT_TRUE(mask.FromRegion(c.region, 14, 14)) << c.name;
        const int32_t area = Covered(mask);
        if (c.area >= 0) {
            EXPECT_EQ(area, c.area) << c.name;
        } else {
            EXPECT_GT(area, 10) << c.name;
        }
        // Curved shapes are mirror images about their box's vertical axis.
        if (c.region.kind == RegionKind::kEllipse || c.region.kind == RegionKind::kRoundRect) {
            const ImageRect& b = c.region.box;
            for (int32_t y = 0; y < 14; ++y) {
                for (int32_t x = b.left; x < b.right; ++x) {
                    EXPECT_EQ(At(mask, x, y), At(mask, b.left + b.right - 1 - x, y)) << c.name << " " << x << "," << y;
                    // my is the row mirrored about the box's horizontal middle, and is checked
                    // only when it falls inside the image.
                    const int32_t my = b.top + b.bottom - 1 - y;
                    if (my >= 0 && my < 14) {
                        EXPECT_EQ(At(mask, x, y), At(mask, x, my)) << c.name;
                    }
                }
            }
        }
    }
    // The ellipse in a 10 x 10 box reaches all four sides at its middle.
    CSelectionMask ellipse;
    ASSERT_TRUE(ellipse.FromRegion({RegionKind::kEllipse, {2, 2, 12, 12}, 0, 0, {}}, 14, 14));
    // (2, 6) is the left side's middle and (11, 7) lies on the last column, right - 1; the corner
    // (2, 2) is left out.
    EXPECT_EQ(At(ellipse, 2, 6), 255);
    EXPECT_EQ(At(ellipse, 11, 7), 255);
    EXPECT_EQ(At(ellipse, 2, 2), 0);
}

TEST(SelectionShapes, ATwoPointPolygonBandIsOnePixelWide) {
    SelectionRegion band;
    band.kind = RegionKind::kPolygon;
    band.points = {{1, 5}, {9, 5}, {9, 6}, {1, 6}};
    CSelectionMask mask;
    ASSERT_TRUE(mask.FromRegion(band, 12, 12));
    // Only row 5 is covered, columns 1 to 8, because the far edges at y 6 and x 9 are dropped,
    // which gives 8 pixels.
    EXPECT_EQ(Covered(mask), 8);
    for (int32_t x = 1; x < 9; ++x) EXPECT_EQ(At(mask, x, 5), 255);
}

TEST(SelectionShapes, ALassoOfTheMostPointsFillsItsSquare) {
    // A square traced pixel by pixel, 65,536 points a side, as a lasso may
    // hold: each row costs only the edges that cross it.
    SelectionRegion region;
    region.kind = RegionKind::kPolygon;
    // along(i) spreads steps points over side pixels, so many consecutive points repeat. Because i
    // stays below steps, each side stops short of the next corner, where the following side
    // starts.
    const int32_t side = 600, steps = kOutlinePointLimit / 4;
    auto along = [&](int32_t i) { return static_cast<int32_t>(static_cast<int64_t>(i) * side / steps); };
    for (int32_t i = 0; i < steps; ++i) region.points.push_back({along(i), 0});
    for (int32_t i = 0; i < steps; ++i) region.points.push_back({side, along(i)});
    for (int32_t i = 0; i < steps; ++i) region.points.push_back({side - along(i), side});
    for (int32_t i = 0; i < steps; ++i) region.points.push_back({0, side - along(i)});
    CSelectionMask mask;
    ASSERT_TRUE(mask.FromRegion(region, side + 10, side + 10));
    // Far edges are dropped, so the square covers exactly 600 x 600 = 360,000 pixels.
    EXPECT_EQ(Covered(mask), side * side);
}

TEST(SelectionMask, NoOutlineOnTheRectanglesBorderPixels) {
    CSelectionMask mask;
    MaskWith(mask, {0, 0, 6, 5}, {}, 0, 255);
    ASSERT_TRUE(mask.AllocFor({0, 0, 6, 5}));
    // The rectangle is 6 x 5, so 30 bytes fill it.
    std::memset(mask.Coverage(), 255, 30);
    EXPECT_EQ(mask.BuildOutline(), 0);  // full to the edge: no ants
    *mask.CoverageAt(3, 2) = 0;
    // Pixels on the mask rectangle's border give no outline, so a lone hole gives exactly its four
    // covered neighbours.
    ASSERT_EQ(mask.BuildOutline(), 1);
    EXPECT_EQ(mask.Outline(), (std::vector<SelectionPoint>{{3, 1}, {2, 2}, {4, 2}, {3, 3}}));
}

TEST(SelectionMask, DrawOutlineStylesAndOffset) {
    CSelectionMask mask;
    MaskWith(mask, {0, 0, 5, 5}, {{2, 2}}, 255);
    ASSERT_TRUE(mask.BuildOutline());
    const int32_t w = 6, h = 6, stride = 20;
    std::vector<uint8_t> bits(static_cast<size_t>(stride * h), 10);
    // The buffer runs bottom-up: row y starts at (h - 1 - y) * stride, with 3 bytes per pixel. A
    // stride of 20 leaves 2 spare bytes after the 18 used by each row.
    auto pixel = [&](int32_t x, int32_t y) { return &bits[static_cast<size_t>((h - 1 - y) * stride + x * 3)]; };
    // The arguments after the size are the style and an x, y offset. Style 0 inverts, turning 10
    // into 255 - 10 = 245.
    ASSERT_TRUE(mask.DrawOutline(bits.data(), w, h, 0, 1, 1));
    EXPECT_EQ(pixel(3, 3)[0], 245);  // point (2, 2) moved by the offset
    ASSERT_TRUE(mask.DrawOutline(bits.data(), w, h, 1, 0, 0));
    EXPECT_EQ(pixel(2, 2)[0], 255);
    EXPECT_EQ(pixel(2, 2)[1], 0);  // (2/2 ^ 2/2) & 1 = 0
    // The checker is taken at the drawn position, so an x offset of 2 moves (2, 2) to (4, 2).
    ASSERT_TRUE(mask.DrawOutline(bits.data(), w, h, 2, 2, 0));
    EXPECT_EQ(pixel(4, 2)[2], 255);  // checker of (4, 2): (2 ^ 1) & 1 = 1
    ASSERT_TRUE(mask.DrawOutline(bits.data(), w, h, 2, 0, 1));
    EXPECT_EQ(pixel(2, 3)[2], 0);  // (1 ^ 1) & 1 = 0
}

// The arguments are the seed x and y, a tolerance, and whether to select over the whole image
// instead of flooding from the seed.
TEST(SimilarColour, TransparentSeedToleranceAndFloodBarriers) {
    DibPtr image = Image32(6, 3, {100, 100, 100, 255, 0, 0});
    SetPixel(image.get(), 0, 0, {100, 100, 100, 0, 0, 0});  // transparent
    SetPixel(image.get(), 3, 0, {100, 100, 100, 0, 0, 0});  // a wall of transparent pixels
    SetPixel(image.get(), 3, 1, {100, 100, 100, 0, 0, 0});
    SetPixel(image.get(), 3, 2, {100, 100, 100, 0, 0, 0});
    SetPixel(image.get(), 1, 1, {101, 100, 100, 255, 0, 0});

    CSelectionMask mask;
    MaskWith(mask, {0, 0, 2, 2}, {{1, 1}}, 77);
    // A transparent seed (0, 0) and a seed outside the 6-pixel width both return 0 and leave the
    // old mask.
    EXPECT_EQ(SelectSimilarColour(mask, image.get(), 0, 0, 255, false), 0);
    EXPECT_EQ(At(mask, 1, 1), 77);  // old coverage kept
    EXPECT_EQ(SelectSimilarColour(mask, image.get(), 9, 0, 255, false), 0);

    ASSERT_EQ(SelectSimilarColour(mask, image.get(), 1, 0, 0, false), 1);
    // A successful selection replaces the mask's rectangle with the whole image.
    EXPECT_EQ(mask.Rect(), (ImageRect{0, 0, 6, 3}));
    EXPECT_EQ(At(mask, 1, 1), 0);  // one off with tolerance 0
    EXPECT_EQ(At(mask, 0, 0), 0);  // transparent
    EXPECT_EQ(At(mask, 2, 2), 255);
    EXPECT_EQ(At(mask, 4, 0), 0);  // behind the transparent wall
    // The flood cannot pass the transparent column at x 3, and it leaves out the transparent (0,
    // 0) and (1, 1), which is one off.
    EXPECT_EQ(Covered(mask), 7);  // the 3 x 3 before the wall, less two

    ASSERT_EQ(SelectSimilarColour(mask, image.get(), 1, 0, 1, true), 1);
    EXPECT_EQ(At(mask, 4, 0), 255);  // whole image reaches past the wall
    EXPECT_EQ(At(mask, 1, 1), 255);
    // Over the whole image with tolerance 1, the count is 18 pixels less the 4 transparent ones,
    // which gives 14.
    EXPECT_EQ(Covered(mask), 14);
}

TEST(SelectionMask, MorphRadiusAndModes) {
    CSelectionMask mask;
    MaskWith(mask, {0, 0, 7, 7}, {{3, 3}}, 255);
    // Radii of 0 and 256 are refused and return 0 with the coverage unchanged.
    EXPECT_EQ(mask.Morph(0, 0), 0);
    EXPECT_EQ(mask.Morph(256, 0), 0);
    EXPECT_EQ(At(mask, 3, 3), 255);

    ASSERT_TRUE(mask.Morph(1, 0));
    // Mode 0 feathers with tent weights 1, 2, 1 along each axis. The centre gives 255 * 2 / 4 =
    // 127 across and then 127 * 2 / 4 = 63 down; (4, 3) gives 255 / 4 = 63 and then 63 * 2 / 4 =
    // 31; the diagonal gives 63 / 4 = 15.
    EXPECT_EQ(At(mask, 3, 3), 63);
    EXPECT_EQ(At(mask, 4, 3), 31);
    EXPECT_EQ(At(mask, 3, 2), 31);
    EXPECT_EQ(At(mask, 4, 4), 15);
    EXPECT_EQ(At(mask, 5, 3), 0);

    MaskWith(mask, {0, 0, 7, 7}, {{3, 3}}, 255);
    ASSERT_TRUE(mask.Morph(1, 1));
    // In mode 1 the lone pixel's mean of 63 leaves nothing covered, while a lone hole's mean of
    // (255 + 2 * 127 + 255) / 4 = 191 leaves all 49 pixels covered.
    EXPECT_EQ(Covered(mask), 0);  // lone pixel removed

    MaskWith(mask, {0, 0, 7, 7}, {{3, 3}}, 0, 255);
    ASSERT_TRUE(mask.Morph(1, 1));
    EXPECT_EQ(Covered(mask), 49);  // lone hole filled (mean 191)

    MaskWith(mask, {0, 0, 7, 7}, {{3, 3}}, 255);
    ASSERT_TRUE(mask.Morph(1, 2));
    // Mode 2 makes all nine pixels within radius 1 fully covered, including the corners, whose
    // mean is only 15.
    EXPECT_EQ(Covered(mask), 9);
    EXPECT_EQ(At(mask, 2, 2), 255);
    EXPECT_EQ(At(mask, 4, 4), 255);

    MaskWith(mask, {2, 3, 9, 8}, {}, 0, 255);
    ASSERT_TRUE(mask.Morph(3, 3));
    // A full 7 x 5 mask stays fully covered, because samples outside its rectangle are not
    // averaged in as zeros.
    EXPECT_EQ(Covered(mask), 35);  // samples beyond the rectangle are left out

    // A straight vertical edge feathered with radius 1: 191 inside, 63 out.
    MaskWith(mask, {0, 0, 8, 4}, {}, 0);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) *mask.CoverageAt(x, y) = 255;
    }
    ASSERT_TRUE(mask.Morph(1, 0));
    // Across the edge, x 3 gives (2 * 255 + 255 + 0) / 4 = 191 and x 4 gives (255 + 0 + 0) / 4 =
    // 63. Every row is alike, so the vertical pass changes nothing.
    EXPECT_EQ(At(mask, 3, 1), 191);
    EXPECT_EQ(At(mask, 4, 1), 63);
    EXPECT_EQ(At(mask, 2, 1), 255);
    EXPECT_EQ(At(mask, 0, 0), 255);
}

// Morph has every buffer before it changes a row: with the allocations
// refused from the (n + 1)th on, it fails without throwing, the refusal
// counted as the images' want of memory, and the coverage as it was; with
// enough it gives the bytes of a morph that never met a refusal.
TEST(SelectionMask, AMorphWithoutMemoryLeavesTheCoverageAsItWas) {
    // A fixed seed gives the same mask bytes on every run.
    CrtRandom random(11);
    std::vector<uint8_t> in(24 * 17);
    for (uint8_t& v : in) v = static_cast<uint8_t>(random.Next() % 3 == 0 ? 255 : 0);
    const auto fresh = [&](CSelectionMask& mask) {
        ASSERT_TRUE(mask.AllocFor({3, 2, 27, 19}));
        std::memcpy(mask.Coverage(), in.data(), in.size());
    };
    CSelectionMask expected;
    fresh(expected);
    // expected is the morph done with no refusals, for the final comparison.
    ASSERT_TRUE(expected.Morph(4, 2));
    CSelectionMask mask;
    fresh(mask);
    // allowed is the number of allocations let through before refusals begin. The loop ends at the
    // first count that lets Morph finish, and 16 caps it.
    for (int32_t allowed = 0;; ++allowed) {
        SCOPED_TRACE(allowed);
        ASSERT_LT(allowed, 16) << "never done";
        // The watch is made fresh for each attempt, so RanOut reports this attempt's refusal.
        const ImageMemoryWatch memory;
        int32_t done = 0;
        bool thrown = false;
        {
            // The refusals are limited to this block, so the checks below can allocate freely.
            FailingAllocations failing(1, kFailEvery, allowed);
            try {
                done = mask.Morph(4, 2);
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
        }
        EXPECT_FALSE(thrown);
        if (done) break;
        EXPECT_TRUE(memory.RanOut());
        ASSERT_EQ(std::memcmp(mask.Coverage(), in.data(), in.size()), 0);
    }
    // After all the failed attempts, the successful one still matches the undisturbed morph byte
    // for byte.
    EXPECT_EQ(std::memcmp(mask.Coverage(), expected.Coverage(), in.size()), 0);
}

TEST(SelectionMask, UnionSubtractAndInvert) {
    CSelectionMask a, b;
    MaskWith(a, {0, 0, 2, 2}, {}, 0, 255);
    MaskWith(b, {5, 4, 7, 6}, {}, 0, 255);
    ASSERT_TRUE(a.Union(b));
    // The union's rectangle bounds both masks, and the two full 2 x 2 masks give 8 covered pixels.
    EXPECT_EQ(a.Rect(), (ImageRect{0, 0, 7, 6}));
    EXPECT_EQ(Covered(a), 8);
    EXPECT_EQ(At(a, 3, 3), 0);
    EXPECT_EQ(At(a, 6, 5), 255);

    CSelectionMask empty;
    ASSERT_TRUE(empty.Union(b));  // an empty mask becomes a copy
    EXPECT_EQ(empty.Rect(), b.Rect());
    // Union with itself returns 0.
    EXPECT_EQ(a.Union(a), 0);

    CSelectionMask half;
    MaskWith(half, {0, 0, 2, 2}, {}, 0, 128);
    ASSERT_TRUE(a.Union(half));
    // Union gives 255 - (255 - a) * (255 - b) / 255, so a full pixel stays full.
    EXPECT_EQ(At(a, 0, 0), 255);  // 255 - 0 * 127 / 255
    ASSERT_TRUE(a.Subtract(half));
    // Subtract gives a * (255 - b) / 255.
    EXPECT_EQ(At(a, 0, 0), 127);  // (255 - 128) * 255 / 255
    EXPECT_EQ(At(a, 6, 5), 255);
    CSelectionMask far;
    MaskWith(far, {20, 20, 22, 22}, {}, 0, 255);
    // A mask that does not overlap cannot be subtracted, and the call returns 0.
    EXPECT_EQ(a.Subtract(far), 0);

    ASSERT_TRUE(a.Invert());
    // Invert gives 255 minus each byte: 127 becomes 128 and 0 becomes 255.
    EXPECT_EQ(At(a, 0, 0), 128);
    EXPECT_EQ(At(a, 3, 3), 255);
    // Swap exchanges the two masks' rectangles and coverage.
    EXPECT_EQ(empty.Swap(a), 1);
    EXPECT_EQ(empty.Rect(), (ImageRect{0, 0, 7, 6}));
    EXPECT_EQ(a.Rect(), (ImageRect{5, 4, 7, 6}));
}

TEST(SelectionMask, ToAlphaModes) {
    DibPtr image = Image32(4, 4, {10, 20, 30, 100, 0, 0});
    CSelectionMask mask;
    MaskWith(mask, {1, 1, 6, 3}, {{1, 1}}, 200, 0);  // reaches beyond the image
    // Mode 0 sets alpha to the coverage, keeps colour inside the rectangle, and clips the mask's
    // overhang past x 4. Pixels outside the rectangle become transparent black.
    DibPtr converted(mask.ToAlpha(image.get(), 0));
    ASSERT_TRUE(converted);
    EXPECT_EQ(PixelAt(converted.get(), 1, 1).alpha, 200);
    EXPECT_EQ(PixelAt(converted.get(), 1, 1).red, 30);
    EXPECT_EQ(PixelAt(converted.get(), 2, 1).alpha, 0);
    EXPECT_EQ(PixelAt(converted.get(), 2, 1).red, 30);
    EXPECT_EQ(PixelAt(converted.get(), 0, 0).red, 0);  // outside: transparent black
    EXPECT_EQ(PixelAt(converted.get(), 0, 0).alpha, 0);

    DibPtr added(mask.ToAlpha(image.get(), 1));
    ASSERT_TRUE(added);
    // Mode 1 adds coverage with the union formula, 255 - (255 - 200) * (255 - 100) / 255, and
    // leaves alpha outside the rectangle at 100.
    EXPECT_EQ(PixelAt(added.get(), 1, 1).alpha, 255 - (55 * 155) / 255);
    EXPECT_EQ(PixelAt(added.get(), 0, 0).alpha, 100);
    DibPtr erased(mask.ToAlpha(image.get(), 2));
    ASSERT_TRUE(erased);
    // Mode 2 erases: the new alpha is alpha * (255 - coverage) / 255. Coverage 200 gives 100 * 55
    // / 255, and coverage 0 at (2, 2) keeps 100.
    EXPECT_EQ(PixelAt(erased.get(), 1, 1).alpha, (55 * 100) / 255);
    EXPECT_EQ(PixelAt(erased.get(), 2, 2).alpha, 100);
}

TEST(SelectionMask, BlendByCoverageMixesOrSwitches) {
    DibPtr source = Image32(4, 2, {0, 0, 0, 255, 0, 0});
    DibPtr result = Image32(4, 2, {255, 255, 255, 255, 0, 0});
    CSelectionMask mask;
    MaskWith(mask, {1, 0, 3, 1}, {{1, 0}}, 100, 255);
    ASSERT_TRUE(mask.BlendByCoverage(source.get(), result.get()));
    // Coverage weights the result image and the rest comes from the source: 255 * 100 / 255 + 0 =
    // 100. Outside the rectangle the source's 0 is taken.
    EXPECT_EQ(PixelAt(result.get(), 1, 0).red, 100);
    EXPECT_EQ(PixelAt(result.get(), 2, 0).red, 255);
    EXPECT_EQ(PixelAt(result.get(), 0, 0).red, 0);  // outside the rectangle
    EXPECT_EQ(PixelAt(result.get(), 2, 1).red, 0);

    DibPtr source8(DibCreate(4, 1, 8, kDibCreateFillZero));
    DibPtr result8(DibCreate(4, 1, 8, kDibCreateFillZero));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(result8.get(), &info));
    // These writes go straight into result8's single row. info is then read again after the blend,
    // which changes the same bytes in place.
    for (int32_t x = 0; x < 4; ++x) info.bits[x] = 7;
    CSelectionMask sw;
    MaskWith(sw, {0, 0, 4, 1}, {{0, 0}}, 127, 128);
    // Palette indices cannot be mixed, so coverage switches at 128: 127 takes the source's 0, and
    // 128 keeps the result's 7.
    ASSERT_TRUE(sw.BlendByCoverage(source8.get(), result8.get()));
    EXPECT_EQ(info.bits[0], 0);  // below 128: the source's index
    EXPECT_EQ(info.bits[1], 7);
}

TEST(MaskFile, RoundTripAndRejectedFiles) {
    TempFolder folder;
    CSelectionMask mask;
    // A negative left edge and an odd 9 at a corner check that both the rectangle and every byte
    // come back.
    MaskWith(mask, {-3, 2, 4, 7}, {{0, 4}, {1, 4}}, 255, 0);
    *mask.CoverageAt(-3, 2) = 9;
    const std::string path = folder.Path() + "/a.msk";
    ASSERT_TRUE(mask.WriteMaskFile(path.c_str()));
    CSelectionMask back;
    ASSERT_TRUE(back.ReadMaskFile(path.c_str()));
    EXPECT_EQ(back.Rect(), mask.Rect());
    EXPECT_EQ(std::memcmp(back.Coverage(), mask.Coverage(), 35), 0);
    EXPECT_FALSE(back.Outline().empty());

    // A file is five int32 values in the machine's byte order (left, top, right, bottom and a byte
    // count), then the coverage bytes. The body is filled with 1s.
    auto file = [&](int32_t l, int32_t t, int32_t r, int32_t b, int32_t count, size_t body) {
        std::vector<uint8_t> bytes(20 + body, 1);
        const int32_t v[5] = {l, t, r, b, count};
        std::memcpy(bytes.data(), v, 20);
        return folder.Write("bad.msk", bytes);
    };
    struct Bad {
        const char* name;
        int32_t l, t, r, b, count;
        size_t body;
    };
    // Rejected cases: a count that is not width * height (15 against 16), width 0, width 8193, a
    // body one byte short, and a width that wraps, since 2147483647 - (-2147483647) overflows
    // int32.
    const Bad bad[] = {
        {"count mismatch", 0, 0, 4, 4, 15, 16},
        {"width 0", 0, 0, 0, 4, 0, 0},
        {"width 8193", 0, 0, 8193, 1, 8193, 8193},
        {"short body", 0, 0, 4, 4, 16, 15},
        {"width overflows", -2147483647, 0, 2147483647, 1, -2, 16},
    };
    for (const Bad& c : bad) {
        const std::string p = file(c.l, c.t, c.r, c.b, c.count, c.body);
        EXPECT_EQ(back.ReadMaskFile(p.c_str()), 0) << c.name;
        // A failed read leaves the previous mask in place.
        EXPECT_EQ(back.Rect(), mask.Rect()) << c.name;  // unchanged
    }
    EXPECT_EQ(back.ReadMaskFile((folder.Path() + "/missing.msk").c_str()), 0);
    CSelectionMask none;
    // Writing a mask that has no rectangle fails and returns 0.
    EXPECT_EQ(none.WriteMaskFile((folder.Path() + "/none.msk").c_str()), 0);
}

}  // namespace

namespace {

// The tent mean as written: weights r + 1 - |k| over the samples that exist.
std::vector<uint8_t> TentReference(const std::vector<uint8_t>& in, int32_t w, int32_t h, int32_t r,
                                   const int32_t* map) {
    // The first pass averages along rows and the second pass averages those results down columns.
    // Each divides by the weight of the samples that exist. At a left edge with r 1, the weights
    // are 2 and 1, a total of 3.
    std::vector<uint8_t> rows(in.size()), out(in.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t sum = 0, weight = 0;
            for (int32_t k = -r; k <= r; ++k) {
                if (x + k < 0 || x + k >= w) continue;
                sum += (r + 1 - std::abs(k)) * in[static_cast<size_t>(y * w + x + k)];
                weight += r + 1 - std::abs(k);
            }
            // The row result is truncated and stored as a byte before the column pass, which the
            // check relies on for an exact match.
            rows[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(sum / weight);
        }
    }
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            int32_t sum = 0, weight = 0;
            for (int32_t k = -r; k <= r; ++k) {
                if (y + k < 0 || y + k >= h) continue;
                sum += (r + 1 - std::abs(k)) * rows[static_cast<size_t>((y + k) * w + x)];
                weight += r + 1 - std::abs(k);
            }
            // map is applied only to the final mean.
            out[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(map[sum / weight]);
        }
    }
    return out;
}

TEST(SelectionMask, MorphMatchesTheTentFormulaOnRandomMasks) {
    CrtRandom random(7);
    int32_t keep[256];
    // An identity map, so the plain mode 0 mean is compared.
    for (int32_t v = 0; v < 256; ++v) keep[v] = v;
    struct Size {
        int32_t w, h, r;
    };
    // Some radii exceed the mask, such as 255 over a width of 30, and 3 over 1 x 1. The weight
    // never reaches 0, because the centre sample k = 0 always counts.
    const Size sizes[] = {{13, 9, 1}, {13, 9, 4}, {7, 20, 12}, {30, 3, 255}, {1, 1, 3}, {40, 33, 17}};
    for (const Size& s : sizes) {
        CSelectionMask mask;
        // The rectangle starts at (5, -2), so image coordinates differ from buffer indices.
        ASSERT_TRUE(mask.AllocFor({5, -2, 5 + s.w, -2 + s.h}));
        std::vector<uint8_t> in(static_cast<size_t>(s.w * s.h));
        // About a quarter of the bytes are 255 and the rest random, so the mask has both solid
        // areas and noise.
        for (uint8_t& v : in) v = static_cast<uint8_t>(random.Next() % 4 == 0 ? 255 : random.Next() & 255);
        std::memcpy(mask.Coverage(), in.data(), in.size());
        ASSERT_TRUE(mask.Morph(s.r, 0));
        const std::vector<uint8_t> expected = TentReference(in, s.w, s.h, s.r, keep);
        EXPECT_EQ(std::memcmp(mask.Coverage(), expected.data(), in.size()), 0) << s.w << "x" << s.h << " r " << s.r;
    }
}

}  // namespace

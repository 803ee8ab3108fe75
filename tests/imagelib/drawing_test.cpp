/*
 * Tests the drawing primitives pixel by pixel on small black 24-bit canvases. Canvas creates a
 * zero-filled block, reads its info and reads single pixels back, and Lit gathers every pixel
 * whose red is nonzero, so each test compares exact point sets. For outlines and curves,
 * CountWrites turns on screen combining and the tests draw in grey, so any pixel written twice
 * reads above 128 and WrittenMoreThanOnce reports it. Describe formats a point set for failure
 * messages.
 */
#include "imagelib/drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "imagelib/pixel_runs.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// The third field is red, the only channel Red and Lit read; 128 in kGrey is the value a single
// screen-combined write leaves on black.
constexpr DibPixel kWhite{255, 255, 255, 255, 0, 1};
constexpr DibPixel kGrey{128, 128, 128, 255, 0, 1};

// A black 24-bit canvas.
struct Canvas {
    DibPtr block;
    DibInfo info{};

    // kDibCreateFillZero makes every pixel black, so Lit is empty before drawing; EXPECT is used
    // because a constructor cannot return early, leaving block null on failure.
    Canvas(int32_t width, int32_t height) : block(DibCreate(width, height, 24, kDibCreateFillZero)) {
        EXPECT_NE(block, nullptr);
        EXPECT_EQ(DibGetInfo(block.get(), &info), 1);
    }

    int Red(int32_t x, int32_t y) const {
        DibPixel p{};
        // Reads a 1 x 1 rectangle at (x, y) into p; only red is returned, so the inks used here
        // all have nonzero red.
        DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        return p.red;
    }

    // Every pixel that is no longer black.
    Points Lit() const {
        Points lit;
        for (int32_t y = 0; y < info.height; ++y) {
            for (int32_t x = 0; x < info.width; ++x) {
                // Scans every pixel of the canvas, so anything drawn outside the expected set
                // shows up, not just missing pixels.
                if (Red(x, y) != 0) {
                    lit.insert({x, y});
                }
            }
        }
        return lit;
    }

    // Screen-combining grey over black gives 128 for a pixel written once and
    // more for a pixel written again.
    void CountWrites() { info.screenCombine = 1; }
    // Relies on CountWrites and grey ink; with white ink every lit pixel would read 255 and be
    // reported.
    std::vector<std::pair<int, int>> WrittenMoreThanOnce() const {
        std::vector<std::pair<int, int>> twice;
        for (const auto& p : Lit()) {
            if (Red(p.first, p.second) != 128) {
                twice.push_back(p);
            }
        }
        return twice;
    }
};

std::string Describe(const Points& points) {
    std::string s;
    // The set orders points by x and then y, so the message lists them in that order.
    for (const auto& [x, y] : points) {
        s += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    }
    return s;
}

}  // namespace

TEST(Drawing, CirclePixelsByRadius) {
    struct Case {
        int32_t r;
        Points expected;
    };
    // A negative radius draws nothing, radius 0 only the centre, and radius 1 the four edge
    // neighbours with no diagonals.
    const Case cases[] = {
        {-1, {}},
        {0, {{3, 3}}},
        {1, {{4, 3}, {2, 3}, {3, 4}, {3, 2}}},
        {2, {{5, 3}, {1, 3}, {3, 5}, {3, 1}, {5, 4}, {1, 4}, {5, 2}, {1, 2}, {4, 5}, {2, 5}, {4, 1}, {2, 1}}},
        {3, {{6, 3}, {0, 3}, {3, 6}, {3, 0}, {6, 4}, {0, 4}, {6, 2}, {0, 2}, {4, 6}, {2, 6}, {4, 0}, {2, 0},
             {5, 5}, {1, 5}, {5, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(7, 7);
        // The centre (3, 3) of a 7 x 7 canvas lets the radius-3 circle just touch all four edges.
        DrawCircle(&canvas.info, 3, 3, c.r, &kWhite);
        EXPECT_EQ(canvas.Lit(), c.expected) << "radius " << c.r << ": " << Describe(canvas.Lit());
    }
}

TEST(Drawing, CircleIsClippedToTheImage) {
    Canvas canvas(3, 3);
    // Of the twelve radius-2 points around (0, 0), only those with no negative coordinate are
    // drawn; nothing wraps to the far side.
    DrawCircle(&canvas.info, 0, 0, 2, &kWhite);
    EXPECT_EQ(canvas.Lit(), (Points{{2, 0}, {0, 2}, {2, 1}, {1, 2}}));
}

TEST(Drawing, LineIncludesBothEnds) {
    struct Case {
        int32_t x0, y0, x1, y1;
        Points expected;
    };
    // Cases: a shallow line, a line drawn right to left, a steep line, and a zero-length line that
    // still lights its one pixel.
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {1, 0, 2, 3, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
        {2, 2, 2, 2, {{2, 2}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        DrawLine(&canvas.info, c.x0, c.y0, c.x1, c.y1, &kWhite);
        EXPECT_EQ(canvas.Lit(), c.expected) << Describe(canvas.Lit());
    }
}

TEST(Drawing, PolylineLeavesOutItsLastPoint) {
    Canvas canvas(5, 3);
    const int32_t points[] = {0, 0, 3, 0};
    // With two points the segment runs from (0, 0) but leaves out its end (3, 0); a single point
    // draws nothing at all.
    DrawPolyline(&canvas.info, points, 2, &kWhite);
    EXPECT_EQ(canvas.Lit(), (Points{{0, 0}, {1, 0}, {2, 0}}));

    Canvas single(5, 3);
    DrawPolyline(&single.info, points, 1, &kWhite);
    EXPECT_TRUE(single.Lit().empty());
}

TEST(Drawing, ClosedOutlinesDrawEveryPixelOnce) {
    struct Case {
        const char* what;
        void (*draw)(const DibInfo*, int32_t, int32_t, int32_t, int32_t, const DibPixel*);
        Points expected;
    };
    // Both shapes take the box (0, 0)-(2, 2): the frame is its eight border pixels, the diamond
    // the midpoints of its four sides.
    const Case cases[] = {
        {"frame", DrawFrame, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
        {"diamond", DrawDiamond, {{1, 0}, {2, 1}, {1, 2}, {0, 1}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        // With screen combining on, a corner written by two sides would read above 128 and fail
        // the second check.
        canvas.CountWrites();
        c.draw(&canvas.info, 0, 0, 2, 2, &kGrey);
        EXPECT_EQ(canvas.Lit(), c.expected) << c.what << ": " << Describe(canvas.Lit());
        EXPECT_TRUE(canvas.WrittenMoreThanOnce().empty()) << c.what;
    }

    // A 5 x 5 diamond has diagonal sides, so its vertices are where two sides meet and must still
    // be written only once.
    Canvas diamond(5, 5);
    diamond.CountWrites();
    DrawDiamond(&diamond.info, 0, 0, 4, 4, &kGrey);
    EXPECT_EQ(diamond.Lit(), (Points{{2, 0}, {3, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 3}, {0, 2}, {1, 1}}));
    EXPECT_TRUE(diamond.WrittenMoreThanOnce().empty());
}

TEST(Drawing, CrossThroughTheMiddleOfTheBox) {
    Canvas canvas(5, 5);
    // For the box (0, 0)-(4, 2) the horizontal arm is row 1, the middle of 0..2, and the vertical
    // arm column 2, the middle of 0..4.
    DrawCross(&canvas.info, 0, 0, 4, 2, &kWhite);
    EXPECT_EQ(canvas.Lit(), (Points{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 0}, {2, 2}}));
}

TEST(Drawing, ShapesByType) {
    struct Case {
        int32_t type;
        int32_t r;
        Points expected;
    };
    // Radius 0 draws nothing for a circle or square, unlike DrawCircle, which lights the centre;
    // an unknown type such as 9 draws nothing.
    const Case cases[] = {
        {kShapeCircle, 0, {}},
        {kShapeSquare, 0, {}},
        {kShapeCircle, 1, {{3, 2}, {1, 2}, {2, 3}, {2, 1}}},
        {kShapeSquare, 1, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}}},
        {kShapeDiamond, 1, {{2, 1}, {3, 2}, {2, 3}, {1, 2}}},
        {kShapeCross, 1, {{1, 2}, {2, 2}, {3, 2}, {2, 1}, {2, 3}}},
        {kShapeHorizontal, 1, {{1, 2}, {2, 2}, {3, 2}}},
        {kShapeVertical, 1, {{2, 1}, {2, 2}, {2, 3}}},
        {kShapeDiagonals, 1, {{1, 1}, {2, 2}, {3, 3}, {3, 1}, {1, 3}}},
        {kShapeDiagonalDown, 1, {{1, 1}, {2, 2}, {3, 3}}},
        {kShapeDiagonalUp, 1, {{3, 1}, {2, 2}, {1, 3}}},
        {9, 1, {}},
        {0x100 | kShapeHorizontal, 1, {{1, 2}, {2, 2}, {3, 2}}},  // only the low byte counts
    };
    for (const Case& c : cases) {
        Canvas canvas(5, 5);
        // Each shape is centred at (2, 2) with radius 1, so it fits the 3 x 3 box from (1, 1) to
        // (3, 3).
        DrawShape(&canvas.info, c.type, 2, 2, c.r, &kWhite);
        EXPECT_EQ(canvas.Lit(), c.expected) << "type " << c.type << " radius " << c.r << ": "
                                            << Describe(canvas.Lit());
    }
}

TEST(Drawing, FillRectFrameNormalisesCorners) {
    constexpr DibPixel kFill{0, 0, 90, 255, 0, 1};
    constexpr DibPixel kFrame{0, 0, 200, 255, 0, 1};
    Canvas filled(7, 7);
    // The corners come in reversed order; the fill still covers x and y from 2 to 4, the right and
    // bottom corner values being excluded.
    FillRectFrame(&filled.info, 5, 5, 2, 2, &kFill, nullptr);
    Points expected;
    for (int y = 2; y <= 4; ++y) {
        for (int x = 2; x <= 4; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(filled.Lit(), expected);

    Canvas framed(7, 7);
    // With a frame ink, the border of the 3 x 3 area takes the frame colour (red 200) and only the
    // inner pixel (3, 3) keeps the fill (red 90).
    FillRectFrame(&framed.info, 2, 5, 5, 2, &kFill, &kFrame);
    EXPECT_EQ(framed.Lit(), expected);
    EXPECT_EQ(framed.Red(3, 3), 90);
    for (const auto& [x, y] : expected) {
        if (x != 3 || y != 3) {
            EXPECT_EQ(framed.Red(x, y), 200) << x << "," << y;
        }
    }
}

TEST(Drawing, FillRectFrameCoversHugeRectangles) {
    // Wider than the 16-bit size of a run word: the whole image is filled.
    Canvas canvas(4, 3);
    // The rectangle is clipped to the 4 x 3 canvas, so all 12 pixels are lit.
    FillRectFrame(&canvas.info, -40000, -1, 40000, 10, &kWhite, nullptr);
    EXPECT_EQ(canvas.Lit().size(), 12u);
}

TEST(Drawing, BezierPixels) {
    struct Case {
        const char* what;
        std::vector<int32_t> points;
        Points expected;
    };
    // Points are read four at a time; the second segment reuses the fourth point as its start, and
    // missing control points repeat the last point given.
    const Case cases[] = {
        {"no points", {}, {}},
        {"missing control points repeat the last", {0, 0, 4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"one curved segment", {8, 0, 8, 8, 0, 8, 0, 0},
         {{8, 0}, {7, 1}, {7, 2}, {7, 3}, {6, 4}, {6, 5}, {5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {1, 4},
          {0, 3}, {0, 2}, {0, 1}}},
        {"the second segment starts at the fourth point", {0, 0, 1, 1, 2, 2, 3, 3, 0, 6},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {2, 3}, {1, 4}, {0, 5}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(12, 10);
        canvas.CountWrites();
        // The count passed is the number of x, y pairs, half the vector size.
        DrawBezier(&canvas.info, c.points.data(), static_cast<int32_t>(c.points.size() / 2), &kGrey);
        EXPECT_EQ(canvas.Lit(), c.expected) << c.what << ": " << Describe(canvas.Lit());
        // No curve pixel may be written twice, including the point (3, 3) shared by two segments.
        EXPECT_TRUE(canvas.WrittenMoreThanOnce().empty()) << c.what;
    }
}

TEST(Drawing, WritesOneRecordWhateverTheCallersOptions) {
    Canvas canvas(4, 1);
    // Fields set by the caller before drawing; the test checks that all four pixels are still
    // written and both fields come back unchanged.
    canvas.info.recordStep = 7;
    canvas.info.skipCount = 0;
    const int32_t points[] = {0, 0, 3, 0};
    DrawPolyline(&canvas.info, points, 2, &kWhite);
    // The one-pixel line at (3, 0) adds the end the polyline left out, giving four lit pixels.
    DrawLine(&canvas.info, 3, 0, 3, 0, &kWhite);
    EXPECT_EQ(canvas.Lit().size(), 4u);
    EXPECT_EQ(canvas.info.recordStep, 7);
    EXPECT_EQ(canvas.info.skipCount, 0);
}

#include <gtest/gtest.h>

#include <vector>

#include "browse/slide_show_renderer.h"
#include "browse/slide_show_state.h"
#include "imagelib/pixel_runs.h"

namespace {

// Ticks until the state asks for a picture; -1 when none comes in limit.
int32_t TicksToSwitch(SlideShowState& state, int32_t limit = 1000) {
    for (int32_t tick = 1; tick <= limit; ++tick) {
        if (state.Tick()) return tick;
    }
    return -1;
}

TEST(SlideShowState, StartingOnAnItemShowsItPausedAndTabPlaysOnwards) {
    SlideShowState state;
    state.Start(2, 5);
    EXPECT_EQ(TicksToSwitch(state), 1) << "the first tick shows the start item";
    EXPECT_EQ(state.WrapIndex(), 2);
    EXPECT_TRUE(state.Paused());
    EXPECT_EQ(TicksToSwitch(state), -1) << "paused";
    state.OnKey(SlideKey::kToggle);
    EXPECT_EQ(TicksToSwitch(state), kSlideIntervalDefault * kSlideTicksPerUnit);
    EXPECT_EQ(state.WrapIndex(), 3);

    // From -1 the show plays from the first item.
    state.Start(-1, 5);
    EXPECT_EQ(TicksToSwitch(state), 1);
    EXPECT_EQ(state.WrapIndex(), 0);
    EXPECT_FALSE(state.Paused());
}

TEST(SlideShowState, ArrowsWrapAroundAndSetTheDirection) {
    SlideShowState state;
    state.Start(4, 5);
    state.Tick();
    EXPECT_EQ(state.OnKey(SlideKey::kNext), SlideAction::kShow);
    EXPECT_EQ(state.WrapIndex(), 0);
    EXPECT_EQ(state.OnKey(SlideKey::kPrevious), SlideAction::kShow);
    EXPECT_EQ(state.WrapIndex(), 4);
    EXPECT_EQ(state.OnKey(SlideKey::kPrevious), SlideAction::kShow);
    EXPECT_EQ(state.WrapIndex(), 3);
    // Play goes on backwards after Left.
    state.OnKey(SlideKey::kToggle);
    ASSERT_FALSE(state.Paused());
    EXPECT_GT(TicksToSwitch(state), 0);
    EXPECT_EQ(state.WrapIndex(), 2);
    EXPECT_EQ(state.OnKey(SlideKey::kClose), SlideAction::kClose);
}

TEST(SlideShowState, IntervalKeysStopAtTheirBoundsAndResume) {
    SlideShowState state;
    state.Start(0, 3);
    state.Tick();
    ASSERT_TRUE(state.Paused());
    for (int32_t i = 0; i < 40; ++i) state.OnKey(SlideKey::kFaster);
    EXPECT_EQ(state.Interval(), 1);
    state.Pause();
    EXPECT_EQ(state.OnKey(SlideKey::kFaster), SlideAction::kBanner);
    EXPECT_EQ(state.Interval(), 1);
    EXPECT_FALSE(state.Paused());
    for (int32_t i = 0; i < 80; ++i) state.OnKey(SlideKey::kSlower);
    state.Pause();
    EXPECT_EQ(state.OnKey(SlideKey::kSlower), SlideAction::kBanner);
    EXPECT_EQ(state.Interval(), 60);
    EXPECT_FALSE(state.Paused());
    EXPECT_EQ(state.Ticks(), 0);

    while (state.Interval() > 3) state.OnKey(SlideKey::kFaster);
    EXPECT_EQ(TicksToSwitch(state), 30) << "three seconds of 100 ms ticks";
    state.SetMenuOpen(true);
    EXPECT_EQ(TicksToSwitch(state, 100), -1);
    EXPECT_EQ(state.Ticks(), 0) << "nothing counts while the menu is open";
    state.SetMenuOpen(false);
    EXPECT_EQ(TicksToSwitch(state), 30);
}

// A picture whose pixel (x, y) is red x * 10, green y * 10, blue 7.
DibPtr Ramp(int32_t width, int32_t height) {
    DibPtr image(DibCreate(width, height, 24, 0));
    DibInfo info{};
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            DibPixel p{7, static_cast<uint8_t>(y * 10), static_cast<uint8_t>(x * 10), 255, 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return image;
}

struct Rgb {
    int32_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const SlideShowRenderer& renderer, int32_t x, int32_t y) {
    const uint8_t* p = renderer.Rgb().data() + (static_cast<size_t>(y) * renderer.Width() + x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(SlideShowRenderer, ASmallPictureIsShownFourTimesCentredOnBlack) {
    SlideShowRenderer renderer;
    renderer.SetClientSize(201, 101);
    DibPtr picture = Ramp(11, 6);
    ASSERT_TRUE(renderer.Render(picture.get(), 0, 0, 0));
    // Four times the picture's span, centred on the client's.
    EXPECT_EQ(renderer.FitRight() - renderer.FitLeft(), 40);
    EXPECT_EQ(renderer.FitBottom() - renderer.FitTop(), 20);
    EXPECT_EQ(renderer.FitLeft(), 80);
    EXPECT_EQ(renderer.FitTop(), 40);
    EXPECT_EQ(At(renderer, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(renderer, 79, 50), (Rgb{0, 0, 0}));
    // Nearest pixel: offset x 11 / 40.
    EXPECT_EQ(At(renderer, 80, 40), (Rgb{0, 0, 7}));
    EXPECT_EQ(At(renderer, 80 + 39, 40 + 19), (Rgb{100, 50, 7}));
    EXPECT_EQ(At(renderer, 80 + 20, 40 + 10), (Rgb{50, 30, 7}));
    EXPECT_EQ(At(renderer, 120, 50), (Rgb{0, 0, 0}));
    EXPECT_FALSE(renderer.Render(nullptr, 0, 0, 0));
}

TEST(SlideShowRenderer, MagnifyingPutsTheClickedPointInTheMiddle) {
    SlideShowRenderer renderer;
    renderer.SetClientSize(101, 101);
    DibPtr picture = Ramp(26, 26);
    ASSERT_TRUE(renderer.Render(picture.get(), 0, 0, 0));
    // The fitted scale is 4: client x 70 shows picture x (70 - 0) / 4 = 17.5.
    ASSERT_EQ(renderer.FitLeft(), 0);
    ASSERT_TRUE(renderer.Render(picture.get(), 4, 70, 50));
    EXPECT_EQ(renderer.Zoom(), 4);
    EXPECT_DOUBLE_EQ(renderer.CentreX(), 12.5 + 20 / 4.0);
    // The middle of the client shows picture point (17.5, 12.5): red 175,
    // green 125 by the bilinear mix.
    EXPECT_EQ(At(renderer, 50, 50), (Rgb{175, 125, 7}));
    // Zoom 4 over a fitted scale of 4: 1/16 picture pixel per client pixel.
    EXPECT_EQ(At(renderer, 66, 50), (Rgb{185, 125, 7}));
    ASSERT_TRUE(renderer.Render(picture.get(), 1, 0, 0));
    EXPECT_EQ(renderer.Zoom(), 1);
    EXPECT_EQ(At(renderer, 99, 50), (Rgb{250, 130, 7})) << "fitted again";
    EXPECT_EQ(At(renderer, 100, 50), (Rgb{0, 0, 0}));

    // Near the right edge: client x 98 is picture x 24.5; past x 25 is black.
    ASSERT_TRUE(renderer.Render(picture.get(), 4, 98, 50));
    EXPECT_EQ(At(renderer, 58, 50).r, 250);
    EXPECT_EQ(At(renderer, 59, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(renderer, 100, 50), (Rgb{0, 0, 0}));
}

TEST(SlideShowRenderer, BilinearWeightsOnATwoByTwoPicture) {
    SlideShowRenderer renderer;
    renderer.SetClientSize(5, 5);
    DibPtr picture = Ramp(2, 2);
    ASSERT_TRUE(renderer.Render(picture.get(), 0, 0, 0));
    // Fitted: w = 1, cw = 4, scale 4 (the limit); magnify twice around the
    // centre: g = 1/8, the client column i maps to 0.25 + i / 8.
    ASSERT_TRUE(renderer.Render(picture.get(), 2, 2, 2));
    for (int32_t j = 0; j < 5; ++j) {
        for (int32_t i = 0; i < 5; ++i) {
            const int32_t fx = (64 + i * 32) % 256;
            const int32_t fy = (64 + j * 32) % 256;
            // Red is 10 at x 1, green 10 at y 1.
            const int32_t red = (10 * fx * (256 - fy) + 10 * fx * fy) / 65536;
            const int32_t green = (10 * (256 - fx) * fy + 10 * fx * fy) / 65536;
            EXPECT_EQ(At(renderer, i, j), (Rgb{red, green, 7})) << i << "," << j;
        }
    }
}

}  // namespace

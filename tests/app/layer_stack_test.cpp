/*
 * These tests cover LayerStack, an ordered list of up to kLayerSlotCount layers. Each item points
 * to a slot holding an image, offsets, opacity, blend mode and a visibility check. Position 0 is
 * the top and BottomPosition the bottom. Flatten composites the checked layers over transparent
 * black on a canvas whose size and depth come from the bottom layer. Edits reach the current layer
 * through StoreCommittedImage or StoreChangedRect. LayerCheckpoint puts back every change made in
 * its scope unless Keep is called, and commands that cannot get memory throw std::bad_alloc and
 * leave the stack unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/layer_stack.h"
#include "imagelib/blend_kernel.h"
#include "imagelib/blend_modes.h"
#include "imagelib/pixel_runs.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/layer_stack_view.h"
#include "tests/support/pixel_at.h"
#include "tests/support/same_block.h"

namespace {

// Every pixel is set to the fill, one whole row per write.
DibPtr Filled(int32_t w, int32_t h, int32_t bits, DibPixel fill) {
    DibPtr image(DibCreate(w, h, bits, kDibCreateFillZero));
    DibInfo info{};
    DibGetInfo(image.get(), &info);
    std::vector<DibPixel> row(w, fill);
    for (int32_t y = 0; y < h; ++y) DibWritePixels(&info, 0, y, DibRunWord(w, 1), kRunRect, row.data());
    return image;
}

// Only the four colour fields are compared; the last two DibPixel fields are ignored.
bool Same(DibPixel a, DibPixel b) {
    return a.blue == b.blue && a.green == b.green && a.red == b.red && a.alpha == b.alpha;
}

// A stack of layers made from the given images, bottom first; the image of
// every upper layer arrives through a duplicate followed by a commit.
void Build(LayerStack& stack, std::initializer_list<PackedDib*> images) {
    bool first = true;
    for (PackedDib* image : images) {
        if (first) {
            ASSERT_TRUE(stack.InitFirstLayer(image));
            first = false;
            continue;
        }
        // Duplicating the top layer puts the copy at position 0. Storing into it makes the newest
        // image the top layer.
        ASSERT_TRUE(stack.Duplicate(0));
        stack.MakeCurrent(0);
        stack.StoreCommittedImage(image);
    }
}

}  // namespace

TEST(LayerStack, NoImageGivesEmptyListAndCommandsDoNothing) {
    LayerStack stack;
    // With no image, no layer is made and every command below reports nothing done.
    EXPECT_FALSE(stack.InitFirstLayer(nullptr));
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_FALSE(stack.Duplicate(0));
    EXPECT_FALSE(stack.Delete(0));
    EXPECT_FALSE(stack.MergeDown(0));
    EXPECT_EQ(stack.MergeAll(), nullptr);
    EXPECT_EQ(stack.GetCurrentLayer(), nullptr);
    EXPECT_EQ(stack.Flatten(-1), nullptr);
}

TEST(LayerStack, OneLayerDoesNotFlattenTwoDo) {
    LayerStack stack;
    DibPtr image = Filled(4, 3, 32, {10, 20, 30, 255, 0, 0});
    Build(stack, {image.get()});
    EXPECT_EQ(stack.ItemText(0), "画像 1");
    // A single layer is not flattened, and the offset query fails yet still writes 0 into x.
    EXPECT_EQ(stack.Flatten(-1), nullptr);
    int32_t x = 7, y = 7;
    EXPECT_FALSE(stack.GetLayerOffset(&x, &y));
    EXPECT_EQ(x, 0);
    ASSERT_TRUE(stack.Duplicate(0));
    EXPECT_EQ(stack.ItemText(0), "画像 2");
    DibPtr flat(stack.Flatten(-1));
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(Same(PixelAt(flat.get(), 2, 1), {10, 20, 30, 255, 0, 0}));
}

TEST(LayerStack, HiddenBottomLayerStillFixesSizeAndDepth) {
    LayerStack stack;
    DibPtr bottom = Filled(6, 5, 24, {200, 200, 200, 255, 0, 0});
    DibPtr top = Filled(2, 2, 32, {0, 0, 255, 255, 0, 0});
    Build(stack, {bottom.get(), top.get()});
    // The hidden bottom layer is not drawn, but its 6×5 24-bit picture still sets the size and
    // depth of the result. The 2×2 top layer covers only (0..1, 0..1).
    stack.SetChecked(stack.BottomPosition(), false);
    DibPtr flat(stack.Flatten(-1));
    ASSERT_NE(flat, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(flat.get(), &info), 1);
    EXPECT_EQ(info.width, 6);
    EXPECT_EQ(info.height, 5);
    EXPECT_EQ(info.bitCount, 24);  // a 24-bit bottom gives a 24-bit result
    EXPECT_EQ(PixelAt(flat.get(), 1, 1).red, 255);
    EXPECT_EQ(PixelAt(flat.get(), 4, 4).red, 0);  // transparent black where only the hidden layer lies
    EXPECT_EQ(PixelAt(flat.get(), 4, 4).blue, 0);
}

TEST(LayerStack, LayerMovedPastTheCanvasContributesNothing) {
    LayerStack stack;
    DibPtr bottom = Filled(80, 4, 32, {1, 2, 3, 255, 0, 0});
    DibPtr top = Filled(80, 4, 32, {0, 0, 255, 255, 0, 0});
    Build(stack, {bottom.get(), top.get()});
    // At offset 100, an 80-wide layer lies wholly to the right of the canvas.
    ASSERT_TRUE(stack.SetOffsetX(100));
    DibPtr flat(stack.Flatten(-1));
    for (int32_t x : {0, 40, 79}) EXPECT_TRUE(Same(PixelAt(flat.get(), x, 2), {1, 2, 3, 255, 0, 0}));
    // A negative offset shows the layer's right part at the left edge.
    ASSERT_TRUE(stack.SetOffsetX(-70));
    // At −70, layer columns 70..79 cover canvas columns 0..9. Column 9 is therefore red and column
    // 10 shows the bottom layer's red value of 3.
    flat.reset(stack.Flatten(-1));
    EXPECT_EQ(PixelAt(flat.get(), 9, 0).red, 255);
    EXPECT_EQ(PixelAt(flat.get(), 10, 0).red, 3);
}

TEST(LayerStack, SettersClampAndOffsetIsReported) {
    LayerStack stack;
    DibPtr image = Filled(3, 3, 32, {});
    Build(stack, {image.get(), image.get()});
    struct Case { int32_t typed, stored; };
    // Offsets are clamped to ±2000. After Build, the current layer is position 0.
    for (Case c : {Case{5000, 2000}, Case{-5000, -2000}, Case{12, 12}}) {
        stack.SetOffsetX(c.typed);
        EXPECT_EQ(stack.GetCurrentLayer()->xOffset, c.stored);
    }
    stack.SetOffsetY(-3);
    stack.SetOpacity(150);
    // Opacity is clamped to 0..100.
    EXPECT_EQ(stack.GetCurrentLayer()->opacity, 100);
    stack.SetOpacity(-1);
    EXPECT_EQ(stack.GetCurrentLayer()->opacity, 0);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(stack.GetLayerOffset(&x, &y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, -3);
}

TEST(LayerStack, MergeDownEqualsTwoBlendsOverTransparentBlack) {
    LayerStack stack;
    DibPtr lower = Filled(3, 2, 32, {40, 80, 120, 200, 0, 0});
    DibPtr upper = Filled(3, 2, 32, {200, 100, 50, 150, 0, 0});
    Build(stack, {lower.get(), upper.get()});
    // The blend mode and opacity 70 are set on position 0, the upper layer; opacity 90 is set on
    // the lower one.
    stack.SetBlendMode(14);  // multiply on the upper layer
    stack.SetOpacity(70);
    stack.MakeCurrent(1);
    stack.SetOpacity(90);
    stack.MakeCurrent(0);

    DibPixel zero[1] = {};
    DibPixel acc[1] = {};
    DibPixel lowerPixel = PixelAt(lower.get(), 0, 0);
    DibPixel upperPixel = PixelAt(upper.get(), 0, 0);
    // The expected pixel is built by hand. The lower layer goes over transparent black with kernel
    // code 1 at 90. The upper layer then goes over that result with code 15 at 70, the kernel code
    // expected for mode 14.
    BlendRow(1 | kBlendAlphaPass, acc, zero, &lowerPixel, 1, 90);
    DibPixel base = acc[0];
    BlendRow(15 | kBlendAlphaPass, acc, &base, &upperPixel, 1, 70);

    ASSERT_TRUE(stack.MergeDown(0));
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.CurrentPosition(), 0);
    // The merged layer keeps the lower layer's settings, and its slot holds the blended pixels.
    EXPECT_EQ(stack.GetCurrentLayer()->opacity, 90);  // the lower layer's settings stay
    EXPECT_TRUE(Same(PixelAt(stack.Slot(stack.Item(0).slot).image, 1, 1), acc[0]));
    EXPECT_FALSE(stack.MergeDown(0));  // nothing below the bottom layer
}

TEST(LayerStack, MergeDownKeepsThePictureWhereTheLowerLayerIs) {
    LayerStack stack;
    DibPtr bottom = Filled(8, 8, 32, {0, 0, 0, 255, 0, 0});
    DibPtr middle = Filled(4, 4, 32, {0, 255, 0, 255, 0, 0});
    DibPtr top = Filled(1, 1, 32, {255, 0, 0, 255, 0, 0});
    Build(stack, {bottom.get(), middle.get(), top.get()});
    stack.MakeCurrent(1);
    // Offsets are relative to the canvas. The middle layer starts at (2, 2) and the 1×1 top at (3,
    // 4), which lies inside the middle layer at (1, 2).
    stack.SetOffsetX(2);
    stack.SetOffsetY(2);
    stack.MakeCurrent(0);
    stack.SetOffsetX(3);
    stack.SetOffsetY(4);
    // Merging must reproduce the flattened picture pixel for pixel, offsets included.
    DibPtr before(stack.Flatten(-1));
    ASSERT_TRUE(stack.MergeDown(0));
    DibPtr after(stack.Flatten(-1));
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) EXPECT_TRUE(Same(PixelAt(before.get(), x, y), PixelAt(after.get(), x, y)));
    }
}

TEST(LayerStack, DuplicateStopsAtTenSlots) {
    LayerStack stack;
    DibPtr image = Filled(2, 2, 24, {});
    Build(stack, {image.get()});
    // The first layer counts toward kLayerSlotCount, so one duplicate past the limit fails.
    for (int32_t i = 1; i < kLayerSlotCount; ++i) ASSERT_TRUE(stack.Duplicate(0));
    EXPECT_FALSE(stack.Duplicate(0));
    EXPECT_EQ(stack.Count(), kLayerSlotCount);
}

TEST(LayerStack, DeleteKeepsTheSameLayerCurrentOrMovesToItsNeighbour) {
    LayerStack stack;
    DibPtr image = Filled(2, 2, 24, {});
    Build(stack, {image.get(), image.get(), image.get()});
    stack.MakeCurrent(1);
    const int32_t slot = stack.Item(1).slot;
    // Deleting the layer above shifts positions up by one. The current position follows the same
    // slot from 1 to 0.
    ASSERT_TRUE(stack.Delete(0));  // above the current layer
    EXPECT_EQ(stack.Item(stack.CurrentPosition()).slot, slot);
    // When the current layer is deleted, its lower neighbour moves up and becomes current at
    // position 0.
    ASSERT_TRUE(stack.Delete(stack.CurrentPosition()));  // the current layer, now the top one
    EXPECT_EQ(stack.CurrentPosition(), 0);
    EXPECT_FALSE(stack.Delete(0));  // the last layer stays
}

TEST(LayerStack, MoveKeepsTextSlotAndCheck) {
    LayerStack stack;
    DibPtr image = Filled(2, 2, 24, {});
    Build(stack, {image.get(), image.get(), image.get()});
    stack.SetChecked(0, false);
    const LayerItem moved = stack.Item(0);
    const std::string text = stack.ItemText(0);
    // Move(position, up) returns the new position, or −1 when the layer cannot move. The top layer
    // cannot go up.
    EXPECT_EQ(stack.Move(0, true), -1);
    // The moved item keeps its slot, text and check, and the current position follows it.
    EXPECT_EQ(stack.Move(0, false), 1);
    EXPECT_EQ(stack.Item(1).slot, moved.slot);
    EXPECT_EQ(stack.ItemText(1), text);
    EXPECT_FALSE(stack.Item(1).checked);
    EXPECT_EQ(stack.CurrentPosition(), 1);
    EXPECT_EQ(stack.Move(2, false), -1);
    EXPECT_EQ(stack.Move(1, true), 0);
    EXPECT_EQ(stack.Item(0).slot, moved.slot);
}

// Three layers of their own colours, the middle one current, the bottom one
// hidden.
void BuildThree(LayerStack& stack, const std::vector<DibPtr>& images) {
    // Build takes images bottom first, so images[0] lies at position 2, the hidden bottom.
    Build(stack, {images[0].get(), images[1].get(), images[2].get()});
    stack.MakeCurrent(1);
    stack.SetChecked(2, false);
}

// Bottom is opaque red, middle is green at alpha 128, and top is opaque blue, so any reordering or
// loss shows in the pixels.
std::vector<DibPtr> ThreeColours(int32_t w, int32_t h) {
    std::vector<DibPtr> images;
    images.push_back(Filled(w, h, 32, {0, 0, 200, 255, 0, 0}));
    images.push_back(Filled(w, h, 32, {0, 200, 0, 128, 0, 0}));
    images.push_back(Filled(w, h, 32, {200, 0, 0, 255, 0, 0}));
    return images;
}

// A checkpoint takes back whatever a command did, the pictures it let go
// included, without memory; kept, the command stands and the pictures it let
// go are freed (the leak checker sees any that are not, and a second free).
TEST(LayerStack, ACheckpointPutsBackEveryCommandAndKeepingLetsItStand) {
    const struct {
        const char* name;
        std::function<bool(LayerStack&)> run;
        int32_t countAfter;
    } cases[] = {
        {"duplicate", [](LayerStack& s) { return s.Duplicate(1); }, 4},
        {"delete the current layer", [](LayerStack& s) { return s.Delete(1); }, 2},
        {"delete the bottom layer", [](LayerStack& s) { return s.Delete(2); }, 2},
        {"merge down", [](LayerStack& s) { return s.MergeDown(1); }, 2},
        {"merge all", [](LayerStack& s) { return s.MergeAll() != nullptr; }, 1},
        {"move", [](LayerStack& s) { return s.Move(1, true) >= 0; }, 3},
        {"make current", [](LayerStack& s) { return s.MakeCurrent(0) != nullptr; }, 3},
    };
    const std::vector<DibPtr> images = ThreeColours(5, 4);
    for (const auto& c : cases) {
        for (const bool keep : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (keep ? ", kept" : ", put back"));
            LayerStack stack;
            BuildThree(stack, images);
            // LayerStackView captures the stack so it can be compared whole before and after.
            const LayerStackView before = ViewOf(stack);
            {
                // Leaving this scope without Keep restores the stack as it was at construction.
                LayerCheckpoint checkpoint(stack);
                ASSERT_TRUE(c.run(stack));
                ASSERT_NE(ViewOf(stack), before);
                if (keep) checkpoint.Keep();
            }
            if (keep) {
                EXPECT_EQ(stack.Count(), c.countAfter);
                continue;
            }
            // The command changed the stack, so equality here shows the checkpoint restored it.
            EXPECT_EQ(ViewOf(stack), before);
            // The counter is put back too: the next layer is named as if the
            // command had never run.
            ASSERT_TRUE(stack.Duplicate(0));
            // Build named three layers 1 to 3, so a restored counter names the next duplicate 4.
            EXPECT_EQ(stack.ItemText(0), "画像 4");
        }
    }
}

// A command whose picture cannot be had says so by throwing, and leaves the
// stack as it was; its caller cannot tell it from "nothing to do" otherwise.
TEST(LayerStack, CommandsWithoutMemoryThrowAndLeaveTheStackAsItWas) {
    const struct {
        const char* name;
        std::function<bool(LayerStack&)> run;
        int32_t allowFirst;  // image blocks had before the one that fails
    } cases[] = {
        {"duplicate", [](LayerStack& s) { return s.Duplicate(1); }, 0},
        {"merge down", [](LayerStack& s) { return s.MergeDown(0); }, 0},
        {"merge all, the merge", [](LayerStack& s) { return s.MergeAll() != nullptr; }, 0},
        {"merge all, its layer's copy", [](LayerStack& s) { return s.MergeAll() != nullptr; }, 1},
    };
    const std::vector<DibPtr> images = ThreeColours(40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayerStack stack;
        BuildThree(stack, images);
        const LayerStackView before = ViewOf(stack);
        {
            // The 40×30 pictures are 40 × 30 × 4 = 4800 bytes, the size passed to
            // FailingAllocations. allowFirst picks which image block fails, and exactly one
            // failure must happen.
            FailingAllocations failing(40 * 30 * 4, kFailImageBlocks, c.allowFirst);
            EXPECT_THROW(c.run(stack), std::bad_alloc);
            EXPECT_EQ(failing.Failures(), 1);
        }
        EXPECT_EQ(ViewOf(stack), before);
    }
}

TEST(LayerStack, MergeAllRestartsWithTheResultAsLayerZero) {
    LayerStack stack;
    DibPtr bottom = Filled(3, 3, 32, {0, 0, 0, 255, 0, 0});
    DibPtr top = Filled(3, 3, 32, {0, 0, 255, 255, 0, 0});
    Build(stack, {bottom.get(), top.get()});
    // MergeAll returns a picture owned by the caller, here through DibPtr.
    DibPtr merged(stack.MergeAll());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.CurrentPosition(), 0);
    EXPECT_EQ(PixelAt(merged.get(), 1, 1).red, 255);
    EXPECT_EQ(PixelAt(stack.Slot(stack.Item(0).slot).image, 1, 1).red, 255);
    // Layer 0 holds its own copy, not the returned picture.
    EXPECT_NE(stack.Slot(stack.Item(0).slot).image, merged.get());
}

// A committed image reaches the current layer as an exact copy of its own,
// whatever the layer held: of the same block size (then in the layer's own
// block), or of another size, depth or row order; a store of the layer's own
// block changes nothing.
TEST(LayerStack, StoringACommittedImageMakesTheLayerAnExactCopy) {
    const struct {
        const char* name;
        int32_t width, bits;
        uint32_t flags;
        bool sameBlock;
    } cases[] = {
        {"same size and depth", 6, 32, 0, true},
        {"top-down, same size", 6, 32, kDibCreateTopDown, true},
        {"another size", 5, 32, 0, false},
        {"another depth", 6, 24, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibPtr before = Filled(6, 4, 32, {9, 9, 9, 255, 0, 0});
        DibPtr image(DibCreate(c.width, 4, c.bits, kDibCreateFillZero | c.flags));
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(image.get(), &info));
        for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(i * 7 + 1);
        LayerStack stack;
        ASSERT_TRUE(stack.InitFirstLayer(before.get()));
        PackedDib* layerBlock = stack.GetCurrentLayer()->image;
        stack.StoreCommittedImage(image.get());
        PackedDib* stored = stack.GetCurrentLayer()->image;
        ASSERT_NE(stored, image.get());
        EXPECT_TRUE(SameBlock(stored, image.get()));
        // Only a block of the same size and depth is overwritten in place; any other case gives
        // the layer a new block.
        EXPECT_EQ(stored == layerBlock, c.sameBlock);
        // The layer keeps its copy when the image changes afterwards.
        info.bits[0] ^= 0xFF;
        EXPECT_FALSE(SameBlock(stored, image.get()));
        DibPtr kept(DibDuplicate(stored, 0));
        // Storing the layer's own block keeps both the pointer and the contents.
        stack.StoreCommittedImage(stored);
        EXPECT_EQ(stack.GetCurrentLayer()->image, stored);
        EXPECT_TRUE(SameBlock(stack.GetCurrentLayer()->image, kept.get()));
    }
}

// A stroke painted in place reaches the current layer as the rows it
// changed; a layer image of another size or depth takes a whole copy.
TEST(LayerStack, StoringAChangedRectangleMakesTheLayerEqualTheImage) {
    const struct {
        const char* name;
        int32_t layerWidth, layerBits;  // the stored image before the change
        bool topDown;
        ImageRect changed;
    } cases[] = {
        {"top row", 6, 32, false, {1, 0, 3, 1}},
        {"top row, top-down", 6, 32, true, {1, 0, 3, 1}},
        {"rows inside", 6, 32, false, {2, 1, 4, 2}},
        {"past the edges", 6, 32, false, {-5, -5, 9, 2}},
        {"another size", 5, 32, false, {1, 1, 3, 3}},
        {"another depth", 6, 24, false, {1, 1, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer and the image share one row order, so the top-down case checks row mapping in
        // both directions.
        const uint32_t order = c.topDown ? kDibCreateTopDown : 0;
        DibPtr before(DibCreate(c.layerWidth, 4, c.layerBits, kDibCreateFillZero | order));
        DibPtr image(DibCreate(6, 4, 32, kDibCreateFillZero | order));
        LayerStack stack;
        ASSERT_TRUE(stack.InitFirstLayer(before.get()));
        // The image's pixels differ from the layer's only inside the rectangle.
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(image.get(), &info));
        const DibPixel paint{1, 2, 3, 255, 0, 0};
        // Painting is clipped to the 6×4 picture. For the rectangle (−5, −5, 9, 2) it covers
        // columns 0..5 of rows 0..1.
        for (int32_t y = std::max(c.changed.top, 0); y < std::min(c.changed.bottom, 4); ++y) {
            for (int32_t x = std::max(c.changed.left, 0); x < std::min(c.changed.right, 6); ++x) {
                DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &paint);
            }
        }
        // Whatever the rectangle or the layer's former size and depth, the layer must end as a
        // 6-wide 32-bit copy equal to the image.
        stack.StoreChangedRect(image.get(), c.changed);
        PackedDib* stored = stack.GetCurrentLayer()->image;
        ASSERT_NE(stored, image.get());
        DibInfo layer{};
        ASSERT_TRUE(DibGetInfo(stored, &layer));
        EXPECT_EQ(layer.width, 6);
        EXPECT_EQ(layer.bitCount, 32);
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 6; ++x) {
                EXPECT_TRUE(Same(PixelAt(stored, x, y), PixelAt(image.get(), x, y))) << x << "," << y;
            }
        }
    }
    LayerStack empty;
    DibPtr image = Filled(3, 3, 32, {10, 20, 30, 255, 0, 0});
    empty.StoreChangedRect(image.get(), {0, 0, 1, 1});
    ASSERT_EQ(empty.Count(), 1) << "the first store makes layer 0";
    // Pixel (2, 2) lies outside the 1×1 rectangle, so the first store on an empty stack must copy
    // the whole image.
    EXPECT_TRUE(Same(PixelAt(empty.GetCurrentLayer()->image, 2, 2), {10, 20, 30, 255, 0, 0}));
}

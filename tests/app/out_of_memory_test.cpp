// Running out of memory in a commit: the command fails as a whole, the
// document stays exactly as it was, and Undo and Redo go on working.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/brush_stroke.h"
#include "app/colour_reduce_settings.h"
#include "app/command_ui.h"
#include "app/edit_commands.h"
#include "app/filter_commands.h"
#include "app/geometry_commands.h"
#include "app/layer_stack.h"
#include "app/yem_doc.h"
#include "codecs/open_image.h"
#include "imagelib/dib_join.h"
#include "imagelib/inverse_colour_cube.h"
#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"
#include "tests/support/failing_allocations.h"

namespace {

// The layers window's side of the document without the window, as the
// frame's host does it; it counts what the user is told and the wait cursor.
class LayersHost : public DocumentHost {
public:
    bool PrepareLayerStore(PackedDib* image, const ImageRect* changed, LayerStore* store) override {
        return !layered || stack.PrepareStore(image, changed, store);
    }
    bool FlattenLayersWith(PackedDib* current, DibPtr* composite) override {
        composite->reset(layered && stack.Count() >= 2 ? stack.Flatten(-1, current) : nullptr);
        return !layered || stack.Count() < 2 || *composite;
    }
    void StorePreparedImage(PackedDib* image, const ImageRect* changed, LayerStore& store) override {
        if (layered) stack.StorePrepared(image, changed, store);
    }
    void TellOutOfMemory() override { ++told; }
    void BeginWaitCursor() override { ++waitDepth; }
    // The windows' own work behind the cursor changes errno, as the
    // frame's does.
    void EndWaitCursor() override {
        --waitDepth;
        errno = EAGAIN;
    }

    bool layered = false;
    LayerStack stack;
    int32_t told = 0;
    int32_t waitDepth = 0;
};

std::vector<uint8_t> BlockBytes(const PackedDib* image) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(const_cast<PackedDib*>(image), &info) == 0) return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(image);
    return std::vector<uint8_t>(bytes, bytes + info.blockSize);
}

// Everything a failed command must leave as it was.
struct Snapshot {
    std::vector<uint8_t> current;
    std::vector<const PackedDib*> slots;
    std::vector<std::vector<uint8_t>> slotBytes;
    int32_t undoCount, redoPosition;
    ImageRect selection, layerSelection;
    int32_t zoom;
    bool modified;
    int32_t displayWidth, displayHeight;
    std::vector<uint8_t> display;
    std::vector<uint8_t> composite;
    std::vector<std::vector<uint8_t>> layers;
    int32_t currentLayer;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CYemDoc& doc, const LayersHost& host) {
    const ImageState& state = doc.imageState;
    Snapshot s{};
    s.current = BlockBytes(state.currentImage);
    for (PackedDib* slot : state.undoSlots) {
        s.slots.push_back(slot);
        s.slotBytes.push_back(BlockBytes(slot));
    }
    s.undoCount = state.undoCount;
    s.redoPosition = state.redoPosition;
    s.selection = state.selectionRect;
    s.layerSelection = state.layerSelectionRect;
    s.zoom = doc.Zoom();
    s.modified = doc.IsModified();
    if (state.displayBitmap != nullptr) {
        s.displayWidth = state.displayBitmap->width;
        s.displayHeight = state.displayBitmap->height;
        s.display = state.displayBitmap->bits;
        EXPECT_EQ(state.displayBits, state.displayBitmap->bits.data());
        EXPECT_EQ(s.display.size(), static_cast<size_t>(state.displayBitmap->stride) * state.displayBitmap->height)
            << "the display picture's size matches its bytes";
    }
    s.composite = BlockBytes(state.layerComposite);
    for (int32_t i = 0; i < host.stack.Count(); ++i) {
        s.layers.push_back(BlockBytes(host.stack.Slot(host.stack.Item(i).slot).image));
    }
    s.currentLayer = host.stack.CurrentPosition();
    return s;
}

PackedDib* Solid(int32_t width, int32_t height, int32_t bits, uint8_t value) {
    PackedDib* image = DibCreate(width, height, bits, kDibCreateFillZero);
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return image;
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(value + i % 7);
    return image;
}

// Bytes of a display picture of width x height: a fresh one of at least
// this many has to be allocated for a picture of that size.
size_t DisplayBytes(int32_t width, int32_t height) {
    return static_cast<size_t>((width * 3 + 3) & ~3) * static_cast<size_t>(height);
}

// A document with three commits behind it (64 x 48, then 200 x 150, then
// 64 x 48 again) and a selection; with layers the window's stack holds two,
// the document's image on top of a 200 x 150 one, and the composite shows.
void StartDocument(CYemDoc& doc, LayersHost& host, bool layered) {
    host.layered = layered;
    doc.CommitImage(Solid(64, 48, 24, 10));
    doc.CommitImage(Solid(200, 150, 24, 20));
    doc.CommitImage(Solid(64, 48, 24, 30));
    if (layered) {
        ASSERT_TRUE(host.stack.Duplicate(0));
        DibPtr under(Solid(200, 150, 32, 40));
        ASSERT_TRUE(host.stack.MakeCurrent(1) != nullptr);
        ASSERT_TRUE(host.stack.StoreCommittedImage(under.get()));
        ASSERT_TRUE(host.stack.SetOffsetX(5));
        host.stack.MakeCurrent(0);
        doc.RebuildDisplayBitmap();
        ASSERT_NE(doc.imageState.layerComposite, nullptr);
    }
    doc.imageState.selectionRect = {2, 3, 20, 30};
    doc.UpdateLayerSelection();
    doc.SetModifiedFlag(false);
}

// Undo and Redo still step through the ring after a failure, and the view
// shows each step.
void ExpectUndoAndRedoWork(CYemDoc& doc) {
    ASSERT_TRUE(doc.CanUndo());
    const std::vector<uint8_t> current = BlockBytes(doc.imageState.currentImage);
    const std::vector<uint8_t> previous = BlockBytes(doc.imageState.undoSlots[doc.imageState.redoPosition]);
    doc.OnEditUndo();
    EXPECT_EQ(BlockBytes(doc.imageState.currentImage), previous);
    doc.OnEditRedo();
    EXPECT_EQ(BlockBytes(doc.imageState.currentImage), current);
    ASSERT_NE(doc.imageState.displayBitmap, nullptr);
    EXPECT_EQ(doc.imageState.displayBitmap->bits, ComposeDisplayBitmap(doc.ShownImage())->bits);
}

class OutOfMemory : public testing::Test {
protected:
    LayersHost host;
    CYemDoc doc{&host};
};

// Each command meets the first allocation of its commit that can fail: the
// display picture's storage for another size, the current layer's copy of
// an image of another size, the layers' composite.
TEST(OutOfMemoryCommit, ACommitThatCannotBeHadChangesNothingAndThrows) {
    struct Case {
        const char* name;
        bool layered;
        uint32_t kinds;
        int32_t allowFirst;
        int32_t width, height;  // the image committed; 0 x 0: a join
    };
    const Case cases[] = {
        // The join's own result is had, its display picture is not.
        {"join, display picture", false, kFailNew, 0, 0, 0},
        {"another size, display picture", false, kFailNew, 0, 300, 220},
        {"layers, the current layer's copy", true, kFailImageBlocks, 0, 300, 220},
        {"layers, the composite after the copy", true, kFailImageBlocks, 1, 300, 220},
        {"layers, the composite of an image of the same size", true, kFailImageBlocks, 0, 64, 48},
    };
    // The join works in the image library's work buffer.
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayersHost host;
        CYemDoc doc(&host);
        StartDocument(doc, host, c.layered);
        const auto command = [&] {
            if (c.width == 0) {
                DibPtr other(Solid(64, 48, 24, 50));
                JoinImage(doc, other.get(), kJoinRight);
            } else {
                doc.CommitImage(Solid(c.width, c.height, 24, 60));
            }
        };
        const Snapshot before = Take(doc, host);
        {
            // Made before the allocations fail: the commit is what runs out.
            DibPtr image(c.width == 0 ? nullptr : Solid(c.width, c.height, 24, 60));
            FailingAllocations failing(DisplayBytes(64, 48), c.kinds, c.allowFirst);
            if (c.width == 0) {
                EXPECT_THROW(command(), std::bad_alloc);
            } else {
                EXPECT_THROW(doc.CommitImage(image.release()), std::bad_alloc);
            }
            EXPECT_GT(failing.Failures(), 0);
        }
        EXPECT_TRUE(Take(doc, host) == before);
        EXPECT_EQ(host.waitDepth, 0) << "the wait cursor is gone";
        ExpectUndoAndRedoWork(doc);
        // The same command with memory goes through.
        command();
        EXPECT_EQ(doc.imageState.undoCount, before.undoCount + 1);
        EXPECT_EQ(doc.imageState.displayBitmap->bits, ComposeDisplayBitmap(doc.ShownImage())->bits);
    }
    WorkBufferFree();
}

TEST_F(OutOfMemory, UndoAndRedoThatCannotShowTheirImageStayWhereTheyWere) {
    StartDocument(doc, host, false);
    // Back to 200 x 150: a display picture more than twice the one shown.
    Snapshot before = Take(doc, host);
    {
        FailingAllocations failing(DisplayBytes(200, 150));
        EXPECT_THROW(doc.OnEditUndo(), std::bad_alloc);
    }
    EXPECT_TRUE(Take(doc, host) == before);
    doc.OnEditUndo();
    // Forward to 64 x 48: less than half the storage, so a fresh one.
    before = Take(doc, host);
    {
        FailingAllocations failing(DisplayBytes(64, 48));
        EXPECT_THROW(doc.OnEditRedo(), std::bad_alloc);
    }
    EXPECT_TRUE(Take(doc, host) == before);
    ExpectUndoAndRedoWork(doc);
}

TEST_F(OutOfMemory, UndoWithLayersKeepsTheLayersWhenTheirCopyOrCompositeFails) {
    StartDocument(doc, host, true);
    for (int32_t allowFirst : {0, 1}) {
        SCOPED_TRACE(allowFirst);
        const Snapshot before = Take(doc, host);
        {
            FailingAllocations failing(DisplayBytes(64, 48), kFailImageBlocks, allowFirst);
            EXPECT_THROW(doc.OnEditUndo(), std::bad_alloc);
        }
        EXPECT_TRUE(Take(doc, host) == before);
    }
    ExpectUndoAndRedoWork(doc);
}

// The filter's commit: its result goes, the selection the filter ran with
// is the user's again, and the wait cursor is gone.
PackedDib* gFilterResult = nullptr;
int32_t HandOverResult(ImageState* state, int32_t) {
    state->filterResult = gFilterResult;
    gFilterResult = nullptr;
    return 1;
}

TEST_F(OutOfMemory, AFilterWhoseResultCannotBeShownLeavesTheDocument) {
    StartDocument(doc, host, true);
    const Snapshot before = Take(doc, host);
    gFilterResult = Solid(64, 48, 24, 90);
    {
        FailingAllocations failing(DisplayBytes(64, 48), kFailImageBlocks);
        EXPECT_THROW(RunFilterCategory(doc, 1, kIdToolRectangle, HandOverResult), std::bad_alloc);
        EXPECT_EQ(failing.Failures(), 1) << "the composite";
    }
    EXPECT_TRUE(Take(doc, host) == before);
    EXPECT_EQ(host.waitDepth, 0);
    EXPECT_EQ(doc.imageState.filterResult, nullptr);
    ExpectUndoAndRedoWork(doc);
}

// The callback the lower layers commit through knows no exceptions: it
// tells the user through the host and returns.
TEST_F(OutOfMemory, TheCommitCallbackTellsTheHostAndThrowsNothing) {
    StartDocument(doc, host, false);
    const Snapshot before = Take(doc, host);
    {
        FailingAllocations failing(DisplayBytes(64, 48), kFailNew);
        EXPECT_NO_THROW(doc.imageState.commitImage(Solid(300, 220, 24, 60)));
    }
    EXPECT_EQ(host.told, 1);
    EXPECT_TRUE(Take(doc, host) == before);
    ExpectUndoAndRedoWork(doc);
}

PackedDib* LoadForOpen(const char* path) { return LoadImageFile(path, kLoadModeOpen, nullptr); }

// The file is read; showing it is what runs out. The allocations fail only
// from then on.
std::optional<FailingAllocations> gFailAfterReading;
PackedDib* ReadThenRunOut(const char* path) {
    PackedDib* image = LoadImageFile(path, kLoadModeOpen, nullptr);
    gFailAfterReading.emplace(4096);
    return image;
}

TEST_F(OutOfMemory, AnOpenedFileThatCannotBeShownIsRefusedForWantOfMemory) {
    StartDocument(doc, host, true);
    doc.SetPathName("before.bmp");
    const Snapshot before = Take(doc, host);
    SetImageLoader(ReadThenRunOut);
    OpenFailure failure = OpenFailure::kNone;
    const bool opened = doc.OnOpenDocument(std::string(YEM_TESTDATA_DIR) + "/jpeg/flower.jpg", &failure);
    ASSERT_TRUE(gFailAfterReading.has_value()) << "the file was read";
    const int32_t failures = gFailAfterReading->Failures();
    gFailAfterReading.reset();
    EXPECT_GT(failures, 0);
    SetImageLoader(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_EQ(failure, OpenFailure::kOutOfMemory);
    EXPECT_TRUE(Take(doc, host) == before);
    EXPECT_EQ(doc.GetTitle(), "before.bmp");
    EXPECT_EQ(host.waitDepth, 0);
    ExpectUndoAndRedoWork(doc);
}

// Answers the size dialog and the text dialog, and records the messages.
class AnsweringUi : public CommandUi {
public:
    std::optional<std::filesystem::path> ChooseOpenFile(const std::filesystem::path&) override { return openPath; }
    std::optional<std::filesystem::path> ChooseSaveFile(const std::filesystem::path&) override { return {}; }
    bool AskYesNo(const std::string&) override { return true; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    SaveChangesAnswer AskSaveChanges(const std::string&) override { return SaveChangesAnswer::kDiscard; }
    bool RunSizeDialog(SizeDialogMode, int32_t, int32_t, const std::string&, SizeAnswer* answer) override {
        *answer = size;
        return true;
    }
    std::optional<std::string> EnterText(const std::string&, const std::string&) override { return text; }
    bool RunJpegSaveDialog(PackedDib*, const std::filesystem::path&, const std::string&) override { return false; }

    std::optional<std::filesystem::path> openPath;
    SizeAnswer size{100, 80, 0, 0xFFFFFF};
    std::string text = "30";
    std::vector<std::string> messages;
};

// A command whose own result finds no memory (the image library answers
// nullptr) tells the user: it throws std::bad_alloc to the window's net,
// which shows the message, or to the paste's hand-over, which says the
// picture is too large. The picture, the undo ring and the layers stay as
// they were, and the same command with memory goes through.
TEST(OutOfMemoryCommand, AResultThatCannotBeHadIsToldAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(CYemDoc&, AnsweringUi&)> command;
        int32_t steps;          // undo steps the command makes with memory
        int32_t allowFirst = 0; // image blocks had before the one that fails
        bool stroke32 = false;  // the current image is already a stroke's 32 bits
    };
    const Case cases[] = {
        {"rotate right", [](CYemDoc& doc, AnsweringUi&) { RunGeometryCommand(doc, kIdRotateRight); }, 1},
        {"flip", [](CYemDoc& doc, AnsweringUi&) { RunGeometryCommand(doc, kIdFlipHorizontal); }, 1},
        {"resize", [](CYemDoc& doc, AnsweringUi& ui) { doc.OnResize(ui); }, 1},
        {"rotate by an angle", [](CYemDoc& doc, AnsweringUi& ui) { doc.OnRotateByAngle(ui); }, 1},
        {"add margins", [](CYemDoc& doc, AnsweringUi&) { AddMargins(doc, 4, 4, 4, 4, 0xFFFFFF); }, 1},
        {"join",
         [](CYemDoc& doc, AnsweringUi&) {
             DibPtr other(Solid(10, 48, 24, 70));
             JoinImage(doc, other.get(), kJoinRight);
         },
         1},
        {"paste into the selection", [](CYemDoc& doc, AnsweringUi&) { PasteImage(doc, Solid(10, 10, 24, 80)); }, 1},
        {"a stroke's start, its copy",
         [](CYemDoc& doc, AnsweringUi&) { EXPECT_TRUE(BeginBrushStroke(doc)); }, 1, 0, true},
        {"a stroke's start, the conversion",
         [](CYemDoc& doc, AnsweringUi&) { EXPECT_TRUE(BeginBrushStroke(doc)); }, 2},
        {"a stroke's start, the copy after the conversion",
         [](CYemDoc& doc, AnsweringUi&) { EXPECT_TRUE(BeginBrushStroke(doc)); }, 2, 1},
        // Converted and copied; the layers' copy of the copy is what runs out
        // (without layers there is none, and the commit goes through).
        {"a stroke's start, its commit after the conversion",
         [](CYemDoc& doc, AnsweringUi&) { EXPECT_TRUE(BeginBrushStroke(doc)); }, 2, 2},
    };
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    for (const Case& c : cases) {
        for (const bool layered : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (layered ? ", layers" : ""));
            if (c.allowFirst == 2 && !layered) continue;
            LayersHost host;
            CYemDoc doc(&host);
            StartDocument(doc, host, layered);
            if (c.stroke32) {
                doc.CommitImage(Solid(64, 48, 32, 30));
                doc.SetModifiedFlag(false);
            }
            AnsweringUi ui;
            const Snapshot before = Take(doc, host);
            {
                FailingAllocations failing(DisplayBytes(64, 48), kFailImageBlocks, c.allowFirst);
                EXPECT_THROW(c.command(doc, ui), std::bad_alloc);
                EXPECT_EQ(failing.Failures(), 1);
            }
            EXPECT_TRUE(Take(doc, host) == before);
            EXPECT_EQ(host.waitDepth, 0) << "the wait cursor is gone";
            ExpectUndoAndRedoWork(doc);
            c.command(doc, ui);
            EXPECT_EQ(doc.imageState.undoCount, std::min(before.undoCount + c.steps, 8));
            EXPECT_EQ(doc.imageState.displayBitmap->bits, ComposeDisplayBitmap(doc.ShownImage())->bits);
        }
    }
    WorkBufferFree();
}

// What the library does not give, for a reason of its own, stays silent as
// before: a join wider than the largest side, a paste into a selection
// outside the picture.
TEST(OutOfMemoryCommand, AResultTheOperationDoesNotGiveStaysSilent) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    LayersHost host;
    CYemDoc doc(&host);
    StartDocument(doc, host, true);
    const Snapshot before = Take(doc, host);
    {
        DibPtr wide(Solid(kDibMaxSide - 10, 1, 8, 0));
        FailingAllocations failing(DisplayBytes(64, 48), kFailImageBlocks);
        EXPECT_NO_THROW(JoinImage(doc, wide.get(), kJoinLeft));
        EXPECT_EQ(failing.Failures(), 0);
    }
    EXPECT_TRUE(Take(doc, host) == before);
    WorkBufferFree();
}

// A palette reduction whose flood queue finds no memory is told as a result
// that cannot be had is, and changes nothing. In the reduction of a small
// picture the queue is the only block of its size.
TEST(OutOfMemoryCommand, APaletteReductionWhoseFloodFindsNoMemoryIsTold) {
    const struct {
        const char* name;
        std::function<void(CYemDoc&)> command;
    } cases[] = {
        {"colour reduction to an optimised palette",
         [](CYemDoc& doc) { ReduceToOptimisedPalette(doc, ColourReduceValues{}); }},
        {"the Web palette", [](CYemDoc& doc) { RunGeometryCommand(doc, kIdReduceToWebPalette); }},
        {"the palette transfer from a picture without one",
         [](CYemDoc& doc) {
             DibPtr item(Solid(16, 16, 24, 90));
             TransferPalette(doc, item.get());
         }},
        {"the palette transfer from a picture's own",
         [](CYemDoc& doc) {
             DibPtr item(Solid(16, 16, 8, 90));
             TransferPalette(doc, item.get());
         }},
    };
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayersHost host;
        CYemDoc doc(&host);
        StartDocument(doc, host, false);
        const Snapshot before = Take(doc, host);
        {
            FailingAllocations failing(sizeof(int32_t) * kCubeCells, kFailImageBlocks);
            EXPECT_THROW(c.command(doc), std::bad_alloc);
            EXPECT_EQ(failing.Failures(), 1);
        }
        EXPECT_TRUE(Take(doc, host) == before);
        c.command(doc);
        EXPECT_EQ(doc.imageState.undoCount, before.undoCount + 1);
        EXPECT_LE(doc.imageState.imageInfo.bitCount, 8) << "reduced to a palette";
    }
    WorkBufferFree();
}

// A new image that cannot be had is told through the host, as its commit is.
TEST_F(OutOfMemory, ANewImageThatCannotBeHadIsTold) {
    StartDocument(doc, host, false);
    const Snapshot before = Take(doc, host);
    AnsweringUi ui;
    {
        FailingAllocations failing(DisplayBytes(64, 48), kFailImageBlocks);
        EXPECT_NO_THROW(doc.OnNewImage(ui));
        EXPECT_EQ(failing.Failures(), 1);
    }
    EXPECT_EQ(host.told, 1);
    EXPECT_TRUE(Take(doc, host) == before);
}

// File > Open of a file the reader runs out of memory for says so, also
// when the windows' work behind the wait cursor has changed errno since.
TEST_F(OutOfMemory, OpenSaysSoWhenTheReaderRunsOutOfMemory) {
    StartDocument(doc, host, true);
    const Snapshot before = Take(doc, host);
    SetImageLoader(LoadForOpen);
    AnsweringUi ui;
    ui.openPath = std::string(YEM_TESTDATA_DIR) + "/bmpsuite/g/rgb24.bmp";
    {
        FailingAllocations failing(4096, kFailImageBlocks);
        doc.OnFileOpen(ui);
        EXPECT_GT(failing.Failures(), 0);
    }
    EXPECT_EQ(ui.messages, std::vector<std::string>{kOutOfMemoryText});
    EXPECT_TRUE(Take(doc, host) == before);
    // A file nothing reads says nothing, as before.
    ui.openPath = std::string(YEM_TESTDATA_DIR) + "/PILLOW-LICENSE.txt";
    doc.OnFileOpen(ui);
    EXPECT_EQ(ui.messages.size(), 1u);
    ui.messages.clear();
    ui.openPath = std::string(YEM_TESTDATA_DIR) + "/bmpsuite/g/rgb24.bmp";
    doc.OnFileOpen(ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc.GetTitle(), "rgb24.bmp");
    SetImageLoader(nullptr);
}

// The display picture alone: no storage, no change, no exception.
TEST(DisplayBitmapMemory, ARecompositionWithoutStorageKeepsThePicture) {
    DibPtr small(Solid(10, 8, 24, 1));
    DibPtr large(Solid(300, 200, 8, 2));
    DisplayBitmap bitmap;
    ASSERT_TRUE(RecomposeDisplayBitmap(bitmap, small.get()));
    const std::vector<uint8_t> bits = bitmap.bits;
    bool recomposed = true;
    {
        FailingAllocations failing(DisplayBytes(300, 200), kFailNew);
        EXPECT_NO_THROW(recomposed = RecomposeDisplayBitmap(bitmap, large.get()));
        EXPECT_EQ(failing.Failures(), 1);
        EXPECT_EQ(ComposeDisplayBitmap(large.get()), nullptr);
    }
    EXPECT_FALSE(recomposed);
    EXPECT_EQ(bitmap.width, 10);
    EXPECT_EQ(bitmap.height, 8);
    EXPECT_EQ(bitmap.bits, bits);
    ASSERT_TRUE(RecomposeDisplayBitmap(bitmap, large.get()));
    EXPECT_EQ(bitmap.bits.size(), static_cast<size_t>(bitmap.stride) * 200);
}

}  // namespace

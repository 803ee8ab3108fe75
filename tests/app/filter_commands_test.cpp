/*
 * Tests how filters run against the document. RunFilterCategory hands the selection rectangle to
 * the filter only with the rectangle tool, commits the result as one undo step and restores the
 * selection. Undo and redo give back exact pictures and the display. The entry point's answer
 * decides whether "repeat" is offered. The file also covers the batch naming helpers and
 * RunBatchLoop, which writes BMPs, stops on abort and counts failures and want of memory. The
 * entry points are plain functions taking the ImageState and a code; FakeDispatch and
 * HandOverNextResult fill that role, steered through the globals gFake and gNextResult. The
 * fixture resets gFake before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/display_bitmap.h"
#include "app/filter_commands.h"
#include "app/selection_tools.h"
#include "app/yem_doc.h"
#include "codecs/bmp_codec.h"
#include "filters/filter_categories.h"
#include "imagelib/work_buffer.h"
#include "resources/command_ids.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/pixel_at.h"
#include "tests/support/same_block.h"
#include "tests/support/temp_folder.h"

namespace {

// A stand-in for the filter entry point: records what it saw and leaves a
// result of the current image's size when told to.
struct FakeFilter {
    // Returned for every code; 0 means the filter did not run.
    int32_t answer = 1;
    bool makeResult = true;
    bool resultRefused = false;  // no memory for the result: makes none, answers 0
    // Calls, plus the code, selection and speed mode seen at the last call.
    int32_t calls = 0;
    int32_t lastCode = 0;
    ImageRect seenRect{};
    int32_t seenSpeedMode = -1;
};
FakeFilter gFake;

// The existence query returns only the answer. Otherwise a non-zero answer makes a white 24-bit
// result of the current image's size, or returns 0 when its allocation is refused.
int32_t FakeDispatch(ImageState* state, int32_t code) {
    ++gFake.calls;
    gFake.lastCode = code;
    gFake.seenRect = state->selectionRect;
    gFake.seenSpeedMode = state->speedMode;
    if (code == kLastFilterExistsCode) return gFake.answer;
    if (gFake.answer != 0 && gFake.makeResult) {
        DibInfo info{};
        DibGetInfo(state->currentImage, &info);
        // The refusal lasts until the end of this block, so it covers only the result's
        // allocation.
        std::optional<FailingAllocations> failing;
        if (gFake.resultRefused) failing.emplace(1, kFailImageBlocks);
        state->filterResult = DibCreate(info.width, info.height, 24, kDibCreateFillWhite);
        if (state->filterResult == nullptr) return 0;
    }
    return gFake.answer;
}

class FilterCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        gFake = {};
    }
    void TearDown() override { WorkBufferFree(); }
};

TEST_F(FilterCommands, TheRectangleReachesTheFilterOnlyWithTheRectangleTool) {
    CYemDoc doc;
    doc.CommitImage(DibCreate(8, 8, 24, kDibCreateFillZero));
    const ImageRect rect{1, 1, 5, 5};
    doc.imageState.selectionRect = rect;
    doc.UpdateLayerSelection();
    const int32_t undoBefore = doc.imageState.undoCount;

    // The polygon tool sees an empty rectangle. Afterwards the selection is back, there is one
    // more undo step and no result is left pending.
    EXPECT_EQ(RunFilterCategory(doc, 2, kIdToolPolygon, FakeDispatch), 1);
    EXPECT_TRUE(gFake.seenRect.IsEmpty());
    EXPECT_EQ(gFake.lastCode, 2);
    EXPECT_EQ(doc.imageState.selectionRect.left, 1) << "restored afterwards";
    EXPECT_EQ(doc.imageState.selectionRect.right, 5);
    EXPECT_EQ(doc.imageState.undoCount, undoBefore + 1) << "one undo step";
    EXPECT_EQ(doc.imageState.filterResult, nullptr);

    EXPECT_EQ(RunFilterCategory(doc, kRepeatLastFilterCode, kIdToolRectangle, FakeDispatch), 1);
    EXPECT_EQ(gFake.seenRect.left, 1);
    EXPECT_EQ(gFake.seenRect.bottom, 5);

    // Answer 0: the filter reports no run, and the current image stays the same block.
    gFake.answer = 0;
    PackedDib* before = doc.imageState.currentImage;
    EXPECT_EQ(RunFilterCategory(doc, 3, kIdToolRectangle, FakeDispatch), 0);
    EXPECT_EQ(doc.imageState.currentImage, before) << "nothing committed";
}

// The selection side of the windows: a filter's result is blended through
// the rectangle tool's rectangle in its shape, as the frame does.
class SelectionHost : public DocumentHost {
public:
    SelectionTools tools;
    CYemDoc* doc = nullptr;
    // Blends through the layer's selection rectangle at the source's size, in whatever shape the
    // test gave the tools.
    void MergeFilterResult(PackedDib* source, PackedDib* result) override {
        DibInfo info{};
        DibGetInfo(source, &info);
        tools.MergeFilterResult({kIdToolRectangle, doc->imageState.layerSelectionRect, info.width, info.height},
                                source, result);
    }
};

// Every byte made up, alpha included; the same seed gives the same image.
PackedDib* ScrambledImage(int32_t width, int32_t height, int32_t bits, uint32_t seed) {
    PackedDib* image = DibCreate(width, height, bits, kDibCreateFillZero);
    DibInfo info{};
    if (image == nullptr || !DibGetInfo(image, &info)) return image;
    uint32_t state = seed;
    // A linear congruential step per byte; bits 16 to 23 of the state give the byte.
    for (int32_t i = 0; i < info.imageSize; ++i) {
        state = state * 1103515245u + 12345u;
        info.bits[i] = static_cast<uint8_t>(state >> 16);
    }
    return image;
}

// The filter's result the stand-in entry point hands over next.
PackedDib* gNextResult = nullptr;
// Clears the global so a later call cannot hand over the same block a second time.
int32_t HandOverNextResult(ImageState* state, int32_t) {
    state->filterResult = gNextResult;
    gNextResult = nullptr;
    return 1;
}

// The display picture shows exactly the current image, as a fresh one would.
void ExpectDisplayShowsCurrentImage(const CYemDoc& doc, const char* step) {
    // A freshly composed bitmap is the reference. displayBits must point into the document's own
    // bitmap storage.
    const auto fresh = ComposeDisplayBitmap(doc.imageState.currentImage);
    ASSERT_TRUE(fresh) << step;
    ASSERT_NE(doc.imageState.displayBitmap, nullptr) << step;
    EXPECT_EQ(doc.imageState.displayBitmap->width, fresh->width) << step;
    EXPECT_EQ(doc.imageState.displayBitmap->bits, fresh->bits) << step;
    EXPECT_EQ(doc.imageState.displayBits, doc.imageState.displayBitmap->bits.data()) << step;
}

// Apply, Undo and Redo hand back exactly the pictures they had, and the view
// shows each: whole images and a selection in a shape, results of the same
// size and of another, 24 and 32 bits; a new Apply after Undo drops the redo.
TEST_F(FilterCommands, UndoAndRedoAroundAFilterGiveBackTheExactPictures) {
    // Bit depth, the filter result's size, a selection (empty for the whole image) and the
    // selection shape.
    struct Case {
        const char* name;
        int32_t bits;
        int32_t resultWidth, resultHeight;
        ImageRect selection;
        int32_t shape;
    };
    const Case cases[] = {
        {"24-bit whole", 24, 23, 9, {}, kShapeRectangle},
        {"32-bit whole", 32, 23, 9, {}, kShapeRectangle},
        {"32-bit ellipse", 32, 23, 9, {3, 2, 19, 8}, kShapeEllipse},
        {"24-bit, another size", 24, 11, 30, {}, kShapeRectangle},
    };
    for (const Case& c : cases) {
        SelectionHost host;
        host.tools.shape = c.shape;
        CYemDoc doc(&host);
        host.doc = &doc;
        // The same seed builds `original` with identical pixels for later comparison.
        ASSERT_EQ(doc.CommitImage(ScrambledImage(23, 9, c.bits, 1)), 1) << c.name;
        const DibPtr original(ScrambledImage(23, 9, c.bits, 1));
        doc.imageState.selectionRect = c.selection;
        doc.UpdateLayerSelection();

        // Seed 2 makes a result that differs from the image; one case is 11 x 30 against the 23 x
        // 9 image.
        gNextResult = ScrambledImage(c.resultWidth, c.resultHeight, c.bits, 2);
        ASSERT_EQ(RunFilterCategory(doc, 1, kIdToolRectangle, HandOverNextResult), 1) << c.name;
        const DibPtr applied(DibDuplicate(doc.imageState.currentImage, 0));
        ASSERT_TRUE(applied);
        EXPECT_FALSE(SameBlock(applied.get(), original.get())) << c.name;
        // Pixel (0, 0) lies outside the ellipse's box {3, 2, 19, 8}.
        if (!c.selection.IsEmpty()) {
            EXPECT_EQ(PixelAt(applied.get(), 0, 0).blue, PixelAt(original.get(), 0, 0).blue)
                << c.name << ": outside the selection the old pixels stay";
        }
        ExpectDisplayShowsCurrentImage(doc, c.name);

        doc.OnEditUndo();
        EXPECT_TRUE(SameBlock(doc.imageState.currentImage, original.get())) << c.name << ": undo";
        EXPECT_EQ(doc.imageState.imageInfo.width, 23) << c.name;
        ExpectDisplayShowsCurrentImage(doc, c.name);
        doc.OnEditRedo();
        EXPECT_TRUE(SameBlock(doc.imageState.currentImage, applied.get())) << c.name << ": redo";
        ExpectDisplayShowsCurrentImage(doc, c.name);

        // The new apply after undo replaces the undone step: one undo then reaches the original,
        // and no step is left before it.
        doc.OnEditUndo();
        gNextResult = ScrambledImage(c.resultWidth, c.resultHeight, c.bits, 3);
        ASSERT_EQ(RunFilterCategory(doc, 1, kIdToolRectangle, HandOverNextResult), 1) << c.name;
        EXPECT_FALSE(doc.CanRedo()) << c.name;
        ExpectDisplayShowsCurrentImage(doc, c.name);
        doc.OnEditUndo();
        EXPECT_TRUE(SameBlock(doc.imageState.currentImage, original.get())) << c.name << ": undo after a new apply";
        ExpectDisplayShowsCurrentImage(doc, c.name);
        EXPECT_FALSE(doc.CanUndo()) << c.name;
    }
}

TEST_F(FilterCommands, RepeatIsAvailableExactlyWhenTheEntryPointSaysOne) {
    CYemDoc doc;
    // Only 1 counts: both 0 and 2 leave repeat unavailable, and each call sends the
    // existence-query code.
    for (const int32_t answer : {0, 1, 2}) {
        gFake.answer = answer;
        EXPECT_EQ(UpdateLastFilterAvailable(doc, FakeDispatch), answer == 1);
        EXPECT_EQ(doc.lastFilterAvailable, answer == 1 ? 1 : 0);
        EXPECT_EQ(gFake.lastCode, kLastFilterExistsCode);
    }
}

// The source folder's last name goes under the output folder; a trailing slash on it is ignored. A
// taken name tries 02, 03 and onward, so 03 follows the taken 02. With 02 to 99 all taken, the
// plain name comes back.
TEST(BatchNames, OutputFolderCandidates) {
    std::set<std::string> existing;
    auto exists = [&existing](const std::string& path) { return existing.count(path) != 0; };
    EXPECT_EQ(BatchOutputCandidate("/out", "/pics/photos", exists), "/out/photos");
    existing = {"/out/photos", "/out/photos02"};
    EXPECT_EQ(BatchOutputCandidate("/out/", "/pics/photos", exists), "/out/photos03");
    for (int n = 2; n <= 99; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/out/photos%02d", n);
        existing.insert(name);
    }
    EXPECT_EQ(BatchOutputCandidate("/out", "/pics/photos", exists), "/out/photos") << "all taken";

    // A folder name of 255 bytes gives up two characters for its number.
    const std::string longName(255, 'f');
    existing = {"/out/" + longName};
    EXPECT_EQ(BatchOutputCandidate("/out", "/pics/" + longName, exists), "/out/" + std::string(253, 'f') + "02");
}

// Separators '/' and '\' become '_', and the extension becomes .bmp. Names already in `used` get
// _2, _3 and so on: "." becomes "_", which ".." already took, so "_" + "_2".
TEST(BatchNames, ItemNamesNeverLeaveTheFolderOrCollide) {
    std::set<std::string> used;
    const std::pair<const char*, const char*> cases[] = {
        {"a.jpg", "a.bmp"},           {"a.png", "a_2.bmp"},       {"art/cat.png", "art_cat.bmp"},
        {"art_cat.png", "art_cat_2.bmp"}, {"..", "_.bmp"},        {"../../etc/x.png", ".._.._etc_x.bmp"},
        {"b\\c.gif", "b_c.bmp"},       {".", "__2.bmp"},           {"a.gif", "a_3.bmp"},
    };
    for (const auto& [item, expected] : cases) EXPECT_EQ(BatchItemFileName(item, used), expected) << item;
}

// Joins `count` copies of `text`.
std::string Repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// A name keeps its suffix and extension inside one file name (255 bytes) by
// giving up the end of its stem, cut between characters, never inside one.
TEST(BatchNames, LongNamesAreCutBetweenCharactersToFitTheirSuffix) {
    // The budget for stem plus suffix is 255 - 4 = 251 bytes. "_2" leaves 249: 250 x's drop one.
    // 84 kana are 252 bytes, cut to 83 (249 bytes), since 251 falls inside a character. "ab" plus
    // emoji keeps 62 emoji (250 bytes) unsuffixed, but only 61 (246 bytes) with "_2".
    const std::string x250(250, 'x');
    const std::string kana = Repeated("あ", 84);   // 252 bytes: 3 per character
    const std::string emoji = Repeated("😀", 63);  // 252 bytes: 4 per character
    std::set<std::string> used;
    const std::pair<std::string, std::string> cases[] = {
        {x250 + ".jpg", x250 + ".bmp"},                                   // 254 bytes: fits as it is
        {x250 + ".png", std::string(249, 'x') + "_2.bmp"},                // 255 bytes exactly
        {x250 + ".gif", std::string(249, 'x') + "_3.bmp"},
        {"d/" + std::string(300, 'y') + ".png", "d_" + std::string(249, 'y') + ".bmp"},  // too long alone
        {"d/" + std::string(260, 'y') + ".png", "d_" + std::string(247, 'y') + "_2.bmp"},  // same first 251
        {kana + ".jpg", Repeated("あ", 83) + ".bmp"},                     // 251 falls inside a character
        {kana + ".png", Repeated("あ", 83) + "_2.bmp"},
        {"ab" + emoji + ".jpg", "ab" + Repeated("😀", 62) + ".bmp"},      // 250 bytes
        {"ab" + emoji + ".png", "ab" + Repeated("😀", 61) + "_2.bmp"},    // 246 + 2: 250 would not fit
        {"é" + Repeated("é", 126) + ".png", Repeated("é", 125) + ".bmp"},  // 254 bytes of 2-byte characters
    };
    for (const auto& [item, expected] : cases) {
        const std::string name = BatchItemFileName(item, used);
        EXPECT_EQ(name, expected) << item;
        EXPECT_LE(name.size(), 255u) << item;
    }
}

TEST(BatchNames, TimeText) {
    // Seconds split into hours, minutes and seconds, unpadded, fraction dropped: 3725.4 = 3600 +
    // 120 + 5.4 gives 1:2:5, and 59.99 stays 0:0:59.
    EXPECT_EQ(BatchTimeText(3725.4), "処理時間は 1:2:5 です。");
    EXPECT_EQ(BatchTimeText(0.2), "処理時間は 0:0:0 です。");
    EXPECT_EQ(BatchTimeText(59.99), "処理時間は 0:0:59 です。");
}

TEST_F(FilterCommands, BatchLoopWritesAbortsAndCountsFailures) {
    TempFolder folder("yem_batch_");
    ASSERT_FALSE(folder.Path().empty());
    const std::string out = folder.Path();
    const std::filesystem::path dir(out);
    const std::vector<std::string> items = {"one.png", "two.jpg", "three.png", "four.png"};

    CYemDoc doc;
    doc.imageState.speedMode = 1;
    int32_t abortAt = -1;
    int32_t itemDone = -1;
    int32_t unreadable = -1;
    BatchHooks hooks;
    // The hooks give the loop its items, loading, filter entry point and abort test; here loading
    // records the index it was given.
    hooks.itemCount = [&] { return static_cast<int32_t>(items.size()); };
    hooks.itemText = [&](int32_t index) { return items[index]; };
    hooks.loadItem = [&](int32_t index, bool*) -> PackedDib* {
        itemDone = index;
        return index == unreadable ? nullptr : DibCreate(3, 2, 24, kDibCreateFillZero);
    };
    hooks.dispatch = FakeDispatch;
    hooks.abort = [&] { return itemDone == abortAt; };

    // Esc during the third item leaves two files.
    abortAt = 2;
    BatchOutcome outcome = RunBatchLoop(doc, out, hooks);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "one.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "two.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "three.bmp"));
    // Inside the loop the filter sees speed mode 0; afterwards the document has its 1 back, no
    // batch marked running and no change.
    EXPECT_EQ(gFake.seenSpeedMode, 0) << "speed mode off inside";
    EXPECT_EQ(doc.imageState.speedMode, 1) << "and restored after";
    EXPECT_EQ(doc.batchRunning, 0);
    EXPECT_FALSE(doc.IsModified());

    // A filter that does not run writes the loaded image; an unreadable
    // item is skipped; the existing "one.bmp" is not replaced, so that
    // write fails and is counted.
    abortAt = -1;
    // two.jpg cannot be loaded and is skipped; with answer 0 the other items are written as
    // loaded. one.bmp already exists, so that write fails: written 2 (three and four), failed 1.
    unreadable = 1;
    gFake.answer = 0;
    outcome = RunBatchLoop(doc, out, hooks);
    EXPECT_FALSE(outcome.aborted);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.firstFailedPath, out + "/one.bmp");
    DibPtr written(BmpLoad((dir / "four.bmp").c_str(), 0));
    ASSERT_TRUE(written);
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(written.get(), &info));
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(PixelAt(written.get(), 0, 0).red, 0) << "unfiltered black";
}

// An item that cannot be loaded, or whose filter makes nothing, for want of
// memory is counted in the closing status, whether an image block was
// refused or the loader's own store (a decoder's) found no memory; the same
// without a want of memory (an unreadable file, a filter that does not run)
// is not.
TEST_F(FilterCommands, BatchLoopCountsItemsThatFoundNoMemory) {
    TempFolder folder("yem_batch_");
    ASSERT_FALSE(folder.Path().empty());
    enum class Item {
        kFiltered,
        kUnreadable,
        kLoadWithoutMemory,
        kDecoderWithoutMemory,
        kFilterNotRun,
        kFilterWithoutMemory
    };
    const std::vector<std::pair<std::string, Item>> items = {
        {"filtered.png", Item::kFiltered},
        {"unreadable.png", Item::kUnreadable},
        {"noload.png", Item::kLoadWithoutMemory},
        {"nodecoder.jpg", Item::kDecoderWithoutMemory},
        {"nofilter.png", Item::kFilterNotRun},
        {"nomemory.png", Item::kFilterWithoutMemory},
    };
    CYemDoc doc;
    BatchHooks hooks;
    hooks.itemCount = [&] { return static_cast<int32_t>(items.size()); };
    hooks.itemText = [&](int32_t index) { return items[index].first; };
    hooks.loadItem = [&](int32_t index, bool* outOfMemory) -> PackedDib* {
        const Item item = items[index].second;
        // Set while loading, since the filter runs after the load and reads gFake then.
        gFake.answer = item == Item::kFilterNotRun ? 0 : 1;
        gFake.resultRefused = item == Item::kFilterWithoutMemory;
        if (item == Item::kUnreadable) return nullptr;
        if (item == Item::kDecoderWithoutMemory) {
            *outOfMemory = true;
            return nullptr;
        }
        // Local objects die only after the return value is built, so the refusal covers this
        // DibCreate.
        std::optional<FailingAllocations> failing;
        if (item == Item::kLoadWithoutMemory) failing.emplace(1, kFailImageBlocks);
        return DibCreate(3, 2, 24, kDibCreateFillZero);
    };
    hooks.dispatch = FakeDispatch;
    BatchOutcome outcome = RunBatchLoop(doc, folder.Path(), hooks);
    // Written: filtered, nofilter (answer 0) and nomemory (unfiltered). Skipped for memory: noload
    // and nodecoder. The unreadable item counts nowhere.
    EXPECT_EQ(outcome.written, 3);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(outcome.unfilteredForMemory, 1);
    EXPECT_EQ(outcome.skippedForMemory, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/nodecoder.bmp"));
    DibPtr unfiltered(BmpLoad((folder.Path() + "/nomemory.bmp").c_str(), 0));
    ASSERT_TRUE(unfiltered);
    EXPECT_EQ(PixelAt(unfiltered.get(), 0, 0).red, 0) << "written as loaded";

    outcome.seconds = 3725.4;
    // Each non-zero count adds its own clause after the time; with both zero only the time text
    // remains.
    EXPECT_EQ(BatchClosingText(outcome),
              "処理時間は 1:2:5 です。 ﾒﾓﾘが足りないため、1 ﾌｧｲﾙをﾌｨﾙﾀなしで保存し、2 ﾌｧｲﾙを読み込めませんでした。");
    const struct {
        int32_t unfiltered, skipped;
        const char* text;
    } cases[] = {
        {0, 0, "処理時間は 1:2:5 です。"},
        {2, 0, "処理時間は 1:2:5 です。 ﾒﾓﾘが足りないため、2 ﾌｧｲﾙをﾌｨﾙﾀなしで保存しました。"},
        {0, 3, "処理時間は 1:2:5 です。 ﾒﾓﾘが足りないため、3 ﾌｧｲﾙを読み込めませんでした。"},
    };
    for (const auto& c : cases) {
        outcome.unfilteredForMemory = c.unfiltered;
        outcome.skippedForMemory = c.skipped;
        EXPECT_EQ(BatchClosingText(outcome), c.text);
    }
}

// Two long names that meet in one stem are both written.
TEST_F(FilterCommands, BatchLoopWritesLongSuffixedNames) {
    TempFolder folder("yem_batch_");
    ASSERT_FALSE(folder.Path().empty());
    const std::string stem(250, 'x');
    const std::string kana = Repeated("あ", 84);
    // Each .jpg item has the same 251-byte cut as its .png item before it, so it must take the
    // "_2" name. Both writes must succeed.
    const std::vector<std::string> items = {stem + ".png", stem + ".jpg", kana + ".png", kana + ".jpg"};
    CYemDoc doc;
    BatchHooks hooks;
    hooks.itemCount = [&] { return static_cast<int32_t>(items.size()); };
    hooks.itemText = [&](int32_t index) { return items[index]; };
    hooks.loadItem = [](int32_t, bool*) { return DibCreate(3, 2, 24, kDibCreateFillZero); };
    hooks.dispatch = FakeDispatch;
    const BatchOutcome outcome = RunBatchLoop(doc, folder.Path(), hooks);
    EXPECT_EQ(outcome.failed, 0) << outcome.firstFailedPath;
    EXPECT_EQ(outcome.written, 4);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/" + std::string(249, 'x') + "_2.bmp"));
}

}  // namespace

/*
 * Drives a CYemDoc through commits, undos and redos, then checks its ImageState directly: the
 * current image, the slots up to undoCount, and redoPosition. Each image is one pixel high and
 * told apart by its width, so a slot list reads as numbers. The last test works on a bare
 * ImageState to check slot compaction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/undo_ring.h"
#include "app/yem_doc.h"

namespace {

// Images are told apart by their width, so every step of the ring is visible.
PackedDib* ImageOfWidth(int32_t width) { return DibCreate(width, 1, 24, kDibCreateFillZero); }

// Gives 0 for a null slot or one whose header cannot be read, so an empty slot still shows in the
// list.
int32_t WidthOf(PackedDib* image) {
    DibInfo info{};
    return image != nullptr && DibGetInfo(image, &info) ? info.width : 0;
}

std::vector<int32_t> SlotWidths(const ImageState& state) {
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < state.undoCount; ++i) widths.push_back(WidthOf(state.undoSlots[i]));
    return widths;
}

TEST(UndoRing, WorkedOrderOfCommitsUndoRedoAndNewCommit) {
    CYemDoc doc;
    const int32_t p = 1, q = 2, r = 3, s = 4;
    for (int32_t w : {p, q, r}) doc.CommitImage(ImageOfWidth(w));
    ImageState& st = doc.imageState;
    struct Step {
        const char* what;
        int32_t current;
        std::vector<int32_t> slots;
        int32_t redo;
    };
    // Each undo swaps the current image with the slot at redoPosition and raises redoPosition by
    // one. A commit after undoing drops the redo side, so s becomes current with q, the image
    // current before it, in slot 0.
    const Step steps[] = {
        {"after commits", r, {q, p}, 0},
        {"undo", q, {r, p}, 1},
        {"undo", p, {r, q}, 2},
        {"redo", q, {r, p}, 1},
        {"commit S", s, {q, p}, 0},
    };
    for (const Step& step : steps) {
        const std::string what = step.what;
        if (what == "undo") doc.OnEditUndo();
        if (what == "redo") doc.OnEditRedo();
        if (what == "commit S") doc.CommitImage(ImageOfWidth(s));
        EXPECT_EQ(WidthOf(st.currentImage), step.current) << step.what;
        EXPECT_EQ(SlotWidths(st), step.slots) << step.what;
        EXPECT_EQ(st.redoPosition, step.redo) << step.what;
    }
    EXPECT_FALSE(doc.CanRedo());
    doc.OnEditUndo();
    EXPECT_EQ(WidthOf(st.currentImage), q) << "one undo returns the image current before the commit";
}

TEST(UndoRing, NineChangesKeepEightStepsAndTheNinthUndoDoesNothing) {
    CYemDoc doc;
    doc.CommitImage(ImageOfWidth(1));
    EXPECT_EQ(doc.imageState.undoCount, 0) << "opening the first image leaves nothing to undo";
    for (int32_t w = 2; w <= 10; ++w) doc.CommitImage(ImageOfWidth(w));
    EXPECT_EQ(doc.imageState.undoCount, kUndoSlotCount);
    // Nine commits after the first image fill every slot, so eight undos walk back from width 10
    // to 2 and image 1 is gone. A ninth undo leaves redoPosition at 8.
    for (int32_t i = 0; i < 8; ++i) doc.OnEditUndo();
    EXPECT_EQ(WidthOf(doc.imageState.currentImage), 2) << "the oldest image was dropped";
    EXPECT_FALSE(doc.CanUndo());
    doc.OnEditUndo();
    EXPECT_EQ(WidthOf(doc.imageState.currentImage), 2);
    EXPECT_EQ(doc.imageState.redoPosition, 8);
}

TEST(UndoRing, CommittingTheCurrentImageAddsNoStepButRedraws) {
    CYemDoc doc;
    doc.CommitImage(ImageOfWidth(5));
    doc.CommitImage(ImageOfWidth(6));
    PackedDib* current = doc.imageState.currentImage;
    doc.displayDirty = 1;
    // Committing the pointer that is already current returns 1 and only clears displayDirty.
    EXPECT_EQ(doc.CommitImage(current), 1);
    EXPECT_EQ(doc.imageState.undoCount, 1);
    EXPECT_EQ(doc.imageState.currentImage, current);
    EXPECT_EQ(doc.displayDirty, 0);
}

TEST(UndoRing, NullCommitChangesNothing) {
    CYemDoc doc;
    doc.CommitImage(ImageOfWidth(5));
    PackedDib* current = doc.imageState.currentImage;
    EXPECT_EQ(doc.CommitImage(nullptr), 0);
    EXPECT_EQ(doc.imageState.currentImage, current);
    EXPECT_EQ(doc.imageState.undoCount, 0);
}

TEST(UndoRing, CompactMovesEntriesToTheFrontInOrder) {
    ImageState state{};
    PackedDib* a = ImageOfWidth(1);
    PackedDib* b = ImageOfWidth(2);
    state.undoSlots[2] = a;
    state.undoSlots[5] = b;
    // Entries at slots 2 and 5 move to 0 and 1 in the same order, and undoCount is counted from
    // them.
    CompactUndoSlots(state);
    EXPECT_EQ(state.undoCount, 2);
    EXPECT_EQ(state.undoSlots[0], a);
    EXPECT_EQ(state.undoSlots[1], b);
    EXPECT_EQ(state.undoSlots[5], nullptr);
    // These images were never given to a document, so the state is cleared here.
    UndoRingClear(state);
}

}  // namespace

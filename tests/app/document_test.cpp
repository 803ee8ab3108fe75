/*
 * Tests the document: the automatic resize size a document sets is published to the app services,
 * cleared again when no document is left, and applied to opened images by ApplyAutoResize. Opening
 * goes through the installed image loader, pushes the old image onto the undo slots and leaves
 * everything as it was on failure. The layer selection is the selection moved by the host's layer
 * offset, and the state carries the commit callback and the zoom copy.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/yem_doc.h"
#include "codecs/app_services.h"
#include "imagelib/work_buffer.h"

namespace {

struct ResizeCase {
    int32_t setting, width, height;
    bool resized;
    int32_t newWidth, newHeight;
};

TEST(DocumentAutoResize, TheDocumentsSizeReducesOpenedImages) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    // The setting is compared with the longer side: 2100 exceeds 2000 and comes out 960 wide with
    // 1000 * 960 / 2100 = 457 rows, 1900 does not; 640 tall over 320 halves to 150 x 320; setting
    // 0 resizes nothing.
    const ResizeCase cases[] = {
        {2000, 2100, 1000, true, 960, 457},   // "2000→960"
        {2000, 1900, 1000, false, 0, 0},
        {640, 500, 300, false, 0, 0},
        {320, 300, 640, true, 150, 320},
        {0, 4000, 10, false, 0, 0},
    };
    for (const ResizeCase& c : cases) {
        CYemDoc doc;
        doc.SetAutoResizeSize(c.setting);
        EXPECT_EQ(GetAppServices().autoResizeSize, c.setting);
        DibPtr image(DibCreate(c.width, c.height, 24, kDibCreateFillZero));
        ASSERT_TRUE(image);
        // ApplyAutoResize returns null when no resize is needed.
        DibPtr reduced(ApplyAutoResize(image.get()));
        ASSERT_EQ(reduced != nullptr, c.resized) << c.setting << " on " << c.width << "x" << c.height;
        if (!reduced) continue;
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(reduced.get(), &info));
        EXPECT_EQ(info.width, c.newWidth);
        EXPECT_EQ(info.height, c.newHeight);
    }
    // Each document above has been destroyed by now, and with none left the size returns to 0.
    EXPECT_EQ(GetAppServices().autoResizeSize, 0) << "no document, no automatic resize";
    WorkBufferFree();
}

PackedDib* LoadTwoByTwo(const char* path) {
    // Only a file named ok.bmp loads, as a 2 x 2 image; any other path fails.
    return std::filesystem::path(path).filename() == "ok.bmp" ? DibCreate(2, 2, 24, kDibCreateFillZero)
                                                              : nullptr;
}

TEST(Document, OpeningReplacesTheImageAndAFailedOpenChangesNothing) {
    SetImageLoader(LoadTwoByTwo);
    CYemDoc doc;
    doc.SetPathName(std::filesystem::path("無題"));
    EXPECT_EQ(doc.GetTitle(), "無題");
    // The path is made absolute and the title is its file name.
    EXPECT_TRUE(doc.GetPathName().is_absolute());

    EXPECT_FALSE(doc.OnOpenDocument("missing.png"));
    EXPECT_FALSE(doc.HasImage());
    EXPECT_EQ(doc.GetTitle(), "無題");

    EXPECT_TRUE(doc.OnOpenDocument("/tmp/ok.bmp"));
    EXPECT_EQ(doc.GetTitle(), "ok.bmp");
    PackedDib* first = doc.imageState.currentImage;
    EXPECT_TRUE(doc.OnOpenDocument("/tmp/ok.bmp"));
    // The second open pushes the first image onto the undo slots.
    EXPECT_EQ(doc.imageState.undoSlots[0], first) << "opening another image can be undone";
    // A failed open adds no undo step: the count stays at the one from the second open.
    EXPECT_FALSE(doc.OnOpenDocument("/tmp/bad.bmp"));
    EXPECT_EQ(doc.imageState.undoCount, 1);
    SetImageLoader(nullptr);
}

class LayeredHost : public DocumentHost {
public:
    bool GetLayerOffset(int32_t* x, int32_t* y) override {
        *x = 3;
        *y = 4;
        return true;
    }
    void WriteZeroSelectionFields() override { ++zeroWrites; }
    int32_t zeroWrites = 0;
};

TEST(Document, LayerSelectionFollowsTheLayerOffsetAndClearingEmptiesAll) {
    LayeredHost host;
    CYemDoc doc(&host);
    doc.imageState.selectionRect = {10, 10, 20, 30};
    doc.trackerRect = {1, 1, 5, 5};
    doc.UpdateLayerSelection();
    // Each edge moves by the host's offset of (3, 4): 10 - 3 = 7, 10 - 4 = 6, 20 - 3 = 17, 30 - 4
    // = 26.
    EXPECT_EQ(doc.imageState.layerSelectionRect, (ImageRect{7, 6, 17, 26}));
    // Clearing empties the selection, the layer selection and the tracker rectangle; only
    // ClearSelection(true) has the host write its zero selection fields.
    doc.ClearSelection(false);
    EXPECT_EQ(host.zeroWrites, 0);
    EXPECT_TRUE(doc.imageState.selectionRect.IsEmpty());
    EXPECT_EQ(doc.imageState.layerSelectionRect, ImageRect{});
    EXPECT_EQ(doc.trackerRect, ImageRect{});
    doc.ClearSelection(true);
    EXPECT_EQ(host.zeroWrites, 1);
}

TEST(Document, StateCarriesTheCallbacksAndZoomCopy) {
    CYemDoc doc;
    // Constructing a document makes it the global theDoc.
    EXPECT_EQ(theDoc, &doc);
    EXPECT_EQ(doc.imageState.commitImage, &CommitImageCallback);
    EXPECT_NE(doc.imageState.idleSuspend, nullptr);
    EXPECT_EQ(doc.imageState.zoomPercent, 100);
    // Calling the state's commit callback commits the image into this document.
    doc.imageState.commitImage(DibCreate(1, 1, 24, 0));
    EXPECT_TRUE(doc.HasImage());
}

}  // namespace

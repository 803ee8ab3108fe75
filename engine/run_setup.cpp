#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace {

// Below this a band of set-up work is not worth a thread of its own when the
// engine picks the thread count.
constexpr int64_t kLeastSetUpBandBytes = int64_t{1} << 20;

double Reciprocal(double distance) { return distance > 0.0 ? 1.0 / distance : 0.0; }

void ClipToArea(DibInfo* info, const DibArea& area) {
    info->clipLeft = area.left;
    info->clipTop = area.top;
    info->clipRight = area.right;
    info->clipBottom = area.bottom;
}

}  // namespace

int32_t CFilterEngine::SetUpBands(int64_t bytes) const {
    if (threadCount > 0) return threadCount;
    return static_cast<int32_t>(std::clamp<int64_t>(bytes / kLeastSetUpBandBytes, 1, EngineProcessorCount()));
}

// The bytes are split at row starts, so that every band, the first with the
// header and the last with the tail, copies one piece. A fresh block's pages
// are first touched here too, which is most of a copy's time on our
// machines, and the bands take those faults side by side.
PackedDib* CFilterEngine::DuplicateInBands(PackedDib* block) {
    DibInfo info;
    if (!DibGetInfo(block, &info)) return nullptr;
    PackedDib* copy = DibAllocBlock(static_cast<size_t>(info.blockSize) + kDibSpareBytes, false);
    if (copy == nullptr) return nullptr;
    const int32_t rows = info.height;
    RunRowBands(SetUpBands(info.blockSize), rows, [&](int32_t, int32_t first, int32_t end) {
        const auto rowStart = [&info](int32_t y) {
            return static_cast<size_t>(info.bitsOffset) + static_cast<size_t>(y) * static_cast<size_t>(info.stride);
        };
        const size_t from = first == 0 ? 0 : rowStart(first);
        const size_t to = end == rows ? static_cast<size_t>(info.blockSize) : rowStart(end);
        std::memcpy(copy + from, block + from, to - from);
    });
    std::memset(copy + info.blockSize, 0, kDibSpareBytes);
    return copy;
}

PackedDib* CFilterEngine::CreateResultImage() {
    if (alphaFromSource) alphaWanted = sourceImage.bitCount == 32 ? 1 : 0;
    const int32_t depth = keepDepth ? sourceImage.bitCount : (alphaWanted || sourceImage.bitCount == 32) ? 32 : 24;
    // A result of the source's own layout would be taken over whole by the
    // conversion: copy the block directly, without clearing a new one first.
    uint8_t head[kDibCreatedHeaderBytes];
    DibInfo layout{};
    PackedDib* block = nullptr;
    const int32_t headBytes = DibCreateHeader(sourceImage.width, sourceImage.height, depth, 0, head);
    const bool direct = headBytes != 0 && DibGetInfo(head, &layout) && layout.runLength == 0 &&
                        sourceImage.runLength == 0;
    if (direct && DibIsTwin(layout, sourceImage)) {
        block = DuplicateInBands(sourceBlock);
        // The conversion leaves the source's last row in the pixel-record row,
        // the run's output line, where a stage that writes colour only finds
        // the other bytes of its first line: leave the same row here.
        if (block != nullptr) {
            DibReadPixels(&sourceImage, 0, sourceImage.height - 1, DibRunWord(sourceImage.width, 1), kRunRect,
                          WorkBufferPixelRow());
        }
    } else if (direct) {
        block = DibAllocBlock(static_cast<size_t>(layout.blockSize) + kDibSpareBytes, false);
        if (block != nullptr) ConvertSourceInBands(block, head, headBytes, layout);
    } else {
        block = DibCreate(sourceImage.width, sourceImage.height, depth, 0);
        if (block != nullptr) DibConvertCopy(block, sourceBlock);
    }
    resultBlock = block;
    return block;
}

// The conversion of DibConvertCopy into a created block of layout, in bands
// of rows: each band clears its rows (the row padding stays 0, as in a
// created block) and converts them through a row of records of its own. The
// last band runs on this thread through the pixel-record row, which is left
// holding the source's last row as the one-thread conversion leaves it.
void CFilterEngine::ConvertSourceInBands(PackedDib* block, const uint8_t* head, int32_t headBytes,
                                         const DibInfo& layout) {
    std::memcpy(block, head, static_cast<size_t>(headBytes));
    std::memset(block + layout.blockSize, 0, kDibSpareBytes);
    DibInfo to;
    if (!DibGetInfo(block, &to)) return;
    DibCopyPalette(block, sourceBlock);
    const int32_t width = sourceImage.width;
    const int32_t height = sourceImage.height;
    const int32_t count = std::clamp(SetUpBands(to.imageSize), 1, height);
    RunRowBands(count, height, [&](int32_t band, int32_t first, int32_t end) {
        const int32_t storedFirst = to.topDown ? first : height - end;
        std::memset(to.bits + static_cast<size_t>(storedFirst) * static_cast<size_t>(to.stride), 0,
                    static_cast<size_t>(end - first) * static_cast<size_t>(to.stride));
        std::vector<DibPixel> own;
        DibPixel* row = WorkBufferPixelRow();
        if (band != count - 1) {
            own.resize(static_cast<size_t>(width));
            row = own.data();
        }
        const int32_t word = DibRunWord(width, 1);
        for (int32_t y = first; y < end; ++y) {
            DibReadPixels(&sourceImage, 0, y, word, kRunRect, row);
            DibWritePixels(&to, 0, y, word, kRunRect, row);
        }
    });
}

void CFilterEngine::FillBackground() {
    if (workingImage.bits == nullptr) return;
    const uint32_t fill = static_cast<uint32_t>(backgroundFill);
    const DibPixel record{static_cast<uint8_t>(fill >> 16), static_cast<uint8_t>(fill >> 8),
                          static_cast<uint8_t>(fill), 0, 0, 0};
    // One record written over every pixel of the selection, a band of its
    // rows at a time.
    DibInfo target = workingImage;
    target.recordStep = 0;
    const int64_t bytes = int64_t{selection.height} * workingImage.stride;
    RunRowBands(SetUpBands(bytes), selection.height, [&](int32_t, int32_t first, int32_t end) {
        DibWritePixels(&target, selection.left, selection.top + first, DibRunWord(selection.width, end - first),
                       kRunRect, &record);
    });
}

// Steps 1 to 10 of a run's set-up. Returns why it failed (kNone when it did
// not), with whatever was made so far left for CleanUpRun.
RunFailure CFilterEngine::SetUpRun(PackedDib* source, const int32_t* rect) {
    uint8_t* work = WorkBuffer();
    if (work == nullptr) return RunFailure::kNoWorkBuffer;
    if (source == nullptr) return RunFailure::kUnusableSource;
    sourceBlock = source;
    if (!DibGetInfo(source, &sourceImage) || sourceImage.width < 1 || sourceImage.height < 1 ||
        sourceImage.width > kDibMaxSide || sourceImage.height > kDibMaxSide) {
        return RunFailure::kUnusableSource;
    }
    hasCallerRect = rect != nullptr ? 1 : 0;
    if (rect != nullptr) std::memcpy(callerRect, rect, sizeof(callerRect));
    if (!DibSetArea(source, &selection, rect)) return RunFailure::kUnusableSource;

    // The output line starts cleared, then holds what making the result
    // leaves in it: nothing of an earlier run or another user of the row.
    std::memset(work + kPixelRowOffset, 0, static_cast<size_t>(kWorkLineBytes));
    if (CreateResultImage() == nullptr) return RunFailure::kOutOfMemory;
    if (wantAuxImage1) {
        auxBlock1 = DuplicateInBands(resultBlock);
        if (auxBlock1 == nullptr || !DibGetInfo(auxBlock1, &auxImage1)) return RunFailure::kOutOfMemory;
    }
    if (wantAuxImage2) {
        auxBlock2 = DuplicateInBands(resultBlock);
        if (auxBlock2 == nullptr || !DibGetInfo(auxBlock2, &auxImage2)) return RunFailure::kOutOfMemory;
    }
    if (!DibGetInfo(resultBlock, &workingImage)) return RunFailure::kOutOfMemory;
    // Runs without alpha never change the alpha of a 32-bit result.
    const int32_t keepAlpha = alphaWanted ? 0 : 1;
    workingImage.keepAlpha = keepAlpha;
    auxImage1.keepAlpha = keepAlpha;
    auxImage2.keepAlpha = keepAlpha;

    running = 1;
    firstCall = 1;
    AttachWorkBlock(work);
    // Nothing may read another run's window lines or edge vectors.
    std::memset(work + kWindowRingOffset, 0, static_cast<size_t>(kWindowLines) * kWorkLineBytes);
    std::memset(edgeVectors, 0, static_cast<size_t>(kPaletteScratchOffset - kEdgeVectorOffset));
    largerSide = std::max(selection.width, selection.height);
    largerSidePlus16 = largerSide + 16;

    const size_t maskBytes = static_cast<size_t>(sourceImage.width) * static_cast<size_t>(sourceImage.height);
    maskPlane = static_cast<uint8_t*>(std::calloc(maskBytes, 1));
    if (maskPlane == nullptr) return RunFailure::kOutOfMemory;

    SetCentreGeometry();
    runProgress.Begin(ProgressTotal());
    ProgressBegin(ProgressTotal());
    if (backgroundFill != 0) FillBackground();
    if (!noSelectionClip) {
        ClipToArea(&workingImage, selection);
        ClipToArea(&sourceImage, selection);
        if (auxImage1.bits != nullptr) ClipToArea(&auxImage1, selection);
        if (auxImage2.bits != nullptr) ClipToArea(&auxImage2, selection);
    }
    return RunFailure::kNone;
}

void CFilterEngine::SetCentreGeometry() {
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    if (HasCentrePoint()) {
        const int32_t px = std::clamp(centrePoint[0], 0, kCentrePointScale);
        const int32_t py = std::clamp(centrePoint[1], 0, kCentrePointScale);
        centreX2 = 2 * (px * width / kCentrePointScale);
        centreY2 = 2 * (py * height / kCentrePointScale);
        centreAngle = CentrePointAngle();
        centreSet = -1;
        DibReadPixels(&sourceImage, selection.left + centreX2 / 2, selection.top + centreY2 / 2,
                      DibRunWord(1, 1), kRunRect, &centrePixel);
    } else {
        centreX2 = (centreOffsetX + kCentreOffsetSpan) * (width - 1) / kCentreOffsetSpan;
        centreY2 = (centreOffsetY + kCentreOffsetSpan) * (height - 1) / kCentreOffsetSpan;
        centreSet = 0;
        centreAngle = 0.0;
    }
    centreX = centreX2 / 2.0;
    centreY = centreY2 / 2.0;
    centreToLeft = centreX;
    centreToTop = centreY;
    centreToRight = (width - 1) - centreX;
    centreToBottom = (height - 1) - centreY;
    // Ties go to the left and top distances.
    nearEdgeX = centreToRight < centreToLeft ? centreToRight : centreToLeft;
    farEdgeX = centreToRight > centreToLeft ? centreToRight : centreToLeft;
    nearEdgeY = centreToBottom < centreToTop ? centreToBottom : centreToTop;
    farEdgeY = centreToBottom > centreToTop ? centreToBottom : centreToTop;
    nearCornerDistance = std::hypot(nearEdgeX, nearEdgeY);
    farCornerDistance = std::hypot(farEdgeX, farEdgeY);
    invNearCornerDistance = Reciprocal(nearCornerDistance);
    invNearEdgeX = Reciprocal(nearEdgeX);
    invNearEdgeY = Reciprocal(nearEdgeY);
    invFarCornerDistance = Reciprocal(farCornerDistance);
    invFarEdgeX = Reciprocal(farEdgeX);
    invFarEdgeY = Reciprocal(farEdgeY);
    // A centre on or beyond an edge has no reciprocal distance to it: 0, as
    // for the distances above, instead of a division by zero.
    invCentreToLeft = Reciprocal(centreToLeft);
    invCentreToTop = Reciprocal(centreToTop);
    invCentreToRight = Reciprocal(centreToRight);
    invCentreToBottom = Reciprocal(centreToBottom);
}

int32_t CFilterEngine::ProgressTotal() const {
    const int32_t rowsFirst = firstOrientation ? 0 : 1;
    if (fixedOrientation) return stageCount * (rowsFirst ? selection.height : selection.width);
    return ((stageCount + rowsFirst) / 2) * selection.height + ((stageCount + 1 - rowsFirst) / 2) * selection.width;
}

void CFilterEngine::AttachWorkBlock(uint8_t* block) {
    workBlock = block;
    stageScratch = block;
    outputLine = reinterpret_cast<DibPixel*>(block + kPixelRowOffset);
    scratchLine = reinterpret_cast<DibPixel*>(block + kScratchLineOffset);
    operandLine = reinterpret_cast<DibPixel*>(block + kOperandLineOffset);
    savedLine = reinterpret_cast<DibPixel*>(block + kSavedLineOffset);
    edgeVectors = block + kEdgeVectorOffset;
}

void CFilterEngine::CleanUpRun() {
    std::free(maskPlane);
    std::free(runBlock);
    std::free(voronoiMap);
    DibFreeBlock(auxBlock1);
    DibFreeBlock(auxBlock2);
    maskPlane = nullptr;
    maskLine = nullptr;
    runBlock = nullptr;
    runBlockOwner = kRunBlockOwnerNone;
    runBlockRecorded = nullptr;
    runBlockBytes = 0;
    voronoiMap = nullptr;
    auxBlock1 = nullptr;
    auxBlock2 = nullptr;
    // The descriptors point into blocks that are freed or handed to the
    // caller; a stage called after the run must find no pixels there.
    auxImage1 = DibInfo{};
    auxImage2 = DibInfo{};
    workingImage = DibInfo{};
    sourceImage = DibInfo{};
    sourceBlock = nullptr;
}

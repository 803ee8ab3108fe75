#include "engine/filter_engine.h"
#include "imagelib/pixel_runs.h"

// A descriptor without pixels is an auxiliary image the run did not make,
// or one whose run has ended: reads give the background pixel and writes
// are dropped.

void CFilterEngine::ReadLineFrom(const DibInfo* descriptor, DibPixel* buffer) {
    if (!running || descriptor == nullptr || buffer == nullptr) return;
    if (descriptor->bits == nullptr) {
        for (int32_t i = 0; i < lineLength; ++i) buffer[i] = backgroundPixel;
        return;
    }
    DibReadPixels(descriptor, lineImageX, lineImageY, DibRunWord(lineWidth, lineHeight), kRunRect, buffer);
}

void CFilterEngine::WriteLineTo(const DibInfo* descriptor, const DibPixel* buffer) {
    if (!running || descriptor == nullptr || descriptor->bits == nullptr || buffer == nullptr) return;
    DibWritePixels(descriptor, lineImageX, lineImageY, DibRunWord(lineWidth, lineHeight), kRunRect, buffer);
}

int32_t CFilterEngine::CopySelectionLines(const DibInfo* destination, const DibInfo* source) {
    if (!running || destination == nullptr || source == nullptr || destination->bits == nullptr ||
        source->bits == nullptr || operandLine == nullptr) {
        return 0;
    }
    const int32_t word = DibRunWord(selection.width, 1);
    for (int32_t y = selection.top; y < selection.bottom; ++y) {
        DibReadPixels(source, selection.left, y, word, kRunRect, operandLine);
        DibWritePixels(destination, selection.left, y, word, kRunRect, operandLine);
    }
    return selection.height;
}

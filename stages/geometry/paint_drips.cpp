// Paint drips hung below every run of transparent pixels: each drip is a
// stack of prebuilt drop pieces in the run's average colour (or a given
// hue), flagged in the mask plane so that no later run starts inside it.
// At the end the whole selection is made opaque.

#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/colour_word.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/drip_pieces.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr int32_t kFullCoverage = 65536;
constexpr int32_t kTransparentBelow = 128;

struct DripColour {
    int32_t blue;
    int32_t green;
    int32_t red;
};

// Draws one piece with its top left corner at image position (x, y):
// the source pixels under it mixed toward the shaded drip colour by the
// piece's coverage times the opacity factor, all made opaque and written
// (and so flagged) into the working image.
void DrawPiece(CFilterEngine& e, const DripPiece& piece, DibPixel* records, int32_t x, int32_t y,
               const DripColour& colour, int32_t opacity) {
    const intptr_t offsets = DibOffsets(piece.offsets);
    DibReadPixels(&e.sourceImage, x, y, piece.count, offsets, records);
    for (int32_t k = 0; k < piece.count; ++k) {
        const int64_t w = int64_t{piece.weights[k]} * opacity;
        const int32_t shade = piece.shades[k];
        DibPixel& p = records[k];
        auto mix = [&](int32_t channel, uint8_t source) {
            const int32_t c = e.clampTable[std::clamp(channel + shade, -256, 511) + 256];
            const int64_t v = (c * w + source * (kFullCoverage - w)) >> 16;
            return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
        };
        p.blue = mix(colour.blue, p.blue);
        p.green = mix(colour.green, p.green);
        p.red = mix(colour.red, p.red);
        p.alpha = 255;
    }
    DibWritePixels(&e.workingImage, x, y, piece.count, offsets, records);
}

// Every line of the selection in the working image made opaque.
void MakeSelectionOpaque(CFilterEngine& e, DibPixel* buffer) {
    const int32_t word = DibRunWord(e.lineWidth, e.lineHeight);
    for (int32_t k = 0; k < e.lineCount; ++k) {
        const int32_t x = e.selection.left + k * e.nextLineStepX;
        const int32_t y = e.selection.top + k * e.nextLineStepY;
        DibReadPixels(&e.workingImage, x, y, word, kRunRect, buffer);
        for (int32_t i = 0; i < e.lineLength; ++i) buffer[i].alpha = 255;
        DibWritePixels(&e.workingImage, x, y, word, kRunRect, buffer);
    }
}

}  // namespace

void CFilterEngine::PaintDripStage(int32_t halfWidth, int32_t segments, int32_t opacity, int32_t gloss,
                                   int32_t colourWord) {
    if (!running) {
        TurnQueueToRows(*this);
        AddStage5(&CFilterEngine::PaintDripStage, 1, 0, 0, halfWidth, segments, opacity, gloss, colourWord);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0 || workingImage.bits == nullptr) return;
    // A half width below 1 would give a drip of one pixel and divide by zero.
    const int32_t a = std::max(halfWidth, 1);
    const int32_t wd = 2 * std::min(a, 0x3FFF) + 1;
    // A drip wider than the line never forms, so its pieces are not needed.
    const bool drips = maskPlane != nullptr && wd <= lineLength;
    DripPieceSet set{};
    const bool ready = drips && LayOutDripPieces(*this, a, &set);
    if (firstLine) {
        FillMaskPlane(0);
        if (ready) FillDripPieces(set, a, static_cast<double>(gloss * 64 / 100), alongRows != 0);
    }
    if (ready) {
        const int32_t o = opacity * 256 / 100;
        const bool average = (colourWord >> 16) < kColourSpecHueBase;
        const uint32_t fixed = DecodeColourSpec(colourWord);
        const DripColour fixedColour{static_cast<int32_t>((fixed >> 16) & 0xFF),
                                     static_cast<int32_t>((fixed >> 8) & 0xFF), static_cast<int32_t>(fixed & 0xFF)};
        const int32_t acrossExtent = alongRows ? workingImage.height : workingImage.width;
        const int32_t lineAcross = alongRows ? lineImageY : lineImageX;

        workingImage.markMap = maskPlane;
        DibPixel* line = outputLine;
        ReadLineFrom(&workingImage, line);
        int32_t skip = 0;
        int64_t sumBlue = 0;
        int64_t sumGreen = 0;
        int64_t sumRed = 0;
        int32_t count = 0;
        for (int32_t i = 0; i < lineLength; ++i) {
            if (--skip >= 0) continue;
            if (maskLine[static_cast<int64_t>(i) * maskStep] != 0 || line[i].alpha >= kTransparentBelow) {
                sumBlue = sumGreen = sumRed = 0;
                count = 0;
                continue;
            }
            sumBlue += line[i].blue;
            sumGreen += line[i].green;
            sumRed += line[i].red;
            if (++count < wd) continue;

            const int32_t x0 = i - wd + 1;
            const int32_t s1 = StepRandomSeed();
            const int32_t s2 = StepRandomSeed();
            const int64_t bodies = std::max<int64_t>(int64_t{s1 % 10000} * segments / 10000, 0);
            const int32_t teardrop = kDripTeardrop1 + ((s2 % 123456789) & 3);
            const DripColour colour =
                average ? DripColour{static_cast<int32_t>(sumBlue / wd), static_cast<int32_t>(sumGreen / wd),
                                     static_cast<int32_t>(sumRed / wd)}
                        : fixedColour;
            const int32_t startX = lineImageX + x0 * stepX;
            const int32_t startY = lineImageY + x0 * stepY;
            int64_t offset = 0;
            auto place = [&](int32_t role) {
                const DripPiece& piece = set.pieces[role];
                // Pieces wholly below the image draw nothing.
                if (lineAcross + offset < acrossExtent) {
                    const int32_t off = static_cast<int32_t>(offset);
                    DrawPiece(*this, piece, set.records, startX + off * nextLineStepX, startY + off * nextLineStepY,
                              colour, o);
                }
                offset += piece.height;
            };
            place(kDripCap);
            for (int64_t n = 0; n < bodies && lineAcross + offset < acrossExtent; ++n) {
                place((n & 1) == 0 ? kDripSegmentA : kDripSegmentB);
            }
            place(teardrop);
            place(kDripSegmentA);

            const int32_t s3 = StepRandomSeed();
            skip = (s3 % 123456789) % a;
            sumBlue = sumGreen = sumRed = 0;
            count = 0;
        }
        workingImage.markMap = nullptr;
    }
    if (lastLine) MakeSelectionOpaque(*this, outputLine);
}

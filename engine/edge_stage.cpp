/*
 * Writes edge or luminance bytes into the mask plane, reshapes the output line by those bytes, and
 * tags pixels for a colour key through bit 0 of red, green and blue. Each public method, called
 * while the engine is not running, only records its parameters in pendingAdjust; while running it
 * works on the current line and returns early without an output line or with a non-positive
 * length. Edge bytes are stored as signed values, which is why ModulateByMask reads them back
 * through int8_t. ColourKeyStage writes tagged colours to the operand line and the colour to show
 * to the output line.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine_aliases.h"
#include "engine/filter_engine.h"
#include "engine/wave_shapes.h"

// The edge stage, which writes edge values or luminance into the mask
// plane; mask modulation, which reads them back; and the colour-key tags,
// which mark pixels through bit 0 of their channels.

namespace {

// EdgeStage flag: after luminance goes to the mask, the input line is copied back over the output
// line.
constexpr int32_t kEdgeStageRestore = 0x2000;

// Mask modulation modes, in the order they are tested.
constexpr uint32_t kModulateLumaTarget = 0x00800000u;
// Bit k picks curveTable[k], k from 0 to 3.
constexpr uint32_t kModulateCurves[4] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};
// Index-matched with kModulateConstantLevels: blends toward black, mid grey or white.
constexpr uint32_t kModulateConstants[3] = {0x02000000u, 0x04000000u, 0x08000000u};
constexpr int32_t kModulateConstantLevels[3] = {0, 128, 255};
constexpr uint32_t kModulateSaturation = 0x01000000u;
constexpr uint32_t kModulateThreshold = 0x00400000u;

// Colour-key modes and encodings.
constexpr int32_t kKeyAll = 0;
// A mode with a non-zero low byte falls to the edge branch, where the whole mode goes to
// EdgeVectors and mode & ~0xFF picks the tag encoding.
constexpr int32_t kKeyDark = 0x100;
constexpr int32_t kKeyBorder = 0x200;
constexpr int32_t kKeyOval = 0x900;
constexpr int32_t kKeyAuxImage = 0xA00;
constexpr int32_t kKeyAlpha = 0xB00;
constexpr int32_t kKeyAlphaWhite = 0xC00;
constexpr int32_t kKeyVectorsAsTheyAre = 33;
// Forced pixels square to 99980001, so they count as edges whenever threshold is at most 9999.
constexpr int32_t kForcedEdge = 9999;
constexpr int32_t kRandomModulus = 123456789;
// Draws are taken modulo kChance, so rates and border chances are out of 10000.
constexpr int32_t kChance = 10000;
// 254 rather than 255 keeps bit 0 clear, so a pixel painted near white reads as untagged, as one
// painted 0 does.
constexpr uint8_t kNearWhite = 254;

uint8_t Clamp255(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

using Vec = EdgeVector;

// Tags: bit 0 of red, green and blue.
void Tag(DibPixel& p, int32_t red, int32_t green, int32_t blue) {
    // Keeps bits 1..7 and sets bit 0 of each channel to the 0 or 1 given; alpha is left alone.
    p.red = static_cast<uint8_t>((p.red & 0xFE) | red);
    p.green = static_cast<uint8_t>((p.green & 0xFE) | green);
    p.blue = static_cast<uint8_t>((p.blue & 0xFE) | blue);
}
// Cleared carries no bits, selected only blue's, an edge tag all three, edge-only red and green
// without blue.
void Cleared(DibPixel& p) { Tag(p, 0, 0, 0); }
void Selected(DibPixel& p) { Tag(p, 0, 0, 1); }
void EdgeTag(DibPixel& p) { Tag(p, 1, 1, 1); }
void EdgeOnly(DibPixel& p) { Tag(p, 1, 1, 0); }
void Paint(DibPixel& p, uint8_t level) { p.red = p.green = p.blue = level; }

// Colour only, so the operand and output lines keep their own alpha.
void CopyColour(const DibPixel& from, DibPixel& to) {
    to.red = from.red;
    to.green = from.green;
    to.blue = from.blue;
}

}  // namespace

void CFilterEngine::EdgeStage(int32_t flags, int32_t radius, int32_t amount) {
    if (!running) {
        // Outside a run the radius is clamped to kEdgeRadiusMin..kEdgeRadiusMax here; flags and
        // amount are kept as given.
        pendingAdjust[AdjustWord::edgeStageFlags] = flags;
        pendingAdjust[AdjustWord::edgeStageRadius] = std::clamp(radius, kEdgeRadiusMin, kEdgeRadiusMax);
        pendingAdjust[AdjustWord::edgeStageAmount] = amount;
        // The brush strokes read the mask plane as luminance after this.
        maskHoldsLuma = (flags & kEdgeStageLuma) != 0 ? 1 : 0;
        return;
    }
    if (outputLine == nullptr || maskLine == nullptr || lineLength <= 0) return;
    uint8_t* mask = maskLine;
    if ((flags & kEdgeStageLuma) == 0) {
        EdgeVectors(flags, radius, amount);
        const Vec* vectors = reinterpret_cast<const Vec*>(edgeVectors);
        for (int32_t i = 0; i < lineLength; ++i) {
            // Halving fits combined into a signed byte: 300 gives 150, clamped to 127; -40 gives
            // -20, stored as 236.
            const int32_t value = std::clamp(vectors[i].combined >> 1, -128, 127);
            mask[static_cast<ptrdiff_t>(i) * maskStep] = static_cast<uint8_t>(value);
        }
        return;
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        const DibPixel& p = outputLine[i];
        mask[static_cast<ptrdiff_t>(i) * maskStep] = static_cast<uint8_t>(Luminance(p.red, p.green, p.blue));
    }
    if ((flags & kEdgeStageRestore) != 0 && inputLine != nullptr) {
        std::copy(inputLine, inputLine + lineLength, outputLine);
    }
}

void CFilterEngine::ModulateByMask(int32_t word) {
    if (!running || outputLine == nullptr || maskLine == nullptr || lineLength <= 0) return;
    const uint32_t bits = static_cast<uint32_t>(word);
    // The low 16 bits are a percentage scaled to 256: 100 gives 256, 50 gives 128.
    const int32_t s = static_cast<int32_t>(bits & 0xFFFFu) * 256 / 100;
    const uint8_t* mask = maskLine;
    // Mixes a changed channel back with the original by s, kept to a byte.
    const auto mixBack = [s](int32_t changed, int32_t c) { return Clamp255((changed * s + c * (256 - s)) >> 8); };
    // Calls change on each output pixel, in place, with that pixel's mask byte.
    const auto each = [&](auto change) {
        for (int32_t i = 0; i < lineLength; ++i) {
            const uint8_t byte = mask[static_cast<ptrdiff_t>(i) * maskStep];
            change(outputLine[i], byte);
        }
    };

    // Each mode returns after its pass, so one set bit hides every mode tested after it.
    if (bits & kModulateLumaTarget) {
        const int32_t weight = std::clamp(s, 0, 256);
        each([&](DibPixel& p, uint8_t m) {
            // Here the mask byte is read unsigned as a target luminance: mask 200, luma 100 and s
            // 128 move each channel by +50.
            const int32_t t = ((m - Luminance(p.red, p.green, p.blue)) * weight) >> 8;
            p.red = Clamp255(p.red + t);
            p.green = Clamp255(p.green + t);
            p.blue = Clamp255(p.blue + t);
        });
        return;
    }
    for (int32_t k = 0; k < 4; ++k) {
        if ((bits & kModulateCurves[k]) == 0) continue;
        const uint8_t* curve = curveTable[k];
        each([&](DibPixel& p, uint8_t byte) {
            // The later modes read the byte signed; w is twice its magnitude capped at 256, so 64
            // and -64 both give 128 and -128 gives 256.
            const int32_t w = std::min(std::abs(2 * static_cast<int8_t>(byte)), 256);
            for (uint8_t* c : {&p.red, &p.green, &p.blue}) {
                // The index ((c*224)>>8)+16 keeps the first lookup within 16..239; the curve runs
                // twice, is blended with c by w, then mixed back by s.
                const int32_t c2 = (curve[curve[((*c * 224) >> 8) + 16]] * w + *c * (256 - w)) >> 8;
                *c = mixBack(c2, *c);
            }
        });
        return;
    }
    for (int32_t k = 0; k < 3; ++k) {
        if ((bits & kModulateConstants[k]) == 0) continue;
        const int32_t level = kModulateConstantLevels[k];
        each([&](DibPixel& p, uint8_t byte) {
            const int32_t w = std::min(std::abs(2 * static_cast<int8_t>(byte)), 256);
            // Blends toward level by w: c 100, level 255 and w 128 give 177 before mixBack.
            for (uint8_t* c : {&p.red, &p.green, &p.blue}) *c = mixBack((*c * (256 - w) + w * level) >> 8, *c);
        });
        return;
    }
    if (bits & kModulateSaturation) {
        each([&](DibPixel& p, uint8_t byte) {
            // Each channel moves by k/256 of twice itself minus the other two, so greys stay
            // unchanged while colours spread apart.
            const int32_t k = (std::abs(2 * static_cast<int8_t>(byte)) * s) >> 8;
            const int32_t r = p.red;
            const int32_t g = p.green;
            const int32_t b = p.blue;
            p.red = Clamp255(r + (((2 * r - g - b) * k) >> 8));
            p.green = Clamp255(g + (((2 * g - r - b) * k) >> 8));
            p.blue = Clamp255(b + (((2 * b - r - g) * k) >> 8));
        });
        return;
    }
    if (bits & kModulateThreshold) {
        each([&](DibPixel& p, uint8_t byte) {
            const int32_t d = 2 * static_cast<int8_t>(byte);
            // A doubled byte at or above s adds 255, at or below -s subtracts 255, otherwise the
            // pixel stays; with s 0 every byte of 0 or more gives white.
            const int32_t u = d >= s ? 255 : d <= -s ? -255 : 0;
            p.red = Clamp255(p.red + u);
            p.green = Clamp255(p.green + u);
            p.blue = Clamp255(p.blue + u);
        });
        return;
    }
    each([&](DibPixel& p, uint8_t byte) {
        // Without any mode bit the pixel is offset by twice the signed byte and mixed back by s:
        // byte -10 at s 256 darkens by 20.
        const int32_t offset = 2 * static_cast<int8_t>(byte);
        for (uint8_t* c : {&p.red, &p.green, &p.blue}) *c = mixBack(Clamp255(*c + offset), *c);
    });
}

void CFilterEngine::ColourKeyStage(int32_t mode, int32_t radius, int32_t threshold, int32_t rate) {
    if (!running) {
        pendingAdjust[AdjustWord::colourKeyMode] = mode;
        pendingAdjust[AdjustWord::colourKeyRadius] = std::clamp(radius, kEdgeRadiusMin, kEdgeRadiusMax);
        pendingAdjust[AdjustWord::colourKeyThreshold] = threshold;
        pendingAdjust[AdjustWord::colourKeyRate] = rate;
        return;
    }
    if (outputLine == nullptr || operandLine == nullptr || lineLength <= 0) return;
    const int32_t n = lineLength;
    DibPixel* out = outputLine;
    DibPixel* operand = operandLine;
    // The tagged colour goes to the operand line; the output line gets the
    // same unless the mode paints it otherwise.
    const auto both = [&](int32_t i, const DibPixel& tagged) {
        CopyColour(tagged, operand[i]);
        CopyColour(tagged, out[i]);
    };
    const auto split = [&](int32_t i, const DibPixel& tagged, const DibPixel& shown) {
        CopyColour(tagged, operand[i]);
        CopyColour(shown, out[i]);
    };

    switch (mode) {
        case kKeyAll:
            for (int32_t i = 0; i < n; ++i) {
                DibPixel p = out[i];
                Selected(p);
                both(i, p);
            }
            break;
        case kKeyDark:
            for (int32_t i = 0; i < n; ++i) {
                DibPixel p = out[i];
                const int32_t blue = p.blue;
                Cleared(p);
                // The pixel is cleared first, so only those whose channel average is below
                // threshold carry the selection bit.
                if ((blue + p.green + p.red) / 3 < threshold) p.blue |= 1;
                both(i, p);
            }
            break;
        case kKeyBorder: {
            const int32_t width = selection.width;
            const int32_t height = selection.height;
            // The low 16 bits, signed, give the band: negative is a width in pixels capped to a
            // tenth of the selection's size; otherwise 20 on 400 by 200 gives ((20*200)/400 +
            // (20*400)/400)/2 = 15 on every side.
            const int32_t band = static_cast<int16_t>(threshold & 0xFFFF);
            int32_t bx;
            int32_t by;
            if (band < 0) {
                bx = std::min(width / 10, -band);
                by = std::min(height / 10, -band);
            } else {
                bx = by = ((band * height) / 400 + (band * width) / 400) / 2;
            }
            int32_t innerWidth = std::max(width - 2 * bx, 0);
            int32_t innerHeight = std::max(height - 2 * by, 0);
            // A band of 100 or more empties the inner rectangle, so every pixel counts as outside.
            if (band >= 100) bx = by = innerWidth = innerHeight = 0;
            // The high 16 bits, signed, are the chance out of kChance that an outer pixel is
            // selected; 100 or more becomes kChance.
            int32_t chance = static_cast<int16_t>(static_cast<uint32_t>(threshold) >> 16);
            if (chance >= 100) chance = kChance;
            for (int32_t i = 0; i < n; ++i) {
                const int32_t x = lineX + i * stepX;
                const int32_t y = lineY + i * stepY;
                const bool inside = bx <= x && x < bx + innerWidth && by <= y && y < by + innerHeight;
                DibPixel p = out[i];
                // Negative band: inner pixels are selected, outer ones are cleared in the operand
                // and shown near white.
                if (band < 0) {
                    if (inside) {
                        Selected(p);
                        both(i, p);
                    } else {
                        Cleared(p);
                        DibPixel white = p;
                        Paint(white, kNearWhite);
                        split(i, p, white);
                    }
                    continue;
                }
                // Non-negative band: outer pixels are selected when the draw falls below chance,
                // inner ones are always cleared.
                const int32_t draw = (StepRandomSeed() % kRandomModulus) % kChance;
                if (draw < chance && !inside) {
                    Selected(p);
                } else {
                    Cleared(p);
                }
                both(i, p);
            }
            break;
        }
        case kKeyOval:
            for (int32_t i = 0; i < n; ++i) {
                const double x = lineX + i * stepX;
                const double y = lineY + i * stepY;
                // Centred coordinates scaled by the inverse half-size, plus a wave of the other
                // coordinate times 0.025 that bends the oval's edge.
                const double u = (x - selection.halfWidth) * selection.invHalfWidth +
                                 (SmoothWave(FractionOf(9 * y * selection.invLastRow)) / 2 - 0.5) * 0.025;
                const double v = (y - selection.halfHeight) * selection.invHalfHeight +
                                 (SmoothWave(FractionOf(9 * x * selection.invLastColumn)) / 2 - 0.5) * 0.025;
                // Zero within ±0.75, then rising by 4 per unit, so 1 at ±1.
                const auto outer = [](double q) { return q > 0.75 ? 4 * (q - 0.75) : q < -0.75 ? 4 * (q + 0.75) : 0.0; };
                const double uo = outer(u);
                const double vo = outer(v);
                // k reaches 256 at a distance of 2/3: u 0.875 alone gives uo 0.5 and k 192, a 75%
                // blend toward white.
                const int32_t k = std::clamp(TruncToInt32(384 * std::sqrt(uo * uo + vo * vo)), 0, 256);
                DibPixel p = out[i];
                // Bit 0 is cleared after the blend; every pixel short of k 256 is selected.
                for (uint8_t* c : {&p.red, &p.green, &p.blue}) *c = static_cast<uint8_t>(((*c * (256 - k) + 255 * k) >> 8) & 0xFE);
                if (k < 256) p.blue |= 1;
                both(i, p);
            }
            break;
        case kKeyAuxImage:
            // The aux image's line replaces the operand line, and its pixels below white luminance
            // select the output pixel.
            ReadLineFrom(&auxImage1, operand);
            for (int32_t i = 0; i < n; ++i) {
                const bool dark = Luminance(operand[i].red, operand[i].green, operand[i].blue) < 255;
                DibPixel p = out[i];
                Cleared(p);
                if (dark) p.blue |= 1;
                both(i, p);
            }
            break;
        case kKeyAlpha:
            for (int32_t i = 0; i < n; ++i) {
                DibPixel p = out[i];
                Cleared(p);
                if (p.alpha < 255) p.blue |= 1;
                both(i, p);
            }
            break;
        case kKeyAlphaWhite:
            for (int32_t i = 0; i < n; ++i) {
                DibPixel p = out[i];
                const int32_t w = p.alpha;
                // Blends toward white by alpha: 0 keeps the colour, 255 gives 254 in each channel.
                for (uint8_t* c : {&p.red, &p.green, &p.blue}) *c = static_cast<uint8_t>(((*c * (255 - w) + 255 * w) / 255) & 0xFE);
                if (w < 255) p.blue |= 1;
                both(i, p);
            }
            break;
        default: {
            // A low byte of kKeyVectorsAsTheyAre uses edgeVectors as an earlier EdgeVectors call
            // left them; any other mode recomputes them with amount 100.
            if ((mode & 0xFF) != kKeyVectorsAsTheyAre) EdgeVectors(mode, radius, 100);
            Vec* vectors = reinterpret_cast<Vec*>(edgeVectors);
            // About rate in kChance pixels become forced edges, negative when the current adjust
            // block sets edgePolarity, positive when there is no block.
            if (rate != 0) {
                const int32_t* block = CurrentAdjustBlock();
                const int32_t forced = block != nullptr && block[AdjustWord::edgePolarity] != 0 ? -kForcedEdge : kForcedEdge;
                for (int32_t i = 0; i < n; ++i) {
                    if (StepRandomSeed() % kChance < rate) vectors[i] = {forced, forced, forced, forced};
                }
            }
            // Squares in 64 bits: the squared kernels reach past 32-bit squares.
            const int64_t limit = int64_t{threshold} * threshold;
            // An encoding not listed below, 0 included, tags edges fully and selects non-edges.
            const int32_t encoding = mode & ~0xFF;
            for (int32_t i = 0; i < n; ++i) {
                const int64_t k = vectors[i].combined;
                // Only magnitude counts: with threshold 30, combined -31 squares to 961, at least
                // 900, so it is an edge.
                const bool edge = k * k >= limit;
                DibPixel p = out[i];
                DibPixel shown = p;
                switch (encoding) {
                    // 0x300 to 0x500 tag edges fully and clear the rest; 0x400 and 0x500 show
                    // non-edges black or near white.
                    case 0x300: edge ? EdgeTag(p) : Cleared(p); shown = p; break;
                    case 0x400:
                        edge ? EdgeTag(p) : Cleared(p);
                        shown = p;
                        if (!edge) Paint(shown, 0);
                        break;
                    case 0x500:
                        edge ? EdgeTag(p) : Cleared(p);
                        shown = p;
                        if (!edge) Paint(shown, kNearWhite);
                        break;
                    // 0x600 to 0x800 mark edges with red and green only and select non-edges;
                    // 0x700 and 0x800 show edges black or near white.
                    case 0x600: edge ? EdgeOnly(p) : Selected(p); shown = p; break;
                    case 0x700:
                        edge ? EdgeOnly(p) : Selected(p);
                        shown = p;
                        if (edge) Paint(shown, 0);
                        break;
                    case 0x800:
                        edge ? EdgeOnly(p) : Selected(p);
                        shown = p;
                        if (edge) Paint(shown, kNearWhite);
                        break;
                    default: edge ? EdgeTag(p) : Selected(p); shown = p; break;
                }
                split(i, p, shown);
            }
            break;
        }
    }
    // In every mode, once the aux image has pixel bits, the tagged operand line is written to it.
    if (auxImage1.bits != nullptr) WriteLineTo(&auxImage1, operand);
}

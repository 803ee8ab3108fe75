/*
 * Renders each glyph once into per-column ink masks and caches them in the engine's asciiArt table
 * until the point size or pitch changes. During a run, the line that starts each text row reads a
 * block of cellHeight rows and masks its dark, selected pixels column by column. It then walks
 * left to right, choosing for each cell the glyph whose masks differ in the fewest bits, writes
 * the painted block back and appends the glyph's bytes to the text. Lines inside a row are covered
 * by that block write, gap lines are painted white, and the last line hands the text to the
 * clipboard sink.
 */
#include "stages/colour/ascii_art.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"

// Character art: each text row of the selection is cut into cells that are
// matched, by their dark pixels, against the glyphs of the character set,
// and the best glyph is painted black on white. The characters, row by
// row, can go to the clipboard.

namespace {

constexpr int32_t kInkLevel = 128;       // glyph grey from which a pixel is ink
constexpr int32_t kDarkLevel = 64;       // image luminance below which a pixel is ink
constexpr int32_t kMaxCharacters = 1024;

// The byte length of the UTF-8 character starting with lead.
int32_t Utf8Length(unsigned char lead) {
    // Any other lead byte, continuation bytes included, counts as 4; the caller clamps the length
    // to the bytes that are left.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

// Ink bits of height rows, row 0 first, moved to the top of the word.
uint32_t TopAligned(uint32_t bits, int32_t height) { return height >= 32 ? bits : bits << (32 - height); }

}  // namespace

void BuildAsciiGlyphTable(AsciiGlyphTable& table, GlyphRasteriser* rasteriser, int32_t pointSize,
                          int32_t fixedPitch) {
    table = AsciiGlyphTable{};
    table.built = true;
    table.pointSize = pointSize;
    table.fixedPitch = fixedPitch;
    if (rasteriser == nullptr || !rasteriser->SelectFace(pointSize * 10, fixedPitch != 0)) return;
    std::vector<uint8_t> block(static_cast<size_t>(kGlyphBlockSide) * kGlyphBlockSide);
    size_t at = 0;
    while (at < kAsciiArtCharacters.size() && table.count < std::min(kMaxCharacters, kGlyphRecords)) {
        const int32_t length = std::min<int32_t>(Utf8Length(static_cast<unsigned char>(kAsciiArtCharacters[at])),
                                                 static_cast<int32_t>(kAsciiArtCharacters.size() - at));
        const std::string_view character = kAsciiArtCharacters.substr(at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
        AsciiGlyph& glyph = table.glyphs[table.count];
        std::copy(character.begin(), character.end(), glyph.bytes);
        glyph.length = length;
        int32_t cx = 0;
        int32_t cy = 0;
        // A failed extent counts as zero and is clamped to 1 below; the block is cleared first so
        // the previous glyph's pixels cannot carry over.
        if (!rasteriser->Extent(character, &cx, &cy)) cx = cy = 0;
        std::fill(block.begin(), block.end(), uint8_t{0});
        rasteriser->Render(character, block.data());
        glyph.width = std::clamp(cx, 1, kGlyphSideLimit);
        glyph.height = std::clamp(cy, 1, kGlyphSideLimit);
        // Each column's rows become one mask word, which is the unit of matching; grey is kept for
        // painting.
        for (int32_t i = 0; i < glyph.width; ++i) {
            uint32_t bits = 0;
            for (int32_t j = 0; j < glyph.height; ++j) {
                const uint8_t v = block[static_cast<size_t>(j) * kGlyphBlockSide + static_cast<size_t>(i)];
                glyph.grey[j][i] = v;
                bits = (bits << 1) | (v >= kInkLevel ? 1u : 0u);
            }
            glyph.columns[i] = TopAligned(bits, glyph.height);
        }
        table.width = std::max(table.width, glyph.width);
        table.height = std::max(table.height, glyph.height);
        ++table.count;
    }
}

void CFilterEngine::AsciiArt(int32_t pointSize, int32_t rowGap, int32_t fixedPitch, int32_t clipboard) {
    if (!running) {
        AddStage4(&CFilterEngine::AsciiArt, 1, 0, 0, pointSize, rowGap, fixedPitch, clipboard);
        return;
    }
    AsciiGlyphTable& table = asciiArt.table;
    std::string& text = asciiArt.text;
    if (firstLine) {
        if (!table.built || table.pointSize != pointSize || table.fixedPitch != fixedPitch) {
            BuildAsciiGlyphTable(table, glyphRasteriser, pointSize, fixedPitch);
        }
        text.clear();
    }
    // The 16 extra columns let masks[t + i] be read for a glyph that starts near the selection's
    // right edge.
    const int32_t blockWidth = selection.width + 16;
    const int32_t cellHeight = table.height;
    // A negative gap would make the period zero or less.
    const int32_t period = std::max(rowGap, 0) + cellHeight;
    // Example: cell height 12 and gap 3 give period 15. At p 0 the whole row is done, p 1 to 11 do
    // nothing because that block write already covered them, and p 12 to 14 are painted white.
    const int32_t p = lineY % period;

    DibInfo image = workingImage;
    // With an empty table every line is painted white.
    if (p >= cellHeight || table.count == 0) {
        image.recordStep = 0;
        DibWritePixels(&image, lineImageX, lineImageY, DibRunWord(lineWidth, lineHeight), kRunRect, &whitePixel);
    } else if (p == 0) {
        const size_t records = static_cast<size_t>(cellHeight) * static_cast<size_t>(blockWidth);
        // The masks follow the pixel block, rounded up to 8 bytes. If both do not fit the scratch,
        // the line is left as it is.
        const size_t masksOffset = (records * sizeof(DibPixel) + 7) & ~size_t{7};
        if (!FitsStageScratch<uint32_t>(static_cast<size_t>(blockWidth), masksOffset)) return;
        DibPixel* block = StageScratchAs<DibPixel>(*this);
        uint32_t* masks = StageScratchAs<uint32_t>(*this, masksOffset);
        auto at = [&](int32_t r, int32_t c) -> DibPixel& {
            return block[static_cast<size_t>(r) * static_cast<size_t>(blockWidth) + static_cast<size_t>(c)];
        };
        image.recordStep = 1;
        const int32_t left = selection.left;
        const int32_t top = selection.top + lineY;
        DibReadPixels(&image, left, top, DibRunWord(blockWidth, cellHeight), kRunRect, block);
        for (int32_t c = 0; c < blockWidth; ++c) {
            uint32_t bits = 0;
            for (int32_t r = 0; r < cellHeight; ++r) {
                DibPixel& px = at(r, c);
                // Luminance, weighted per thousand, is kept in key for the blank-cell test below;
                // a pixel counts as ink only when it is dark and inside the selection.
                const int32_t u = (587 * px.green + 299 * px.red + 114 * px.blue) / 1000;
                px.key = static_cast<uint8_t>(u);
                bits = (bits << 1) | (u < kDarkLevel && px.inside != 0 ? 1u : 0u);
            }
            masks[c] = TopAligned(bits, cellHeight);
        }
        const int32_t halfWidest = table.width / 2;
        int32_t t = 0;
        while (t < selection.width) {
            int32_t best = 0;
            for (int32_t g = 0; g < table.count; ++g) {
                AsciiGlyph& glyph = table.glyphs[g];
                const int32_t n = glyph.width;
                int32_t score = 0;
                for (int32_t i = 0; i < n; ++i) score += std::popcount(masks[t + i] ^ glyph.columns[i]);
                // Narrow glyphs are scaled up so they cannot win just by comparing fewer columns:
                // with half the widest at 6, a 3-wide glyph scoring 4 counts as 8. On a tie the
                // earlier glyph is kept.
                if (n < halfWidest) score = halfWidest * score / n;
                glyph.score = score;
                if (score < table.glyphs[best].score) best = g;
            }
            // When the full-width space wins, the mean luminance of its cell picks ';' for 64 to
            // 127 and ':' for 128 to 191; any other mean keeps the space.
            if (best == 0 && table.count > 2) {
                const int32_t w = table.glyphs[0].width;
                int64_t sum = 0;
                for (int32_t r = 0; r < cellHeight; ++r) {
                    for (int32_t c = 0; c < w; ++c) sum += at(r, t + c).key;
                }
                const int64_t mean = sum / (int64_t{cellHeight} * w);
                if (mean >= 64 && mean <= 127) best = 1;
                if (mean >= 128 && mean <= 191) best = 2;
            }
            const AsciiGlyph& glyph = table.glyphs[best];
            for (int32_t r = 0; r < cellHeight; ++r) {
                for (int32_t c = 0; c < glyph.width; ++c) {
                    // Rows past a glyph's own height hold zero grey from the cleared table, so
                    // they paint white.
                    const uint8_t ink = r < kGlyphSideLimit ? glyph.grey[r][c] : 0;
                    DibPixel& px = at(r, t + c);
                    px.blue = px.green = px.red = static_cast<uint8_t>(255 - ink);
                }
            }
            text.append(glyph.bytes, static_cast<size_t>(glyph.length));
            t += glyph.width;
        }
        DibWritePixels(&image, left, top, DibRunWord(blockWidth, cellHeight), kRunRect, block);
        text.append("\r\n");
    }

    if (lastLine && clipboard != 0 && applyRun != 0 && clipboardSink != nullptr && !text.empty()) {
        // A clipboard that cannot be opened leaves the image as it is.
        clipboardSink->PlaceText(text);
    }
}

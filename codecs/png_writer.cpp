/*
 * Encodes a PackedDib as PNG through libpng. PngSave and PngSaveMemory check the image and options
 * in PrepareJob, then pass WritePngBody and the job to SafeSaveFile or SaveToMemory, which supply
 * the stream. EncodePng keeps every libpng object and buffer in a PngWriteState from
 * WritePngBody's frame, so that a long jump from PngErrorJump can release them at the setjmp. Rows
 * go to libpng as pointers straight into the block, top row first.
 */
#include <cstdlib>
#include <cstring>

#include "codecs/png_codec.h"
#include "codecs/png_error.h"
#include "codecs/safe_save.h"

// The kPngFilter bits go to png_set_filter unchanged, so the build stops if they ever differ from
// libpng's.
static_assert(kPngFilterNone == PNG_FILTER_NONE && kPngFilterSub == PNG_FILTER_SUB &&
              kPngFilterUp == PNG_FILTER_UP && kPngFilterAverage == PNG_FILTER_AVG &&
              kPngFilterPaeth == PNG_FILTER_PAETH);

namespace {

// Travels through the writer's void* context; info is filled by DibGetInfo in PrepareJob.
struct PngWriteJob {
    DibInfo info;
    int32_t filters;
    bool interlace;
    int32_t level;
};

// Everything the encoder must release after a long jump lives here, in the
// caller's frame, never in locals of the function that calls setjmp.
struct PngWriteState {
    png_structp png;
    png_infop info;
    png_bytepp rows;
    // 256 is 2^8, the most PaletteEntries can return for the 1-, 4- and 8-bit depths that write a
    // palette.
    png_color palette[256];
};

void ReleaseWriteState(PngWriteState* state) {
    std::free(state->rows);
    state->rows = nullptr;
    png_destroy_write_struct(&state->png, &state->info);
}

// Entries written to PLTE: the header's used-colour count when it is one a
// table of this depth can have, else the full 2^depth; never more than the
// block's table holds.
int32_t PaletteEntries(const DibInfo& info) {
    const BitmapInfoHeader* header = reinterpret_cast<const BitmapInfoHeader*>(info.header);
    // Example at 4 bits: full is 16, so clrUsed 0 or 20 gives 16 and clrUsed 5 gives 5; a block
    // table of 12 entries then caps either at 12.
    const int64_t full = int64_t{1} << info.bitCount;
    const int64_t used = header->clrUsed;
    int64_t entries = used >= 1 && used <= full ? used : full;
    if (entries > info.paletteEntries) entries = info.paletteEntries;
    return static_cast<int32_t>(entries);
}

bool EncodePng(PngWriteState* state, std::FILE* file, const PngWriteJob* job) {
    std::memset(state, 0, sizeof(*state));
    state->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, PngWarningSilent);
    if (state->png == nullptr) return false;
    state->info = png_create_info_struct(state->png);
    if (state->info == nullptr) {
        ReleaseWriteState(state);
        return false;
    }
    // PngErrorJump returns here with a nonzero value; only what state holds is released.
    if (setjmp(png_jmpbuf(state->png)) != 0) {
        ReleaseWriteState(state);
        return false;
    }
    png_structp png = state->png;
    png_infop info = state->info;
    const DibInfo& dib = job->info;
    png_init_io(png, file);

    // 1-, 4- and 8-bit blocks become palette images of the same depth; 24 and 32 bits become 8-bit
    // RGB and RGB with alpha.
    int colourType = PNG_COLOR_TYPE_PALETTE;
    int bitDepth = dib.bitCount;
    if (dib.bitCount == 24) {
        colourType = PNG_COLOR_TYPE_RGB;
        bitDepth = 8;
    } else if (dib.bitCount == 32) {
        colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        bitDepth = 8;
    }
    // Pixels may index past a short colour table; they are written as they
    // stand rather than failing the save.
    png_set_check_for_invalid_index(png, 0);
    png_set_compression_level(png, job->level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, job->filters);
    png_set_IHDR(png, info, static_cast<png_uint_32>(dib.width), static_cast<png_uint_32>(dib.height),
                 bitDepth, colourType, job->interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        const int32_t entries = PaletteEntries(dib);
        // A block without a colour table gives 0 entries, and a palette image cannot be written
        // without PLTE.
        if (entries < 1) {
            ReleaseWriteState(state);
            return false;
        }
        for (int32_t i = 0; i < entries; ++i) {
            // Entries are stored blue, green, red, spaced entrySize bytes apart.
            const uint8_t* entry = dib.colourTable + static_cast<int64_t>(dib.entrySize) * i;
            state->palette[i].red = entry[2];
            state->palette[i].green = entry[1];
            state->palette[i].blue = entry[0];
        }
        png_set_PLTE(png, info, state->palette, entries);
    }
    png_write_info(png, info);
    // Set after the header, as it changes only row data: the block's pixels are in
    // blue-green-red(-alpha) order.
    if (colourType != PNG_COLOR_TYPE_PALETTE) png_set_bgr(png);

    state->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(dib.height)));
    if (state->rows == nullptr) {
        ReleaseWriteState(state);
        return false;
    }
    for (int32_t y = 0; y < dib.height; ++y) {
        // PNG row 0 is the top; in a bottom-up block of height 3 it is stored row 2.
        const int32_t storedRow = dib.topDown ? y : dib.height - 1 - y;
        state->rows[y] = dib.bits + static_cast<int64_t>(storedRow) * dib.stride;
    }
    png_write_image(png, state->rows);
    png_write_end(png, info);
    ReleaseWriteState(state);
    return true;
}

bool WritePngBody(std::FILE* file, void* context) {
    PngWriteState state;
    return EncodePng(&state, file, static_cast<const PngWriteJob*>(context));
}

}  // namespace

namespace {

// Filters go through unchecked; the level must be a zlib level, 0..9.
bool PrepareJob(PackedDib* image, int32_t filters, bool interlace, int32_t level, PngWriteJob* job) {
    if (image == nullptr || DibGetInfo(image, &job->info) == 0) return false;
    const int32_t depth = job->info.bitCount;
    if (job->info.coreHeader != 0) return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return false;
    if (level < 0 || level > 9) return false;
    job->filters = filters;
    job->interlace = interlace;
    job->level = level;
    return true;
}

}  // namespace

bool PngSave(const char* path, PackedDib* image, int32_t filters, bool interlace) {
    PngWriteJob job{};
    return PrepareJob(image, filters, interlace, kPngSaveLevel, &job) && SafeSaveFile(path, WritePngBody, &job);
}

bool PngSaveMemory(PackedDib* image, int32_t filters, bool interlace, std::vector<uint8_t>* bytes,
                   int32_t level) {
    PngWriteJob job{};
    if (bytes == nullptr) return false;
    // Cleared before any check, so every false return leaves bytes empty.
    bytes->clear();
    return PrepareJob(image, filters, interlace, level, &job) && SaveToMemory(WritePngBody, &job, bytes);
}

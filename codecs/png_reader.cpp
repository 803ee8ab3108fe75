#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codecs/png_codec.h"
#include "codecs/png_error.h"
#include "imagelib/regular_file.h"

namespace {

constexpr size_t kSignatureBytes = 8;

// Where the file's bytes come from: an open file, or a memory span read from
// position on. Reads past the end are a library error.
struct PngInput {
    std::FILE* file;
    const uint8_t* data;
    size_t size;
    size_t position;
};

bool ReadInput(PngInput* input, uint8_t* out, size_t count) {
    if (input->file != nullptr) return std::fread(out, 1, count, input->file) == count;
    if (count > input->size - input->position) return false;
    std::memcpy(out, input->data + input->position, count);
    input->position += count;
    return true;
}

void PngReadBytes(png_structp png, png_bytep out, size_t count) {
    if (!ReadInput(static_cast<PngInput*>(png_get_io_ptr(png)), out, count)) {
        png_error(png, "read past the end of the data");
    }
}

// Leaves the input just behind a signature at its start or at
// kPngSignatureSkip bytes on; false when neither place holds one.
bool SkipSignature(PngInput* input) {
    uint8_t bytes[kPngSignatureSkip];
    if (!ReadInput(input, bytes, kSignatureBytes)) return false;
    if (png_sig_cmp(bytes, 0, kSignatureBytes) == 0) return true;
    if (!ReadInput(input, bytes, kPngSignatureSkip)) return false;
    return png_sig_cmp(bytes + kPngSignatureSkip - kSignatureBytes, 0, kSignatureBytes) == 0;
}

// Everything the decoder must release after a long jump lives here, in the
// caller's frame, never in locals of the function that calls setjmp.
struct PngReadState {
    png_structp png;
    png_infop info;
    png_infop endInfo;
    PackedDib* block;
    png_bytepp rows;
};

// The block layout chosen from the file's header, before anything is read.
struct PngLayout {
    int32_t depth;    // bits per pixel of the block
    int32_t entries;  // colour-table entries
    bool greyRamp;
};

int64_t RowStride(int64_t width, int64_t depth) { return (depth * width + 31) / 32 * 4; }

void ReleaseReadState(PngReadState* state) {
    std::free(state->rows);
    state->rows = nullptr;
    std::free(state->block);
    state->block = nullptr;
    png_destroy_read_struct(&state->png, &state->info, &state->endInfo);
}

// Asks libpng for the transformations that turn the file's samples into the
// block's pixels; false for a colour type this reader does not know.
bool ChooseLayout(png_structp png, png_infop info, int32_t bitDepth, int32_t colourType,
                  PngLayout* layout) {
    int32_t workDepth = bitDepth;
    if (bitDepth == 2) {
        png_set_packing(png);
        workDepth = 8;
    } else if (bitDepth == 16) {
        png_set_strip_16(png);
        workDepth = 8;
    }
    const int32_t rampEntries = 1 << (bitDepth < 8 ? bitDepth : 8);
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        *layout = {workDepth, rampEntries, true};
        return true;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        png_set_strip_alpha(png);
        *layout = {workDepth, rampEntries, true};
        return true;
    case PNG_COLOR_TYPE_PALETTE: {
        png_colorp palette = nullptr;
        int paletteEntries = 0;
        if (png_get_PLTE(png, info, &palette, &paletteEntries) == 0 || paletteEntries < 1) return false;
        const int32_t maxEntries = 1 << bitDepth;
        *layout = {workDepth, paletteEntries < maxEntries ? paletteEntries : maxEntries, false};
        return true;
    }
    case PNG_COLOR_TYPE_RGB:
        png_set_bgr(png);
        *layout = {24, 0, false};
        return true;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        png_set_bgr(png);
        *layout = {32, 0, false};
        return true;
    default:
        return false;
    }
}

void WriteColourTable(png_structp png, png_infop info, const PngLayout& layout, uint8_t* table) {
    if (layout.greyRamp) {
        for (int32_t i = 0; i < layout.entries; ++i) {
            const uint8_t level = static_cast<uint8_t>(i * 255 / (layout.entries - 1));
            uint8_t* entry = table + 4 * i;
            entry[0] = entry[1] = entry[2] = level;
            entry[3] = 0;
        }
        return;
    }
    png_colorp palette = nullptr;
    int paletteEntries = 0;
    png_get_PLTE(png, info, &palette, &paletteEntries);
    for (int32_t i = 0; i < layout.entries && i < paletteEntries; ++i) {
        uint8_t* entry = table + 4 * i;
        entry[0] = palette[i].blue;
        entry[1] = palette[i].green;
        entry[2] = palette[i].red;
        entry[3] = 0;
    }
}

PackedDib* DecodePng(PngReadState* state, PngInput* input) {
    std::memset(state, 0, sizeof(*state));
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, PngWarningSilent);
    if (state->png == nullptr) return nullptr;
    state->info = png_create_info_struct(state->png);
    state->endInfo = png_create_info_struct(state->png);
    if (state->info == nullptr || state->endInfo == nullptr) {
        ReleaseReadState(state);
        return nullptr;
    }
    if (setjmp(png_jmpbuf(state->png)) != 0) {
        ReleaseReadState(state);
        return nullptr;
    }
    png_structp png = state->png;
    png_infop info = state->info;
    png_set_read_fn(png, input, PngReadBytes);
    // The header is refused before any row memory exists when it claims more
    // than an image may hold.
    png_set_user_limits(png, kDibMaxSide, kDibMaxSide);
    // No ancillary chunk is used. Skipped unread, a hostile one cannot make
    // the library allocate the up to 2 GiB its length field claims (text and
    // profile chunks are otherwise buffered whole).
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_sig_bytes(png, static_cast<int>(kSignatureBytes));
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    PngLayout layout{};
    if (width < 1 || width > kDibMaxSide || height < 1 || height > kDibMaxSide ||
        !ChooseLayout(png, info, bitDepth, colourType, &layout)) {
        ReleaseReadState(state);
        return nullptr;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int64_t stride = RowStride(width, layout.depth);
    if (static_cast<int64_t>(png_get_rowbytes(png, info)) > stride) {
        ReleaseReadState(state);
        return nullptr;
    }
    const int64_t tableBytes = 4 * static_cast<int64_t>(layout.entries);
    const int64_t imageBytes = stride * static_cast<int64_t>(height);
    const int64_t blockBytes = static_cast<int64_t>(sizeof(BitmapInfoHeader)) + tableBytes + imageBytes;
    // Zeroed: libpng fills only the row bytes, not the padding to the stride.
    state->block = DibAllocBlock(static_cast<size_t>(blockBytes), true);
    state->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (state->block == nullptr || state->rows == nullptr) {
        ReleaseReadState(state);
        return nullptr;
    }
    BitmapInfoHeader header{};
    header.size = kInfoHeaderSize;
    header.width = static_cast<int32_t>(width);
    header.height = static_cast<int32_t>(height);
    header.planes = 1;
    header.bitCount = static_cast<uint16_t>(layout.depth);
    header.compression = kBiRgb;
    header.sizeImage = static_cast<uint32_t>(imageBytes);
    header.clrUsed = static_cast<uint32_t>(layout.entries);
    std::memcpy(state->block, &header, sizeof(header));
    uint8_t* table = state->block + sizeof(header);
    WriteColourTable(png, info, layout, table);
    // PNG row 0 is the top row, the block's last. The padding behind each
    // row's pixels is cleared, as the library never writes it.
    uint8_t* bits = table + tableBytes;
    const size_t rowBytes = png_get_rowbytes(png, info);
    for (png_uint_32 y = 0; y < height; ++y) {
        uint8_t* row = bits + (height - 1 - y) * stride;
        std::memset(row + rowBytes, 0, static_cast<size_t>(stride) - rowBytes);
        state->rows[y] = row;
    }

    png_read_image(png, state->rows);
    png_read_end(png, state->endInfo);

    PackedDib* block = state->block;
    state->block = nullptr;
    ReleaseReadState(state);
    return block;
}

}  // namespace

PackedDib* PngLoad(const char* path, int64_t offset) {
    if (path == nullptr || offset < 0) return nullptr;
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return nullptr;
    PackedDib* block = nullptr;
    PngInput input{file, nullptr, 0, 0};
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && SkipSignature(&input)) {
        PngReadState state;
        block = DecodePng(&state, &input);
    }
    std::fclose(file);
    return block;
}

PackedDib* PngLoadMemory(const uint8_t* data, size_t size) {
    if (data == nullptr) return nullptr;
    PngInput input{nullptr, data, size, 0};
    if (!SkipSignature(&input)) return nullptr;
    PngReadState state;
    return DecodePng(&state, &input);
}

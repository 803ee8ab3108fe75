#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "codecs/jpeg_codec.h"
#include "codecs/jpeg_error.h"
#include "codecs/jpeg_limits.h"
#include "imagelib/regular_file.h"

namespace {

// Where the compressed stream comes from: an open file positioned at the
// stream, or a memory span; bytes: how many there are from the stream's
// start to the end.
struct JpegSource {
    std::FILE* file;
    const uint8_t* data;
    int64_t bytes;
};

// Everything the decoder must release after a long jump lives here, in the
// caller's frame, never in locals of the function that calls setjmp.
struct JpegReadState {
    jpeg_decompress_struct codec;
    JpegErrorManager errors;
    PackedDib* block;
};

struct JpegScale {
    int32_t denominator;
    int32_t maxPasses;
};

JpegScale ThumbnailScale(int32_t imageWidth, int32_t imageHeight, const int32_t* box) {
    const int32_t across = box[0] > 0 ? imageWidth / box[0] : 1;
    const int32_t down = box[1] > 0 ? imageHeight / box[1] : 1;
    const int32_t ratio = across > down ? across : down;
    if (ratio <= 1) return {1, kJpegFullScalePasses};
    if (ratio == kJpegHalfScaleRatio) return {2, kJpegHalfScalePasses};
    if (ratio <= kJpegQuarterScaleRatio) return {4, kJpegQuarterScalePasses};
    return {8, kJpegEighthScalePasses};
}

// The blocks the stream codes, over every component. A Huffman-coded stream
// spends at least one bit on each block in its first scan of it (a DC code,
// or a DC and an end-of-block code), so a stream of n bytes holds at most 8n
// blocks; an arithmetic coder can code a flat block in a tiny part of a bit.
int64_t CodedBlocks(j_decompress_ptr codec) {
    int64_t blocks = 0;
    for (int32_t c = 0; c < codec->num_components; ++c) {
        const jpeg_component_info& component = codec->comp_info[c];
        blocks += static_cast<int64_t>(component.width_in_blocks) * component.height_in_blocks;
    }
    return blocks;
}

// Thumbnail mode refuses what a full decode would refuse (a side above the
// image library's limit) and a size the stream's bytes cannot hold, before
// anything is allocated: a few hundred bytes may declare a picture whose
// decoding costs seconds and hundreds of megabytes, and the thumbnail list
// decodes on the window thread.
bool ThumbnailStreamFits(j_decompress_ptr codec, int64_t streamBytes) {
    if (codec->image_width > kJpegMaxOutputSide || codec->image_height > kJpegMaxOutputSide) return false;
    return codec->arith_code != 0 || CodedBlocks(codec) <= streamBytes * 8;
}

int64_t RowStride24(int64_t width) { return (24 * width + 31) / 32 * 4; }

// Converts one decoded row of grey or CMYK samples into blue, green, red.
void ConvertRow(const JSAMPLE* samples, int32_t components, int32_t width, uint8_t* out) {
    if (components == 1) {
        for (int32_t x = 0; x < width; ++x) {
            out[0] = out[1] = out[2] = samples[x];
            out += 3;
        }
        return;
    }
    for (int32_t x = 0; x < width; ++x) {
        const int32_t k = samples[3];
        out[0] = static_cast<uint8_t>(samples[2] * k / 255);
        out[1] = static_cast<uint8_t>(samples[1] * k / 255);
        out[2] = static_cast<uint8_t>(samples[0] * k / 255);
        samples += 4;
        out += 3;
    }
}

// Reads the rows of the current output pass into the bottom-up block. RGB
// streams are decoded straight into the block in blue-green-red order. With
// stopAtEnd the pass ends at the row during which the data ran out; data
// that ran out before the pass began was made up already (a stream of
// several sequential scans is read whole before its first row is given).
// Returns the number of rows the pass wrote.
int32_t ReadRows(j_decompress_ptr codec, const JpegErrorManager& errors, bool stopAtEnd, PackedDib* block,
                 JSAMPARRAY rowBuffer) {
    const int32_t width = static_cast<int32_t>(codec->output_width);
    const int32_t height = static_cast<int32_t>(codec->output_height);
    const int32_t components = codec->out_color_components;
    const int64_t stride = RowStride24(width);
    uint8_t* bits = block + sizeof(BitmapInfoHeader);
    const bool endedBefore = errors.dataEnded;
    while (codec->output_scanline < codec->output_height && !(stopAtEnd && errors.dataEnded && !endedBefore)) {
        const int32_t row = static_cast<int32_t>(codec->output_scanline);
        uint8_t* out = bits + (height - 1 - row) * stride;
        JSAMPROW target = components == 3 ? out : rowBuffer[0];
        if (jpeg_read_scanlines(codec, &target, 1) != 1) break;
        if (components != 3) ConvertRow(rowBuffer[0], components, width, out);
    }
    return static_cast<int32_t>(codec->output_scanline);
}

// Rows from firstRow down, which no pass reached, show the mid grey the
// library shows where data is missing.
void FillMissingRows(PackedDib* block, int32_t firstRow) {
    const int32_t width = reinterpret_cast<const BitmapInfoHeader*>(block)->width;
    const int32_t height = reinterpret_cast<const BitmapInfoHeader*>(block)->height;
    if (firstRow >= height) return;
    // Bottom-up: rows firstRow..height-1 from the top are the block's first ones.
    std::memset(block + sizeof(BitmapInfoHeader), kJpegMissingDataGrey,
                static_cast<size_t>((height - firstRow) * RowStride24(width)));
}

PackedDib* DecodeJpeg(JpegReadState* state, const JpegSource* source, const int32_t* box, JpegDecodeReport* report) {
    j_decompress_ptr codec = &state->codec;
    std::memset(codec, 0, sizeof(*codec));
    state->block = nullptr;
    codec->err = JpegUseErrorManager(&state->errors);
    if (setjmp(state->errors.jump) != 0) {
        report->dataEnded = state->errors.dataEnded;
        jpeg_destroy_decompress(codec);
        std::free(state->block);
        state->block = nullptr;
        return nullptr;
    }
    jpeg_create_decompress(codec);
    codec->mem->max_memory_to_use = kJpegMaxLibraryMemory;
    if (source->file != nullptr) {
        jpeg_stdio_src(codec, source->file);
    } else {
        jpeg_mem_src(codec, source->data, static_cast<unsigned long>(source->bytes));
    }
    jpeg_read_header(codec, TRUE);

    bool buffered = false;
    int32_t maxPasses = 1;
    if (box != nullptr && !ThumbnailStreamFits(codec, source->bytes)) {
        jpeg_destroy_decompress(codec);
        return nullptr;
    }
    if (box != nullptr) {
        const JpegScale scale = ThumbnailScale(static_cast<int32_t>(codec->image_width),
                                               static_cast<int32_t>(codec->image_height), box);
        codec->scale_num = 1;
        codec->scale_denom = static_cast<unsigned int>(scale.denominator);
        buffered = codec->progressive_mode != 0;
        codec->buffered_image = buffered ? TRUE : FALSE;
        maxPasses = scale.maxPasses;
        codec->do_fancy_upsampling = FALSE;
        codec->do_block_smoothing = FALSE;
        codec->two_pass_quantize = FALSE;
        codec->dct_method = JDCT_IFAST;
        codec->dither_mode = JDITHER_NONE;
    }
    if (codec->out_color_space == JCS_RGB) codec->out_color_space = JCS_EXT_BGR;
    jpeg_calc_output_dimensions(codec);

    const int32_t components = codec->out_color_components;
    const bool knownLayout = components == 1 || components == 3 || components == 4;
    if (!knownLayout || codec->output_width < 1 || codec->output_width > kJpegMaxOutputSide ||
        codec->output_height < 1 || codec->output_height > kJpegMaxOutputSide) {
        jpeg_destroy_decompress(codec);
        return nullptr;
    }
    state->block = DibAllocate24(static_cast<int32_t>(codec->output_width),
                                 static_cast<int32_t>(codec->output_height));
    if (state->block == nullptr) {
        jpeg_destroy_decompress(codec);
        return nullptr;
    }
    JSAMPARRAY rowBuffer = nullptr;
    if (components != 3) {
        rowBuffer = (*codec->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(codec), JPOOL_IMAGE,
                                                codec->output_width * components, 1);
    }
    jpeg_start_decompress(codec);

    // A thumbnail stops where the data ends rather than decoding made-up
    // data to the last row; a full decode shows the picture as the library
    // completes it.
    const bool stopAtEnd = box != nullptr;
    int32_t rowsShown = 0;
    for (int32_t passes = 1;; ++passes) {
        if (!buffered) {
            rowsShown = ReadRows(codec, state->errors, stopAtEnd, state->block, rowBuffer);
            report->rowsDecoded += rowsShown;
            if (rowsShown == static_cast<int32_t>(codec->output_height)) jpeg_finish_decompress(codec);
            break;
        }
        jpeg_start_output(codec, codec->input_scan_number);
        const int32_t rows = ReadRows(codec, state->errors, stopAtEnd, state->block, rowBuffer);
        report->rowsDecoded += rows;
        rowsShown = rows > rowsShown ? rows : rowsShown;
        if (stopAtEnd && state->errors.dataEnded) break;
        jpeg_finish_output(codec);
        const bool lastScanShown =
            jpeg_input_complete(codec) && codec->input_scan_number == codec->output_scan_number;
        if (lastScanShown || passes >= maxPasses) break;
    }
    FillMissingRows(state->block, rowsShown);
    report->dataEnded = state->errors.dataEnded;
    jpeg_destroy_decompress(codec);
    PackedDib* block = state->block;
    state->block = nullptr;
    return block;
}

}  // namespace

PackedDib* JpegLoad(const char* path, int64_t offset, const int32_t* thumbnailBox) {
    if (path == nullptr || offset < 0) return nullptr;
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return nullptr;
    PackedDib* block = nullptr;
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0) {
        struct stat status {};
        const int64_t bytes = ::fstat(::fileno(file), &status) == 0 ? status.st_size - offset : 0;
        const JpegSource source{file, nullptr, bytes};
        JpegReadState state;
        JpegDecodeReport report;
        block = DecodeJpeg(&state, &source, thumbnailBox, &report);
    }
    std::fclose(file);
    return block;
}

PackedDib* JpegLoadMemory(const uint8_t* data, size_t size, const int32_t* thumbnailBox, JpegDecodeReport* report) {
    JpegDecodeReport unused;
    if (report == nullptr) report = &unused;
    *report = JpegDecodeReport{};
    if (data == nullptr || size == 0) return nullptr;
    const JpegSource source{nullptr, data, static_cast<int64_t>(size)};
    JpegReadState state;
    return DecodeJpeg(&state, &source, thumbnailBox, report);
}

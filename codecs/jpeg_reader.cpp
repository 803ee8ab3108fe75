#include <cstdlib>
#include <cstring>

#include "codecs/jpeg_codec.h"
#include "codecs/jpeg_error.h"
#include "codecs/jpeg_limits.h"
#include "imagelib/regular_file.h"

namespace {

// Where the compressed stream comes from: an open file positioned at the
// stream, or a memory span.
struct JpegSource {
    std::FILE* file;
    const uint8_t* data;
    size_t size;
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

// The bytes of the whole-image coefficient store a buffered decode of the
// stream allocates: each component's blocks, rounded up to whole MCUs.
int64_t CoefficientStoreBytes(j_decompress_ptr codec) {
    int64_t bytes = 0;
    for (int32_t c = 0; c < codec->num_components; ++c) {
        const jpeg_component_info& component = codec->comp_info[c];
        const int64_t across = (static_cast<int64_t>(component.width_in_blocks) + component.h_samp_factor - 1) /
                               component.h_samp_factor * component.h_samp_factor;
        const int64_t down = (static_cast<int64_t>(component.height_in_blocks) + component.v_samp_factor - 1) /
                             component.v_samp_factor * component.v_samp_factor;
        bytes += across * down * static_cast<int64_t>(sizeof(JBLOCK));
    }
    return bytes;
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

// Reads every row of the current output pass into the bottom-up block. RGB
// streams are decoded straight into the block in blue-green-red order.
void ReadRows(j_decompress_ptr codec, PackedDib* block, JSAMPARRAY rowBuffer) {
    const int32_t width = static_cast<int32_t>(codec->output_width);
    const int32_t height = static_cast<int32_t>(codec->output_height);
    const int32_t components = codec->out_color_components;
    const int64_t stride = RowStride24(width);
    uint8_t* bits = block + sizeof(BitmapInfoHeader);
    while (codec->output_scanline < codec->output_height) {
        const int32_t row = static_cast<int32_t>(codec->output_scanline);
        uint8_t* out = bits + (height - 1 - row) * stride;
        JSAMPROW target = components == 3 ? out : rowBuffer[0];
        if (jpeg_read_scanlines(codec, &target, 1) != 1) return;
        if (components != 3) ConvertRow(rowBuffer[0], components, width, out);
    }
}

PackedDib* DecodeJpeg(JpegReadState* state, const JpegSource* source, const int32_t* box) {
    j_decompress_ptr codec = &state->codec;
    std::memset(codec, 0, sizeof(*codec));
    state->block = nullptr;
    codec->err = JpegUseErrorManager(&state->errors);
    if (setjmp(state->errors.jump) != 0) {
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
        jpeg_mem_src(codec, source->data, static_cast<unsigned long>(source->size));
    }
    jpeg_read_header(codec, TRUE);

    bool buffered = false;
    int32_t maxPasses = 1;
    if (box != nullptr && codec->progressive_mode != 0 &&
        CoefficientStoreBytes(codec) > kJpegThumbnailMaxCoefficientBytes) {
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

    for (int32_t passes = 1;; ++passes) {
        if (!buffered) {
            ReadRows(codec, state->block, rowBuffer);
            jpeg_finish_decompress(codec);
            break;
        }
        jpeg_start_output(codec, codec->input_scan_number);
        ReadRows(codec, state->block, rowBuffer);
        jpeg_finish_output(codec);
        const bool lastScanShown =
            jpeg_input_complete(codec) && codec->input_scan_number == codec->output_scan_number;
        if (lastScanShown || passes >= maxPasses) break;
    }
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
        const JpegSource source{file, nullptr, 0};
        JpegReadState state;
        block = DecodeJpeg(&state, &source, thumbnailBox);
    }
    std::fclose(file);
    return block;
}

PackedDib* JpegLoadMemory(const uint8_t* data, size_t size, const int32_t* thumbnailBox) {
    if (data == nullptr || size == 0) return nullptr;
    const JpegSource source{nullptr, data, size};
    JpegReadState state;
    return DecodeJpeg(&state, &source, thumbnailBox);
}

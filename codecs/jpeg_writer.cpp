/*
 * Writes a 24- or 32-bit packed bitmap as a JPEG file or memory buffer through libjpeg. JpegSave
 * and JpegSaveMemory check the bitmap and gather its layout and the settings in a JpegWriteJob.
 * They then hand WriteJpegBody to SafeSaveFile or SaveToMemory, which call it with an open stream.
 * EncodeJpeg sets the library up and feeds rows top first, converting them when they carry alpha
 * or must be grey. It returns false when the library's error handler long-jumps back.
 */
#include <cstring>

#include "codecs/jpeg_codec.h"
#include "codecs/jpeg_error.h"
#include "codecs/safe_save.h"

namespace {

// Carries the settings through the void* context of the save routines. The flags mean on when
// nonzero, and quality and smoothing are clamped only when used.
struct JpegWriteJob {
    DibInfo info;
    int32_t quality;
    int32_t smoothing;
    int32_t progressive;
    int32_t subsample411;
    int32_t greyscale;
};

// The compress object and its error manager live in the caller's frame, so
// nothing the jump skips over needs a destructor.
struct JpegWriteState {
    jpeg_compress_struct codec;
    JpegErrorManager errors;
};

// Keeps a setting in 0..100: 150 gives 100, -5 gives 0.
int32_t Clamp100(int32_t value) { return value < 0 ? 0 : (value > 100 ? 100 : value); }

int32_t Luminance(int32_t red, int32_t green, int32_t blue) {
    // Integer weights summing to 1000: pure red 255 gives 76245 / 1000 = 76.
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

// Composites a level over white by its alpha.
int32_t OverWhite(int32_t level, int32_t alpha) { return (level * alpha + 255 * (255 - alpha)) / 255; }

// Converts one row of the block (blue, green, red[, alpha]) into the samples
// the compressor takes: red, green, blue, or one grey level.
void ConvertRow(const uint8_t* pixels, int32_t width, bool hasAlpha, bool greyscale, JSAMPLE* out) {
    const int32_t pixelBytes = hasAlpha ? 4 : 3;
    for (int32_t x = 0; x < width; ++x, pixels += pixelBytes) {
        // Without alpha the pixel counts as opaque. With it, level 0 at alpha 128 becomes (0 + 255
        // * 127) / 255 = 127, half-way to white.
        const int32_t alpha = hasAlpha ? pixels[3] : 255;
        if (greyscale) {
            const int32_t grey = Luminance(pixels[2], pixels[1], pixels[0]);
            *out++ = static_cast<JSAMPLE>(hasAlpha ? OverWhite(grey, alpha) : grey);
            continue;
        }
        // Channels are read from index 2 down, turning blue-green-red storage into red-green-blue
        // samples.
        for (int32_t channel = 2; channel >= 0; --channel) {
            const int32_t level = pixels[channel];
            *out++ = static_cast<JSAMPLE>(hasAlpha ? OverWhite(level, alpha) : level);
        }
    }
}

bool EncodeJpeg(JpegWriteState* state, std::FILE* file, const JpegWriteJob* job) {
    j_compress_ptr codec = &state->codec;
    std::memset(codec, 0, sizeof(*codec));
    codec->err = JpegUseErrorManager(&state->errors);
    // A fatal library error in any later step long-jumps here; destroying the object frees what
    // the library allocated, and the caller sees failure.
    if (setjmp(state->errors.jump) != 0) {
        jpeg_destroy_compress(codec);
        return false;
    }
    jpeg_create_compress(codec);
    jpeg_stdio_dest(codec, file);

    const DibInfo& info = job->info;
    const bool hasAlpha = info.bitCount == 32;
    const bool greyscale = job->greyscale != 0;
    // A 24-bit colour row is already in an order the library takes, so it is
    // handed over without a copy.
    const bool direct = !hasAlpha && !greyscale;
    codec->image_width = static_cast<JDIMENSION>(info.width);
    codec->image_height = static_cast<JDIMENSION>(info.height);
    codec->input_components = greyscale ? 1 : 3;
    // The input colour space is set before jpeg_set_defaults, which chooses the stream's colour
    // space from it. Only afterwards is direct input relabelled as blue-green-red.
    codec->in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(codec);
    if (direct) codec->in_color_space = JCS_EXT_BGR;
    // TRUE forces the quantization table entries into the baseline range.
    jpeg_set_quality(codec, Clamp100(job->quality), TRUE);
    if (job->progressive != 0) jpeg_simple_progression(codec);
    // The library's defaults halve chrominance both ways; resetting every slot to 1 x 1 keeps full
    // resolution.
    if (job->subsample411 == 0) JpegSetSampling(codec, 1, 1);
    // Optimized Huffman tables are computed in an extra pass over the data.
    codec->optimize_coding = TRUE;
    codec->smoothing_factor = Clamp100(job->smoothing);
    jpeg_start_compress(codec, TRUE);

    JSAMPARRAY rowBuffer = nullptr;
    if (!direct) {
        // The buffer holds three samples a pixel, enough for colour; grey uses the first width of
        // them. The image pool is freed with the object.
        rowBuffer = (*codec->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(codec), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(info.width * 3), 1);
    }
    for (int32_t y = 0; y < info.height; ++y) {
        // JPEG rows go top first, so in a bottom-up block of height 3 the first row written is
        // stored row 2.
        const int32_t storedRow = info.topDown ? y : info.height - 1 - y;
        uint8_t* pixels = info.bits + static_cast<int64_t>(storedRow) * info.stride;
        JSAMPROW row = pixels;
        if (!direct) {
            ConvertRow(pixels, info.width, hasAlpha, greyscale, rowBuffer[0]);
            row = rowBuffer[0];
        }
        jpeg_write_scanlines(codec, &row, 1);
    }
    jpeg_finish_compress(codec);
    jpeg_destroy_compress(codec);
    return true;
}

// The write state is a local here, outside EncodeJpeg, whose setjmp the error handler jumps back
// to.
bool WriteJpegBody(std::FILE* file, void* context) {
    JpegWriteState state;
    return EncodeJpeg(&state, file, static_cast<const JpegWriteJob*>(context));
}

}  // namespace

void JpegSetSampling(jpeg_compress_struct* codec, int32_t horizontal, int32_t vertical) {
    // Every slot up to MAX_COMPONENTS is set, whatever the number of components in use.
    for (int32_t slot = 0; slot < MAX_COMPONENTS; ++slot) {
        codec->comp_info[slot].h_samp_factor = horizontal;
        codec->comp_info[slot].v_samp_factor = vertical;
    }
}

int32_t JpegSave(const char* path, PackedDib* image, int32_t quality, int32_t smoothing,
                 int32_t progressive, int32_t subsample411, int32_t greyscale) {
    JpegWriteJob job{};
    if (image == nullptr || DibGetInfo(image, &job.info) == 0) return 0;
    // Only the 40-byte-header layout with 24 or 32 bits is written; anything else fails before
    // SafeSaveFile is called.
    if (job.info.coreHeader != 0 || (job.info.bitCount != 24 && job.info.bitCount != 32)) return 0;
    job.quality = quality;
    job.smoothing = smoothing;
    job.progressive = progressive;
    job.subsample411 = subsample411;
    job.greyscale = greyscale;
    return SafeSaveFile(path, WriteJpegBody, &job) ? 1 : 0;
}

bool JpegSaveMemory(PackedDib* image, int32_t quality, std::vector<uint8_t>* bytes) {
    JpegWriteJob job{};
    if (bytes == nullptr) return false;
    // Cleared first, so the early failures leave bytes empty. The zeroed job gives baseline,
    // unsmoothed, full-resolution colour.
    bytes->clear();
    if (image == nullptr || DibGetInfo(image, &job.info) == 0) return false;
    if (job.info.coreHeader != 0 || (job.info.bitCount != 24 && job.info.bitCount != 32)) return false;
    job.quality = quality;
    return SaveToMemory(WriteJpegBody, &job, bytes);
}

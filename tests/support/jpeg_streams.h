#pragma once
// JPEG streams made with libjpeg in memory, for the reader's tests and
// benchmarks: flat pictures of any size that cost little to make and to
// store, and frame headers rewritten to declare a size the data does not
// hold.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// One colour (red 200, green 120, blue 40) over width x height pixels,
// quality 90 with optimised Huffman tables, or arithmetic-coded. lumaSampling
// 1: nothing subsampled, 2: chroma halved both ways (4:2:0).
inline std::vector<uint8_t> FlatJpeg(int32_t width, int32_t height, bool progressive, int32_t lumaSampling,
                                     bool arithmetic = false) {
    jpeg_compress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = static_cast<JDIMENSION>(width);
    codec.image_height = static_cast<JDIMENSION>(height);
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, 90, TRUE);
    codec.comp_info[0].h_samp_factor = lumaSampling;
    codec.comp_info[0].v_samp_factor = lumaSampling;
    codec.optimize_coding = arithmetic ? FALSE : TRUE;
    codec.arith_code = arithmetic ? TRUE : FALSE;
    if (progressive) jpeg_simple_progression(&codec);
    jpeg_start_compress(&codec, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (size_t i = 0; i < row.size(); i += 3) {
        row[i] = 200;
        row[i + 1] = 120;
        row[i + 2] = 40;
    }
    JSAMPROW rowPointer = row.data();
    for (int32_t y = 0; y < height; ++y) jpeg_write_scanlines(&codec, &rowPointer, 1);
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Writes a new frame size into the first start-of-frame segment (baseline,
// extended, progressive, or either arithmetic one), leaving the coded data as it was.
// False when the stream has none.
inline bool PatchJpegFrameSize(std::vector<uint8_t>& jpeg, int32_t width, int32_t height) {
    for (size_t i = 0; i + 9 < jpeg.size(); ++i) {
        const uint8_t marker = jpeg[i + 1];
        if (jpeg[i] == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA)) {
            // Height and width, big-endian, behind the marker, length and precision.
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return true;
        }
    }
    return false;
}

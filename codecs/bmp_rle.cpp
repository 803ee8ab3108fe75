/*
 * Decodes and encodes the BI_RLE8 and BI_RLE4 run-length streams of bitmaps. RleDecodeStream reads
 * two-byte commands and writes pixels through RleCanvas, which tracks a stored row and x position
 * and refuses any write outside stride times height bytes. RleDecode takes the encoded length from
 * the source header's image-size field. RleEncode walks the destination's stored rows and maps
 * each one back to a source row. EncodeRow splits each row into repeated runs and literal groups
 * and writes them through RleWriter, whose capacity is the destination image size; once that
 * capacity is reached, encoding fails.
 */
#include <cstddef>
#include <cstring>

#include "codecs/bmp_codec.h"
#include "codecs/bmp_format.h"

namespace {

// Byte offset of the image-size field inside BITMAPINFOHEADER.
constexpr size_t kSizeImageFieldOffset = offsetof(BitmapInfoHeader, sizeImage);

// Writes decoded pixels at (stored row, x) of the destination. Runs are not
// clipped at the row end: x past the width goes on into the next stored
// row's bytes, as the stream format has always been read. A write at or past
// the end of the pixel rows is refused and ends decoding.
class RleCanvas {
public:
    // end_ is the byte size of the pixel rows; for example, stride 12 and height 5 give 60.
    explicit RleCanvas(const DibInfo* destination)
        : bits_(destination->bits),
          stride_(destination->stride),
          end_(static_cast<int64_t>(destination->stride) * destination->height),
          bitCount_(destination->bitCount) {}

    bool Inside() const {
        const int64_t at = ByteAt();
        return at >= 0 && at < end_;
    }

    bool Put(uint8_t index) {
        if (!Inside()) return false;
        uint8_t* byte = bits_ + ByteAt();
        if (bitCount_ == 8) {
            *byte = index;
        } else {
            // Even x is the high nibble and odd x the low one; x 3 sets the low nibble of byte 1
            // and keeps the other nibble.
            const int32_t shift = (x_ & 1) == 0 ? 4 : 0;
            *byte = static_cast<uint8_t>((*byte & ~(0x0F << shift)) | ((index & 0x0F) << shift));
        }
        ++x_;
        return true;
    }

    void EndOfLine() {
        x_ = 0;
        ++row_;
    }

    // Delta offsets are single stream bytes, from 0 to 255 each; the new position is checked by
    // Inside at the next write, not here.
    void Move(int64_t dx, int64_t dy) {
        x_ += dx;
        row_ += dy;
    }

private:
    // For 4-bit pixels with stride 8, row 2 and x 5 give byte 16 + 2 = 18.
    int64_t ByteAt() const { return row_ * stride_ + (bitCount_ == 8 ? x_ : x_ / 2); }

    uint8_t* bits_;
    int64_t stride_;
    int64_t end_;
    int32_t bitCount_;
    int64_t row_ = 0;
    int64_t x_ = 0;
};

// Pixel i of an encoded run of byte value: 4-bit runs alternate the high and
// the low nibble, high first.
uint8_t RunPixel(uint8_t value, int32_t i, int32_t bitCount) {
    if (bitCount == 8) return value;
    // A 4-bit run of 0xAB gives A, B, A, B and so on.
    return static_cast<uint8_t>((i & 1) == 0 ? value >> 4 : value & 0x0F);
}

// Bounded output into the destination's pixel area.
class RleWriter {
public:
    RleWriter(uint8_t* out, int64_t capacity) : out_(out), capacity_(capacity) {}

    void Put(uint8_t byte) {
        // Once capacity is reached, later bytes are dropped and full_ stays set, so RleEncode
        // returns 0.
        if (written_ >= capacity_) {
            full_ = true;
            return;
        }
        out_[written_++] = byte;
    }

    bool Full() const { return full_; }
    int64_t Written() const { return written_; }

private:
    uint8_t* out_;
    int64_t capacity_;
    int64_t written_ = 0;
    bool full_ = false;
};

// Pending literal bytes go out one by one as runs of one byte when there are
// fewer than three, else as one absolute run padded to an even length.
void FlushLiterals(RleWriter& writer, const uint8_t* bytes, int32_t count, int32_t pixelsPerByte) {
    // An absolute run needs at least three pixels, because escape values 0 to 2 mean end of line,
    // end of bitmap and delta.
    if (count < kRleMinAbsoluteRun) {
        for (int32_t i = 0; i < count; ++i) {
            writer.Put(static_cast<uint8_t>(pixelsPerByte));
            writer.Put(bytes[i]);
        }
        return;
    }
    writer.Put(kRleEscape);
    // The count is in pixels: 5 bytes of 4-bit data give 10. An odd byte count gets a pad byte, so
    // the next command starts at an even offset, matching the decoder's rounding.
    writer.Put(static_cast<uint8_t>(count * pixelsPerByte));
    for (int32_t i = 0; i < count; ++i) writer.Put(bytes[i]);
    if ((count & 1) != 0) writer.Put(0);
}

// The run is capped at maxRun; in the row 7 7 7 2, starting at 0 gives 3.
int32_t EqualRun(const uint8_t* row, int32_t start, int32_t rowBytes, int32_t maxRun) {
    if (start >= rowBytes) return 0;
    int32_t length = 1;
    while (start + length < rowBytes && row[start + length] == row[start] && length < maxRun) ++length;
    return length;
}

void EncodeRow(RleWriter& writer, const uint8_t* row, int32_t rowBytes, int32_t bitCount) {
    const int32_t pixelsPerByte = bitCount == 8 ? 1 : 2;
    const int32_t maxRun = bitCount == 8 ? kRleMaxByteRun8 : kRleMaxByteRun4;
    int32_t pendingStart = 0;
    int32_t pending = 0;
    int32_t i = 0;
    while (i < rowBytes) {
        const int32_t length = EqualRun(row, i, rowBytes, maxRun);
        const int32_t next = EqualRun(row, i + length, rowBytes, maxRun);
        // A repeated run is written on its own when no literals are pending, when it is longer
        // than 3, or when it and the following run total more than 5. A shorter run joins the
        // pending literals, because breaking an absolute run costs extra bytes.
        const bool alone = length > 1 && (pending == 0 || length > 3 || length + next > 5);
        // The count byte holds at most 255 pixels; with 4-bit data, 127 pending bytes plus one
        // more give 256 pixels, so the pending group is flushed first.
        const bool overflow = (pending + length) * pixelsPerByte > kRleMaxRunPixels;
        if (alone || overflow) {
            FlushLiterals(writer, row + pendingStart, pending, pixelsPerByte);
            pending = 0;
            // When only the overflow forced the flush and the run is a single byte, that byte
            // starts a new pending group.
            if (length >= 2) {
                writer.Put(static_cast<uint8_t>(length * pixelsPerByte));
                writer.Put(row[i]);
            } else {
                pendingStart = i;
                pending = 1;
            }
        } else {
            if (pending == 0) pendingStart = i;
            pending += length;
        }
        i += length;
    }
    FlushLiterals(writer, row + pendingStart, pending, pixelsPerByte);
}

}  // namespace

void RleDecodeStream(const uint8_t* data, int64_t dataSize, const DibInfo* destination) {
    if (data == nullptr || destination == nullptr || destination->bits == nullptr) return;
    const int32_t bitCount = destination->bitCount;
    // Only 8- and 4-bit destinations are decoded; any other bit count leaves the destination
    // untouched.
    if (bitCount != 8 && bitCount != 4) return;
    RleCanvas canvas(destination);
    int64_t pos = 0;
    // Every command takes two bytes. Decoding stops when the stream runs short or the position has
    // left the pixel area, for example after an end of line on the last row.
    while (pos + 2 <= dataSize && canvas.Inside()) {
        const uint8_t count = data[pos];
        const uint8_t value = data[pos + 1];
        pos += 2;
        if (count != kRleEscape) {
            for (int32_t i = 0; i < count; ++i) {
                // A 4-bit count is in pixels, not bytes: count 5 with value 0x12 gives 1, 2, 1, 2,
                // 1.
                if (!canvas.Put(RunPixel(value, i, bitCount))) return;
            }
            continue;
        }
        if (value == kRleEndOfLine) {
            canvas.EndOfLine();
        } else if (value == kRleEndOfBitmap) {
            return;
        } else if (value == kRleDelta) {
            // A delta needs two more bytes; a stream that ends in the middle of one stops
            // decoding.
            if (pos + 2 > dataSize) return;
            canvas.Move(data[pos], data[pos + 1]);
            pos += 2;
        } else {
            // Absolute run: value pixels, one per byte or one per nibble.
            const int64_t bytes = bitCount == 8 ? value : (value + 1) / 2;
            // A 4-bit absolute run of 5 pixels reads the nibbles of 3 bytes.
            for (int32_t i = 0; i < value; ++i) {
                const int64_t at = pos + (bitCount == 8 ? i : i / 2);
                if (at >= dataSize) return;
                if (!canvas.Put(RunPixel(data[at], i, bitCount))) return;
            }
            // The bytes consumed are rounded up to an even count: 3 becomes 4 and 4 stays 4.
            pos += (bytes + 1) & ~static_cast<int64_t>(1);
        }
    }
}

void RleDecode(const DibInfo* source, const DibInfo* destination) {
    if (source == nullptr || destination == nullptr || source->header == nullptr) return;
    // The image-size field is read from the raw header, so the header must be at least 40 bytes
    // long.
    if (source->headerSize < static_cast<int32_t>(kInfoHeaderSize)) return;
    if (source->width != destination->width || source->height != destination->height ||
        source->bitCount != destination->bitCount) {
        return;
    }
    uint32_t dataSize = 0;
    std::memcpy(&dataSize, source->header + kSizeImageFieldOffset, sizeof dataSize);
    RleDecodeStream(source->bits, dataSize, destination);
}

int32_t RleEncode(const DibInfo* source, const DibInfo* destination) {
    if (source == nullptr || destination == nullptr || source->bits == nullptr ||
        destination->bits == nullptr || destination->header == nullptr) {
        return 0;
    }
    const int32_t bitCount = destination->bitCount;
    // Both the compression value and the bit count must agree before anything is encoded.
    const bool rle8 = destination->compression == static_cast<int32_t>(kBiRle8) && bitCount == 8;
    const bool rle4 = destination->compression == static_cast<int32_t>(kBiRle4) && bitCount == 4;
    if (!rle8 && !rle4) return 0;
    if (source->runLength != 0 || source->bitCount != bitCount || source->width != destination->width ||
        source->height != destination->height ||
        destination->headerSize < static_cast<int32_t>(kInfoHeaderSize)) {
        return 0;
    }
    const int32_t height = destination->height;
    // 4-bit rows round up: a width of 7 gives 4 bytes, and the last low nibble is encoded too.
    const int32_t rowBytes = bitCount == 8 ? source->width : (source->width + 1) / 2;
    RleWriter writer(destination->bits, destination->imageSize);
    for (int32_t k = 0; k < height && !writer.Full(); ++k) {
        // k counts the destination's stored rows. For example, with height 4, a bottom-up
        // destination and a top-down source, k 0 gives imageRow 3 and sourceRow 3.
        const int32_t imageRow = destination->topDown != 0 ? k : height - 1 - k;
        const int32_t sourceRow = source->topDown != 0 ? imageRow : height - 1 - imageRow;
        const uint8_t* row = source->bits + static_cast<int64_t>(sourceRow) * source->stride;
        EncodeRow(writer, row, rowBytes, bitCount);
        // Each row ends with an end-of-line escape; the last row ends with end of bitmap instead.
        writer.Put(kRleEscape);
        writer.Put(k == height - 1 ? kRleEndOfBitmap : kRleEndOfLine);
    }
    // The result is kept only when it is strictly smaller than the destination's image size.
    if (writer.Full() || writer.Written() >= destination->imageSize) return 0;
    const uint32_t written = static_cast<uint32_t>(writer.Written());
    // The destination's image-size field is changed only on success.
    std::memcpy(destination->header + kSizeImageFieldOffset, &written, sizeof written);
    return 1;
}

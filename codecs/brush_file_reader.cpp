/*
 * Reads the brush records of ABR files, from a span in memory or from a file fetched piece by
 * piece, and turns each sampled brush into an 8-bit block. At the stream level, bytes come only
 * through Peek and Take, which check the stream's size first, so a read past the end yields 0 and
 * sets the sticky failed flag. LoadBrushes reads the header, then calls AbrReadBrush once per
 * counted record. Each record is parsed through a RecordView ending at the record, after which the
 * outer stream is moved to the next record. For versions 6, 7 and 10, AbrCountSamples counts the
 * records inside the "samp" block beforehand.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "codecs/brush_file_codec.h"
#include "codecs/brush_file_format.h"
#include "imagelib/progress.h"
#include "imagelib/regular_file.h"

namespace {

// The reader fetches a file's bytes as the records point at them, never the
// whole file: a folder may hold a brush file of any size, or a large file of
// something else that only carries the extension.
constexpr int64_t kAbrFileWindowBytes = 64 * 1024;

int64_t Remaining(const AbrStream& stream) { return stream.size - stream.position; }

void Skip(AbrStream& stream, int64_t count) { AbrSeek(stream, stream.position + count); }

// Reads length bytes at offset, whatever the system hands back per call.
bool ReadAt(int descriptor, int64_t offset, uint8_t* out, int64_t length) {
    // pread may return fewer bytes than asked, so the loop carries on from where the last call
    // stopped: asking for 65536 bytes and getting 40000 leaves 25536 to fetch at offset + 40000.
    // An interrupted call is retried; 0 (end of file before length bytes) or any other error fails
    // the read.
    while (length > 0) {
        const ssize_t got = ::pread(descriptor, out, static_cast<size_t>(length), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        offset += got;
        length -= got;
    }
    return true;
}

// The count bytes at the stream's position, without stepping past them;
// nullptr when fewer are left or the file cannot give them.
const uint8_t* Peek(AbrStream& stream, int64_t count) {
    // Remaining counts against stream.size, which a record view lowers to its record's end, so a
    // request crossing the record fails here even when the file holds the bytes. Memory streams
    // return a pointer straight into data.
    if (count < 0 || Remaining(stream) < count) return nullptr;
    if (stream.file == nullptr) return stream.data + stream.position;
    AbrFileWindow& window = *stream.file;
    const int64_t windowEnd = window.start + static_cast<int64_t>(window.bytes.size());
    // A window hit needs the whole request inside the cached span; a request that straddles the
    // span's end refetches from the stream's position.
    if (stream.position >= window.start && stream.position + count <= windowEnd) {
        return window.bytes.data() + (stream.position - window.start);
    }
    // Remaining counts to the end of a record at most, which lies in the file.
    const int64_t length = std::max(count, std::min(kAbrFileWindowBytes, window.fileSize - stream.position));
    // The refill starts at the position and reads at least count bytes, otherwise up to 64 KiB or
    // to the file's end, whichever is nearer: a 4-byte read at 100000 in a 120000-byte file
    // fetches 20000 bytes.
    window.bytes.resize(static_cast<size_t>(length));
    window.start = stream.position;
    if (!ReadAt(window.descriptor, window.start, window.bytes.data(), length)) {
        // Emptying the window makes a later Peek fetch again instead of serving bytes that were
        // never read.
        window.bytes.clear();
        return nullptr;
    }
    return window.bytes.data();
}

// The next count bytes, stepping past them; nullptr when fewer are left, and
// then the stream has failed and stands at its end.
const uint8_t* Take(AbrStream& stream, int64_t count) {
    const uint8_t* p = Peek(stream, count);
    if (p == nullptr) {
        // Moving to the end as well as failing makes every later read on this stream fail too, so
        // parsing cannot resume partway through a field.
        stream.failed = true;
        stream.position = stream.size;
        return nullptr;
    }
    stream.position += count;
    return p;
}

// Width and height are 64-bit because they are differences of signed 32-bit bounds, which can
// exceed the 32-bit range before ShapeFits rejects them.
struct BrushShape {
    int64_t width;
    int64_t height;
    int32_t depth;
    int32_t compression;
};

// Bounds are read as top, left, bottom, right, then a 16-bit depth and one compression byte. On a
// failed stream every field reads 0, so width and height come out 0 and ShapeFits rejects the
// shape.
BrushShape ReadShape(AbrStream& stream) {
    const int64_t top = ReadBE32(stream);
    const int64_t left = ReadBE32(stream);
    const int64_t bottom = ReadBE32(stream);
    const int64_t right = ReadBE32(stream);
    BrushShape shape;
    shape.height = bottom - top;
    shape.width = right - left;
    shape.depth = ReadBE16(stream);
    shape.compression = AbrReadByte(stream);
    return shape;
}

// Bounds, depth and compression are checked before anything is allocated,
// and the samples must fit in the bytes left of the record.
bool ShapeFits(const BrushShape& shape, const AbrStream& record) {
    if (record.failed) return false;
    if (shape.width < 1 || shape.width > kDibMaxSide || shape.height < 1 || shape.height > kDibMaxSide) return false;
    if (shape.depth != 8 && shape.depth != 16) return false;
    // Raw samples must all lie in the record; PackBits only needs room for the 2-byte row counts,
    // since short rows are tolerated. Example: width 100, depth 16, height 50 gives rowBytes 200,
    // so raw needs 10000 bytes left and PackBits needs 100.
    const int64_t rowBytes = shape.width * (shape.depth / 8);
    if (shape.compression == kAbrCompressionRaw) return rowBytes * shape.height <= Remaining(record);
    if (shape.compression == kAbrCompressionPackBits) return shape.height * 2 <= Remaining(record);
    return false;
}

// Reads the samples of a checked shape; the stream is a view that ends with
// the record, so nothing of the next record is taken.
PackedDib* ReadSamples(AbrStream& record, const BrushShape& shape) {
    const int64_t rowBytes = shape.width * (shape.depth / 8);
    // The buffer starts zeroed, so rows that PackBits leaves short, or that stop on a failed read,
    // end as zero coverage.
    std::vector<uint8_t> samples(static_cast<size_t>(rowBytes * shape.height), 0);
    if (shape.compression == kAbrCompressionPackBits) {
        AbrUnpackRows(record, samples.data(), rowBytes, static_cast<int32_t>(shape.height));
    } else {
        const uint8_t* raw = Take(record, static_cast<int64_t>(samples.size()));
        if (raw == nullptr) return nullptr;
        std::memcpy(samples.data(), raw, samples.size());
    }
    return AbrBrushToDib(static_cast<int32_t>(shape.width), static_cast<int32_t>(shape.height), shape.depth,
                         samples);
}

// The view copies the stream, including its position and window pointer, and only lowers size to
// the record's end (never above the outer size). A record that ends before the current position
// starts out failed. Moving the view never moves the outer stream; callers set that themselves.
AbrStream RecordView(const AbrStream& stream, int64_t recordEnd) {
    AbrStream record = stream;
    record.size = std::min(recordEnd, stream.size);
    if (record.position > record.size) record.failed = true;
    return record;
}

// Versions 1 and 2: a 16-bit type and an unsigned 32-bit length, then the record. The length goes
// through uint32_t so values with the top bit set stay positive in the 64-bit end.
PackedDib* AbrReadBrushV1(AbrStream& stream, const AbrHeader& header) {
    const int32_t type = ReadBE16(stream);
    const int64_t size = static_cast<uint32_t>(ReadBE32(stream));
    const int64_t recordEnd = stream.position + size;
    if (stream.failed) return nullptr;
    AbrStream record = RecordView(stream, recordEnd);
    if (type == kAbrBrushTypeSampled) {
        Skip(record, kAbrV1SkipBeforeName);
        // Only version 2 records carry a name; version 1 goes straight from the settings to the
        // anti-alias flag and bounds.
        const bool named = header.version != 2 || AbrReadName(record, record.size);
        Skip(record, kAbrV1SkipAfterName);
        const BrushShape shape = ReadShape(record);
        // The row limit applies only to these versions; a taller record is skipped even when its
        // samples would fit.
        if (named && shape.height <= kAbrMaxSampledRows && ShapeFits(shape, record)) {
            PackedDib* brush = ReadSamples(record, shape);
            // A good record leaves the file at the end of its samples.
            stream.position = record.position;
            return brush;
        }
    }
    // A skipped or unreadable record jumps to its stated end; if that lies past the stream, the
    // stream fails and sits at its end, so no later record is read.
    AbrSeek(stream, recordEnd);
    return nullptr;
}

// Versions 6, 7 and 10: records are padded to 4 bytes. A length of 5 rounds to 8, so the next
// record starts 8 bytes after the length field, while the record view ends after 5. The identifier
// and a settings block of 10 or 264 bytes, chosen by subversion, are skipped before the bounds.
// Whatever the outcome, the stream ends at the padded end.
PackedDib* AbrReadBrushV6(AbrStream& stream, const AbrHeader& header) {
    const int64_t length = static_cast<uint32_t>(ReadBE32(stream));
    const int64_t rounded = (length + kAbrRecordAlignment - 1) / kAbrRecordAlignment * kAbrRecordAlignment;
    const int64_t next = stream.position + rounded;
    // A record must end inside the "samp" block.
    if (stream.failed || next > header.sampleEnd) {
        // Once the stream sits at sampleEnd, each further call reads a length there, finds next
        // beyond sampleEnd and returns nullptr again, so the remaining counted iterations yield no
        // brush.
        AbrSeek(stream, header.sampleEnd);
        return nullptr;
    }
    AbrStream record = RecordView(stream, stream.position + length);
    Skip(record, kAbrIdentifierBytes + (header.subversion == 1 ? kAbrSub1SkipBytes : kAbrSub2SkipBytes));
    const BrushShape shape = ReadShape(record);
    PackedDib* brush = ShapeFits(shape, record) ? ReadSamples(record, shape) : nullptr;
    AbrSeek(stream, next);
    return brush;
}

}  // namespace

// The 16-bit value is sign-extended; callers that need 0..65535, like the row counts, cast it back
// through uint16_t.
int32_t ReadBE16(AbrStream& stream) {
    const uint8_t* p = Take(stream, 2);
    if (p == nullptr) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1]));
}

// Bytes are assembled unsigned and then reinterpreted as signed, so callers recover lengths
// through uint32_t while bounds keep their sign.
int32_t ReadBE32(AbrStream& stream) {
    const uint8_t* p = Take(stream, 4);
    if (p == nullptr) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                                static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]));
}

// Unlike Take, a failed byte read sets failed but leaves the position where it was; a good read
// gives 0..255.
int32_t AbrReadByte(AbrStream& stream) {
    const uint8_t* p = Peek(stream, 1);
    if (p == nullptr) {
        stream.failed = true;
        return 0;
    }
    ++stream.position;
    return *p;
}

// position may equal size, the end; anything outside 0..size fails the stream and parks it at the
// end, which makes later reads fail as well.
void AbrSeek(AbrStream& stream, int64_t position) {
    if (position < 0 || position > stream.size) {
        stream.failed = true;
        stream.position = stream.size;
        return;
    }
    stream.position = position;
}

// True means only that the version and second field were read; an unknown version is turned away
// by AbrCheckVersion in LoadBrushes. For versions 6, 7 and 10 with a bad subversion the count
// stays 0.
bool AbrReadHeader(AbrStream& stream, AbrHeader* header) {
    header->version = ReadBE16(stream);
    const int32_t second = ReadBE16(stream);
    if (stream.failed) return false;
    if (header->version == 1 || header->version == 2) {
        header->count = second;
    } else {
        header->subversion = second;
        // Only a header that is checked good leads to the blocks behind it.
        if (AbrCheckVersion(*header)) header->count = AbrCountSamples(stream, header);
    }
    return true;
}

bool AbrCheckVersion(const AbrHeader& header) {
    switch (header.version) {
        case 1:
        case 2:
            return true;
        case 6:
        case 7:
        case 10:
            return header.subversion == 1 || header.subversion == 2;
        default:
            return false;
    }
}

// Each resource block is signature, key, 4-byte length, then data. A match stops right after the
// key, before its length, which AbrCountSamples reads next. A block whose length runs past the end
// ends the search.
bool AbrFindSection(AbrStream& stream, const char* key) {
    while (Remaining(stream) >= 8) {
        const uint8_t* block = Peek(stream, 8);
        if (block == nullptr || std::memcmp(block, kAbrResourceSignature, 4) != 0) return false;
        stream.position += 8;
        if (std::memcmp(block + 4, key, 4) == 0) return true;
        const int64_t length = static_cast<uint32_t>(ReadBE32(stream));
        if (stream.failed || length > Remaining(stream)) return false;
        stream.position += length;
    }
    return false;
}

// The failed flag is cleared when there is no block, so the header read still succeeds, with a
// count of 0 that LoadBrushes refuses. sampleEnd is clipped to the stream's size.
int32_t AbrCountSamples(AbrStream& stream, AbrHeader* header) {
    const int64_t start = stream.position;
    if (!AbrFindSection(stream, kAbrSampleKey)) {
        stream.position = start;
        stream.failed = false;
        return 0;
    }
    const int64_t length = static_cast<uint32_t>(ReadBE32(stream));
    const int64_t first = stream.position;
    header->sampleEnd = std::min(first + length, stream.size);
    int32_t count = 0;
    int64_t at = first;
    // Counting stops past the limit: such a file is refused anyway.
    while (at + 4 <= header->sampleEnd && count <= kAbrMaxBrushesPerFile) {
        stream.position = at;
        const int64_t recordLength = static_cast<uint32_t>(ReadBE32(stream));
        // Each record is a 4-byte length plus its data padded to 4: from first = 100, lengths 10
        // and 7 give next = 116 and then 128; with sampleEnd 128 the count is 2. A record running
        // past sampleEnd ends the count.
        const int64_t next = at + 4 + (recordLength + kAbrRecordAlignment - 1) / kAbrRecordAlignment * kAbrRecordAlignment;
        if (next > header->sampleEnd) break;
        ++count;
        at = next;
    }
    // The stream is left at the first record's length field, where AbrReadBrushV6 expects it.
    stream.position = first;
    return count;
}

PackedDib* AbrReadBrush(AbrStream& stream, const AbrHeader& header) {
    return header.version <= 2 ? AbrReadBrushV1(stream, header) : AbrReadBrushV6(stream, header);
}

// count is in UTF-16 units of 2 bytes each; the text must end by the nearer of limit and the
// stream's end, and is skipped, not kept.
bool AbrReadName(AbrStream& stream, int64_t limit) {
    const int64_t count = static_cast<uint32_t>(ReadBE32(stream));
    if (stream.failed || count * 2 > std::min(limit, stream.size) - stream.position) return false;
    stream.position += count * 2;
    return true;
}

// All rowCount byte counts, read unsigned, come before any row data. Each row then decodes until
// its own count of input bytes is used: a control of 0..127 copies control + 1 literal bytes,
// -1..-127 repeats the next byte 1 - control times (-3 gives four copies), and -128 does nothing.
void AbrUnpackRows(AbrStream& stream, uint8_t* buffer, int64_t rowBytes, int32_t rowCount) {
    std::vector<int64_t> counts(static_cast<size_t>(rowCount));
    for (int64_t& count : counts) count = static_cast<uint16_t>(ReadBE16(stream));
    for (int32_t row = 0; row < rowCount && !stream.failed; ++row) {
        uint8_t* out = buffer + row * rowBytes;
        int64_t written = 0;
        auto put = [&](int32_t value) {
            // Runs that would go past the row are dropped, not written on.
            if (written < rowBytes) out[written] = static_cast<uint8_t>(value);
            // written keeps counting past the row, so the rest of an overlong run is still
            // consumed from the input but not stored.
            ++written;
        };
        const int64_t rowEnd = stream.position + counts[static_cast<size_t>(row)];
        while (stream.position < rowEnd && !stream.failed) {
            const int32_t control = static_cast<int8_t>(AbrReadByte(stream));
            if (control >= 0) {
                for (int32_t i = 0; i <= control && !stream.failed; ++i) put(AbrReadByte(stream));
            } else if (control != -128) {
                const int32_t value = AbrReadByte(stream);
                for (int32_t i = 0; i < 1 - control && !stream.failed; ++i) put(value);
            }
        }
    }
}

// Depth 8 or 16 gives 1 or 2 bytes a sample, and samples must hold width × height of them. The
// source is top row first while the block is stored bottom-up, so source row y goes to stored row
// height - 1 - y. The block leaves the DibPtr only once it is filled.
PackedDib* AbrBrushToDib(int32_t width, int32_t height, int32_t depth, const std::vector<uint8_t>& samples) {
    const int64_t sampleBytes = depth / 8;
    if (sampleBytes < 1 || int64_t{width} * height * sampleBytes > static_cast<int64_t>(samples.size())) return nullptr;
    DibPtr image(DibCreate(width, height, 8, kDibCreateFillZero));
    DibInfo info{};
    if (!image || DibGetInfo(image.get(), &info) == 0) return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = info.bits + int64_t{height - 1 - y} * info.stride;
        const uint8_t* source = samples.data() + int64_t{y} * width * sampleBytes;
        // Big-endian 16-bit samples: the high byte comes first.
        for (int32_t x = 0; x < width; ++x) row[x] = source[x * sampleBytes];
    }
    return image.release();
}

namespace {

// The header must read and pass the version check, and the count must be 1..256. Reading stops
// when the array is full. A record that yields no brush still advances progress but takes no slot,
// so stored brushes stay contiguous from firstFree.
int32_t LoadBrushes(AbrStream& stream, PackedDib** brushes, int32_t firstFree, int32_t arraySize) {
    AbrHeader header;
    try {
        if (!AbrReadHeader(stream, &header) || !AbrCheckVersion(header)) return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (header.count < 1 || header.count > kAbrMaxBrushesPerFile) return 0;
    int32_t stored = 0;
    ProgressBegin(header.count);
    for (int32_t i = 0; i < header.count && firstFree + stored < arraySize; ++i) {
        PackedDib* brush = nullptr;
        try {
            brush = AbrReadBrush(stream, header);
        } catch (const std::bad_alloc&) {
            // The brushes read so far are kept; the rest of the file is not read.
            break;
        }
        if (brush != nullptr) brushes[firstFree + stored++] = brush;
        ProgressTick();
    }
    ProgressEnd();
    return stored;
}

}  // namespace

// A memory stream has no window: reads point straight into data, bounded by size.
int32_t AbrLoadBrushesMemory(const uint8_t* data, size_t size, PackedDib** brushes, int32_t firstFree,
                             int32_t arraySize) {
    if (data == nullptr || brushes == nullptr || firstFree < 0) return 0;
    AbrStream stream;
    stream.data = data;
    stream.size = static_cast<int64_t>(size);
    return LoadBrushes(stream, brushes, firstFree, arraySize);
}

// The stream's size comes from fstat, so window refills never reach past the file's end. The
// window lives on this frame for the whole load and is shared by every view made from the stream.
// The descriptor is closed once loading ends, whether or not fstat worked.
int32_t AbrLoadBrushes(const char* path, PackedDib** brushes, int32_t firstFree, int32_t arraySize) {
    if (path == nullptr || brushes == nullptr || firstFree < 0) return 0;
    const int descriptor = OpenRegularFileDescriptor(path);
    if (descriptor < 0) return 0;
    struct stat status {};
    int32_t stored = 0;
    if (::fstat(descriptor, &status) == 0) {
        AbrFileWindow window;
        window.descriptor = descriptor;
        window.fileSize = static_cast<int64_t>(status.st_size);
        AbrStream stream;
        stream.size = window.fileSize;
        stream.file = &window;
        stored = LoadBrushes(stream, brushes, firstFree, arraySize);
    }
    ::close(descriptor);
    return stored;
}

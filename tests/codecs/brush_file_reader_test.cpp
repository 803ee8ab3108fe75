/*
 * Builds brush files byte by byte in big-endian order and checks what AbrLoadBrushesMemory and
 * AbrLoadBrushes return. Shape writes the part both layouts share: bounds, depth, a compression
 * byte and the samples. Versions 1 and 2 wrap it in typed records after a version and a count.
 * Versions 6 and later put length-prefixed records inside a samp block among other 8BIM blocks.
 * Load hands the reader an array of empty slots and keeps every slot it fills, and Rows returns
 * the 8-bit result top row first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "codecs/brush_file_codec.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends bits 8 to 15 of v, then bits 0 to 7, dropping higher bits, so 0x1234 gives 12 34.
void Be16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
void Be32(Bytes& out, uint32_t v) {
    Be16(out, v >> 16);
    Be16(out, v & 0xFFFF);
}
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

struct Brush {
    int32_t width;
    int32_t height;
    int32_t depth = 8;
    int32_t compression = 0;
    Bytes samples;  // raw samples, or the row counts and PackBits rows
};

// Bounds (top 10, left 20), depth, compression, samples.
Bytes Shape(const Brush& b) {
    Bytes out;
    Be32(out, 10);
    Be32(out, 20);
    // Bottom and right are stored as top plus height and left plus width, so the reader must
    // derive the size from differences. Small gives 10, 20, 12, 23, which is a 3 x 2 brush.
    Be32(out, 10 + static_cast<uint32_t>(b.height));
    Be32(out, 20 + static_cast<uint32_t>(b.width));
    Be16(out, static_cast<uint32_t>(b.depth));
    out.push_back(static_cast<uint8_t>(b.compression));
    Append(out, b.samples);
    return out;
}

// Builds a type-2 record: the 16-bit type, a 32-bit body length, then the body with zero fields
// ahead of the shape. Version 2 adds a name count and two characters after the first six zero
// bytes. Exactly two characters are written whatever nameCount says.
Bytes SampledV1(const Brush& b, int32_t version, uint32_t nameCount = 2) {
    Bytes body(6, 0);  // further settings, spacing
    if (version == 2) {
        Be32(body, nameCount);
        for (uint32_t i = 0; i < 2; ++i) Be16(body, 'a' + i);
    }
    body.insert(body.end(), 9, 0);  // anti-alias flag, short bounds
    Append(body, Shape(b));
    Bytes out;
    Be16(out, 2);
    Be32(out, static_cast<uint32_t>(body.size()));
    Append(out, body);
    return out;
}

Bytes ComputedV1() {
    Bytes out;
    Be16(out, 1);
    Be32(out, 14);
    out.insert(out.end(), 14, 0x55);
    return out;
}

Bytes FileV1(int32_t version, const std::vector<Bytes>& records, int32_t count = -1) {
    Bytes out;
    Be16(out, static_cast<uint32_t>(version));
    // A negative count writes records.size(). Any other value lets a file state a count that
    // differs from the records it actually holds.
    Be16(out, static_cast<uint32_t>(count >= 0 ? count : static_cast<int32_t>(records.size())));
    for (const Bytes& r : records) Append(out, r);
    return out;
}

// Builds a record: a 32-bit length, then 47 zero bytes at subversion 1 or 301 otherwise, then the
// shape, padded to a multiple of four. extraLength inflates only the length field. For Small at
// subversion 2, 301 + 25 = 326 data bytes, plus 4 gives 330, padded to 332; the padding is left
// out of the length.
Bytes SampledV6(const Brush& b, int32_t subversion, int32_t extraLength = 0) {
    Bytes data(37 + (subversion == 1 ? 10 : 264), 0);
    Append(data, Shape(b));
    Bytes out;
    Be32(out, static_cast<uint32_t>(static_cast<int32_t>(data.size()) + extraLength));
    Append(out, data);
    while (out.size() % 4 != 0) out.push_back(0);
    return out;
}

// Lays out a tagged block: the bytes 8BIM, four key characters, a 32-bit size and the data. key
// must point at four readable characters.
Bytes Block(const char* key, const Bytes& data) {
    Bytes out = {'8', 'B', 'I', 'M'};
    out.insert(out.end(), key, key + 4);
    Be32(out, static_cast<uint32_t>(data.size()));
    Append(out, data);
    return out;
}

Bytes FileV6(int32_t version, int32_t subversion, const std::vector<Bytes>& blocks) {
    Bytes out;
    Be16(out, static_cast<uint32_t>(version));
    Be16(out, static_cast<uint32_t>(subversion));
    for (const Bytes& block : blocks) Append(out, block);
    return out;
}

Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) Append(out, p);
    return out;
}

// A 3 x 2 raw 8-bit brush: 1 2 3 / 4 5 6.
Brush Small() { return {3, 2, 8, 0, {1, 2, 3, 4, 5, 6}}; }

struct Loaded {
    int32_t count = 0;
    std::vector<DibPtr> brushes;
};

Loaded Load(const Bytes& file, int32_t firstFree = 0, int32_t arraySize = 16) {
    std::vector<PackedDib*> array(static_cast<size_t>(arraySize), nullptr);
    Loaded loaded;
    // Slots before firstFree stay null and the reader fills slots from firstFree up to arraySize -
    // 1. Every filled slot is then moved into a DibPtr.
    loaded.count = AbrLoadBrushesMemory(file.data(), file.size(), array.data(), firstFree, arraySize);
    for (PackedDib* brush : array) {
        if (brush != nullptr) loaded.brushes.emplace_back(brush);
    }
    return loaded;
}

// The brush's rows from the top, as sample values.
std::vector<Bytes> Rows(const DibPtr& brush) {
    DibInfo info{};
    EXPECT_NE(DibGetInfo(brush.get(), &info), 0);
    EXPECT_EQ(info.bitCount, 8);
    std::vector<Bytes> rows;
    for (int32_t y = 0; y < info.height; ++y) {
        // Row y from the top is read from stored row height - 1 - y, so the brush is taken as
        // bottom-up.
        const uint8_t* row = info.bits + static_cast<int64_t>(info.height - 1 - y) * info.stride;
        rows.emplace_back(row, row + info.width);
    }
    for (int32_t i = 0; i < info.paletteEntries * 4; ++i) EXPECT_EQ(info.colourTable[i], 0);
    return rows;
}

const std::vector<Bytes> kSmallRows = {{1, 2, 3}, {4, 5, 6}};

TEST(BrushFile, VersionOneReadsSampledBrushesAndSkipsComputedOnes) {
    const Loaded loaded =
        Load(FileV1(1, {SampledV1(Small(), 1), ComputedV1(), SampledV1(Small(), 1), SampledV1(Small(), 1)}));
    ASSERT_EQ(loaded.count, 3);
    ASSERT_EQ(loaded.brushes.size(), 3u);
    for (const DibPtr& brush : loaded.brushes) EXPECT_EQ(Rows(brush), kSmallRows);
}

TEST(BrushFile, EveryVersionReadsItsLayout) {
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"version 2, named", FileV1(2, {SampledV1(Small(), 2)})},
        {"version 6, subversion 1", FileV6(6, 1, {Block("samp", SampledV6(Small(), 1))})},
        {"version 6, subversion 2", FileV6(6, 2, {Block("samp", SampledV6(Small(), 2))})},
        {"version 7", FileV6(7, 1, {Block("samp", SampledV6(Small(), 1))})},
        {"version 10", FileV6(10, 2, {Block("samp", SampledV6(Small(), 2))})},
        {"samp after another block", FileV6(6, 1, {Block("desc", {1, 2, 3, 4}), Block("samp", SampledV6(Small(), 1))})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = Load(c.file);
        ASSERT_EQ(loaded.count, 1);
        EXPECT_EQ(Rows(loaded.brushes[0]), kSmallRows);
    }
}

TEST(BrushFile, RefusesFilesWithoutBrushesOrWithTooMany) {
    Bytes manyRecords;
    for (int i = 0; i < 300; ++i) Append(manyRecords, SampledV6(Small(), 1));
    // Besides the labelled cases, four more must give a count of 0: a block tagged 8BIX instead of
    // 8BIM, a version 1 file announcing no brushes, a two-byte file and an empty one.
    const std::vector<Bytes> cases = {
        FileV1(3, {SampledV1(Small(), 1)}, 1),                        // unknown version
        FileV6(6, 3, {Block("samp", SampledV6(Small(), 1))}),        // unknown subversion
        FileV1(1, {}, 300),                                           // 300 brushes announced
        FileV6(6, 1, {Block("samp", manyRecords)}),                   // 300 brushes stored
        FileV6(6, 1, {Block("desc", {1, 2, 3, 4})}),                  // no samp block
        FileV6(6, 1, {Bytes{'8', 'B', 'I', 'X', 's', 'a', 'm', 'p', 0, 0, 0, 0}}),
        FileV1(1, {}, 0),
        Bytes{0, 1},
        Bytes{},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Load(cases[i]).count, 0);
    }
}

TEST(BrushFile, SixteenBitSamplesGiveTheirHighBytes) {
    Bytes samples;
    // Each sample's high byte is i % 256 and its low byte is 0xFF, so the expected 8-bit value is
    // the high byte: row 299 holds 299 % 256 = 43.
    for (uint32_t i = 0; i < 300; ++i) Be16(samples, (i % 256) << 8 | 0xFF);
    const Loaded loaded = Load(FileV1(1, {SampledV1({1, 300, 16, 0, samples}, 1)}));
    ASSERT_EQ(loaded.count, 1);
    const std::vector<Bytes> rows = Rows(loaded.brushes[0]);
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows[0][0], 0);
    EXPECT_EQ(rows[200][0], 200);
    EXPECT_EQ(rows[299][0], 299 % 256);
}

TEST(BrushFile, StoresOnlyWhileTheArrayHasRoom) {
    const Bytes file = FileV1(1, {SampledV1(Small(), 1), SampledV1(Small(), 1), SampledV1(Small(), 1)});
    // With firstFree 14 and 16 slots, only indices 14 and 15 are free, so two of the three brushes
    // are stored and counted. Starting from 16 there is no room, and the count is 0.
    const Loaded loaded = Load(file, 14, 16);
    EXPECT_EQ(loaded.count, 2);
    EXPECT_EQ(loaded.brushes.size(), 2u);
    EXPECT_EQ(Load(file, 16, 16).count, 0);
}

TEST(BrushFile, PackBitsRowsStayInsideTheirRow) {
    Bytes rows;
    // Row 0: a literal of 2, a run of 5 (two too many for the row), a no-op.
    const Bytes row0 = {1, 7, 8, 0xFC, 9, 0x80};
    // Row 1: a literal of 4 (one too many); row 2: nothing (stays 0).
    const Bytes row1 = {3, 1, 2, 3, 4};
    // Compressed samples start with one 16-bit byte count per row, followed by the packed rows.
    // Row 2's count of 0 gives it no data.
    Be16(rows, static_cast<uint32_t>(row0.size()));
    Be16(rows, static_cast<uint32_t>(row1.size()));
    Be16(rows, 0);
    Append(rows, row0);
    Append(rows, row1);
    for (const Bytes& file : {FileV1(1, {SampledV1({3, 3, 8, 1, rows}, 1)}),
                              FileV6(6, 1, {Block("samp", SampledV6({3, 3, 8, 1, rows}, 1))})}) {
        const Loaded loaded = Load(file);
        ASSERT_EQ(loaded.count, 1);
        // Row 0 keeps the literal 7 8 and only one byte of the run of 9s. Row 1 drops its fourth
        // literal, and row 2 stays zero.
        EXPECT_EQ(Rows(loaded.brushes[0]), (std::vector<Bytes>{{7, 8, 9}, {1, 2, 3}, {0, 0, 0}}));
    }
}

TEST(BrushFile, BadRecordsAreSkippedAndTheRestStillRead) {
    struct Case {
        const char* what;
        Bytes record;
    };
    Brush deep = Small();
    deep.depth = 12;
    Brush flat = Small();
    flat.height = 0;
    flat.samples.clear();
    Brush wide = Small();
    wide.width = 9000;
    Brush cut = Small();
    cut.samples.resize(4);  // samples run past the record
    Brush packed = Small();
    packed.compression = 2;
    // A hand-built type-2 record with a 34-byte body: 15 zero bytes, then bounds 0, 0, 20000, 1
    // for a 1 x 20000 brush, depth 8 and compression 0, with no samples behind them.
    Bytes tall;
    Be16(tall, 2);
    Be32(tall, 6 + 9 + 16 + 3);
    tall.insert(tall.end(), 15, 0);
    Be32(tall, 0);
    Be32(tall, 0);
    Be32(tall, 20000);  // 20,000 rows
    Be32(tall, 1);
    Be16(tall, 8);
    tall.push_back(0);
    const Case cases[] = {
        {"depth 12", SampledV1(deep, 1)},     {"no rows", SampledV1(flat, 1)},
        {"too wide", SampledV1(wide, 1)},     {"samples cut", SampledV1(cut, 1)},
        {"compression 2", SampledV1(packed, 1)}, {"taller than 16384", tall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each bad record comes before a good Small record. The reader has to skip it by its
        // length and still count the one that follows.
        const Loaded loaded = Load(FileV1(1, {c.record, SampledV1(Small(), 1)}));
        ASSERT_EQ(loaded.count, 1);
        EXPECT_EQ(Rows(loaded.brushes[0]), kSmallRows);
    }
    // The first record's name count of 0x40000000 claims far more characters than the record
    // holds, so only the second record is counted.
    const Loaded named = Load(FileV1(2, {SampledV1(Small(), 2, 0x40000000), SampledV1(Small(), 2)}));
    EXPECT_EQ(named.count, 1);
}

TEST(BrushFile, VersionSixRecordsMustEndInsideTheSampBlock) {
    // The second record claims more than the block holds: it is not counted.
    const Bytes block = Concat({SampledV6(Small(), 1), SampledV6(Small(), 1, 64)});
    const Loaded loaded = Load(FileV6(6, 1, {Block("samp", block), Block("desc", Bytes(128, 0))}));
    EXPECT_EQ(loaded.count, 1);

    Brush deep = Small();
    deep.depth = 1;
    const Loaded skipped = Load(FileV6(6, 2, {Block("samp", Concat({SampledV6(deep, 2), SampledV6(Small(), 2)}))}));
    ASSERT_EQ(skipped.count, 1);
    EXPECT_EQ(Rows(skipped.brushes[0]), kSmallRows);
}

TEST(BrushFile, ReadsFromAFile) {
    const Bytes bytes = FileV1(1, {SampledV1(Small(), 1)});
    const std::string path = ::testing::TempDir() + "brush_file_reader.abr";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    PackedDib* array[2] = {};
    EXPECT_EQ(AbrLoadBrushes(path.c_str(), array, 1, 2), 1);
    std::remove(path.c_str());
    DibPtr brush(array[1]);
    EXPECT_EQ(Rows(brush), kSmallRows);
    EXPECT_EQ(AbrLoadBrushes((path + ".missing").c_str(), array, 0, 2), 0);
}

// A file is read by its records, never whole: what lies behind the last
// record the header counts is not read, however large (the padding is a
// hole in a sparse file, so it costs no disk).
TEST(BrushFile, AFileIsReadByItsRecordsNotWhole) {
    const std::string path = ::testing::TempDir() + "brush_file_padded.abr";
    const struct {
        Bytes bytes;
        int32_t brushes;
    } cases[] = {
        {FileV1(2, {SampledV1(Small(), 2), ComputedV1(), SampledV1(Small(), 2)}), 2},
        {FileV6(10, 2, {Block("desc", Bytes(40, 7)), Block("samp", SampledV6(Small(), 2))}), 1},
    };
    for (const auto& c : cases) {
        const Bytes& bytes = c.bytes;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        std::error_code error;
        // Extends the file to 1 TiB of zeros past the records. If that fails, 300 MiB is tried
        // with the overload that throws on failure.
        std::filesystem::resize_file(path, uintmax_t{1} << 40, error);
        if (error) std::filesystem::resize_file(path, uintmax_t{300} << 20);
        PackedDib* array[4] = {};
        const int32_t count = AbrLoadBrushes(path.c_str(), array, 0, 4);
        // Every slot, null or not, is taken into a DibPtr, and the file is removed, before
        // ASSERT_EQ, which returns early when it fails.
        std::vector<DibPtr> brushes(std::begin(array), std::end(array));
        std::filesystem::remove(path);
        ASSERT_EQ(count, c.brushes);
        for (int32_t i = 0; i < count; ++i) EXPECT_EQ(Rows(brushes[static_cast<size_t>(i)]), kSmallRows);
    }
}

}  // namespace

#pragma once
// Layout of Photoshop brush files (ABR), all numbers big-endian.
//
// Header: version (2 bytes), then for versions 1 and 2 the brush count and
// for versions 6, 7 and 10 the subversion (1 or 2). Versions 1 and 2 list
// their brush records right after it; the later versions keep theirs in the
// "samp" resource block ("8BIM", key, 4-byte length, data).

#include <cstdint>

constexpr int32_t kAbrMaxBrushesPerFile = 256;
constexpr int32_t kAbrMaxSampledRows = 16384;  // a taller version 1/2 brush is skipped

// Versions 1 and 2: type 2 is a sampled brush; other types are skipped.
constexpr int32_t kAbrBrushTypeSampled = 2;
constexpr int64_t kAbrV1SkipBeforeName = 6;   // further settings (4), spacing (2)
constexpr int64_t kAbrV1SkipAfterName = 9;    // anti-alias flag (1), short bounds (8)

// Versions 6, 7 and 10.
constexpr char kAbrResourceSignature[] = "8BIM";
constexpr char kAbrSampleKey[] = "samp";
constexpr int64_t kAbrIdentifierBytes = 37;
constexpr int64_t kAbrSub1SkipBytes = 10;
constexpr int64_t kAbrSub2SkipBytes = 264;
constexpr int64_t kAbrRecordAlignment = 4;

constexpr int32_t kAbrCompressionRaw = 0;
constexpr int32_t kAbrCompressionPackBits = 1;

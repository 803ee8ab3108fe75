#pragma once
// The two trivial formats of the test plug-ins, shared with the tests that
// write their fixtures.
//
// Picture: "YTI1", width (1 byte), height (1 byte), then width x height
// pixels of red, green, blue, top row first. "YTI2" is the same picture for
// which the plug-in hands over only half the pixel block; "YTI3" one it
// fails to decode.
//
// Archive: "YTA1", member count (1 byte), then per member a 32-byte
// zero-padded name, the listed size and the member's position (32-bit
// little-endian each); at a position, the stored length (32-bit) and the
// bytes.

#include <cstdint>

constexpr char kTestPictureMagic[] = "YTI1";
constexpr char kTestShortPictureMagic[] = "YTI2";
constexpr char kTestFailingPictureMagic[] = "YTI3";
constexpr int32_t kTestPictureHeaderBytes = 6;

constexpr char kTestArchiveMagic[] = "YTA1";
constexpr int32_t kTestArchiveNameBytes = 32;
constexpr int32_t kTestArchiveEntryBytes = kTestArchiveNameBytes + 8;
constexpr int32_t kTestArchiveHeaderBytes = 5;

// "テスト画像" in code page 932.
constexpr char kTestImagePluginName[] = "\x83\x65\x83\x58\x83\x67\x89\xe6\x91\x9c";

#pragma once
// Packed device-independent bitmaps: one heap block holding a bitmap header,
// its colour table and the pixel rows. Every function that makes a block
// returns a new one (or nullptr on failure); the caller owns it and releases
// it with DibFreeBlock() (free() is also right, but gives up the block's
// reuse). Hold results in a DibPtr.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// A packed bitmap is addressed as raw bytes: header, colour table, pixels.
using PackedDib = uint8_t;

// Releases any block of malloc, calloc or realloc (nullptr does nothing);
// a large one may be kept for reuse (see DibAllocBlock below).
void DibFreeBlock(void* block);

struct FreeDeleter {
    void operator()(void* p) const { DibFreeBlock(p); }
};
using DibPtr = std::unique_ptr<PackedDib, FreeDeleter>;

// Size limits of every image in the system.
constexpr int32_t kDibMaxSide = 8192;
// Blocks from DibCreate, DibDuplicate and the BMP reader carry this many
// spare bytes after the pixel rows.
constexpr int32_t kDibSpareBytes = 2048;

// Every packed bitmap is allocated by DibAllocBlock and released with
// DibFreeBlock (or free()). zero: every byte 0. nullptr, with errno ENOMEM,
// when memory runs out, after the kept blocks (below) have been given back.
//
// Fresh blocks of 16 MB or more are made of 2 MB pages (see kept_blocks.cpp):
// on virtual machines like ours the first access to every fresh 4 KB page
// is slow even after it was mapped, and a 36 MB image in 4 KB pages took
// 100-300 ms to read from a file, as long to turn, and as long to write,
// against a few ms each in huge pages. Mapping huge pages the host must
// supply anew costs 70-250 ms for such an image after a pause, which the
// first pass over the pixels already wins back.
PackedDib* DibAllocBlock(size_t bytes, bool zero);

// For tests of the callers' way out: while a gate is set, an allocation of
// bytes that the gate refuses (returns false for) fails as if memory had run
// out. nullptr, as the program runs, lets every allocation through.
using DibAllocGateFn = bool (*)(size_t bytes);
void DibSetAllocGate(DibAllocGateFn gate);

// How many times DibAllocBlock has returned nullptr on the calling thread.
// The functions that make a block answer both "no image to give" and "no
// memory for it" with nullptr; a caller that reads the count before and
// after the call tells the second from the first.
uint32_t DibAllocFailures();

// Kept blocks. DibFreeBlock keeps a released block of kKeptBlockMinBytes
// or more: the kKeptBlockCount largest, kKeptBlockMaxBytes at most in all,
// the smallest going back to the system first. DibAllocBlock hands out the
// smallest kept block that holds its request and is at most twice its size
// (zeroed when asked; otherwise its bytes are whatever it held). Any
// thread may call these. Blocks below kKeptBlockMinBytes, and every block
// that is not kept, are freed at once.
constexpr size_t kKeptBlockMinBytes = size_t{1} << 20;
constexpr size_t kKeptBlockMaxBytes = size_t{512} << 20;
constexpr int32_t kKeptBlockCount = 3;

// Gives every kept block back to the system, as the program does after a
// while idle. Returns the bytes released.
size_t DibReleaseKeptBlocks();
// What is kept now: usable bytes, and the number of blocks.
size_t DibKeptBlockBytes();
int32_t DibKeptBlockCount();

// Header sizes and compression values of the Windows bitmap layout.
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
// BITMAPV4HEADER and BITMAPV5HEADER: 4-byte colour-table entries, and their
// BI_BITFIELDS masks (red, green, blue) sit inside the header at this offset
// instead of following it.
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kV5HeaderSize = 124;
constexpr uint32_t kHeaderMasksOffset = 40;

// DibCreate flags.
constexpr uint32_t kDibCreateCoreHeader = 0x80000000u;  // 12-byte header, bottom-up
constexpr uint32_t kDibCreateTopDown = 0x40000000u;     // negative height
constexpr uint32_t kDibCreateRleHeader = 0x20000000u;   // header says RLE4/RLE8
constexpr uint32_t kDibCreateFillZero = 0x10000000u;    // whole block 0 first
constexpr uint32_t kDibCreateFillWhite = 0x08000000u;   // whole block 255 first
constexpr uint32_t kDibCreateColourCount = 0x04000000u; // third argument is a count

// DibDuplicate flags (besides the DibCreate layout flags above).
constexpr uint32_t kDibDupConvert = 0x02000000u;        // always convert-copy
constexpr uint32_t kDibDupTo32 = 0x01000000u;           // 32 bits
constexpr uint32_t kDibDupTo24 = 0x00800000u;           // 24 bits
constexpr uint32_t kDibDupPalettedTo8 = 0x00400000u;    // paletted source -> 8 bits
constexpr uint32_t kDibDupDirectTo24 = 0x00200000u;     // direct-colour source -> 24 bits

#pragma pack(push, 1)
// BITMAPINFOHEADER, little-endian, 40 bytes.
struct BitmapInfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t clrUsed;
    uint32_t clrImportant;
};
// BITMAPCOREHEADER, 12 bytes.
struct BitmapCoreHeader {
    uint32_t size;
    uint16_t width;
    uint16_t height;
    uint16_t planes;
    uint16_t bitCount;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(sizeof(BitmapCoreHeader) == 12);

// One pixel as every run reader, writer and filter stage sees it.
struct DibPixel {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t alpha;   // 255 = opaque
    uint8_t key;     // palette index, or a scratch byte for stages
    uint8_t inside;  // 1 = read from inside the clip rectangle, 0 = clamped
};
static_assert(sizeof(DibPixel) == 6);
static_assert(alignof(DibPixel) == 1);

// Parsed view of a packed bitmap (DibGetInfo). The write options and the
// clip rectangle belong to the caller: set them on a private copy before a
// run of reads or writes and put them back afterwards.
struct DibInfo {
    int32_t width;
    int32_t height;          // always positive
    int32_t bitCount;
    int32_t tableEntries;    // entries of the colour-table region (masks after the header included)
    int32_t colours;         // paletted: table entries; 16/24 bits: 2^bits; 32: -1
    int32_t paletteEntries;  // paletted: table entries; else 0
    int32_t paletted;
    int32_t topDown;
    int32_t coreHeader;      // header size field is not 40
    int32_t runLength;       // BI_RLE8 or BI_RLE4
    int32_t compression;
    int32_t entrySize;       // 4 after a 40-, 108- or 124-byte header, else 3
    int32_t blockSize;       // header + table + image
    int32_t headerSize;
    int32_t imageSize;       // stride * height
    int32_t bitsOffset;      // header size + table bytes
    int32_t stride;
    int32_t indexMask;       // 2^bits - 1 for paletted images, else 0
    int32_t leftShift[3];    // red, green, blue
    int32_t rightShift[3];   // red, green, blue
    uint32_t masks[3];       // red, green, blue (16 and 32 bits only)
    uint8_t* header;
    uint8_t* colourTable;
    uint8_t* bits;
    // Options of the pixel-run functions.
    uint8_t* markMap;        // write option: byte map ORed with 0x80, or nullptr
    int32_t recordStep;      // distance in records between points; 0 = one record
    int32_t skipCount;       // write option: trailing points not written
    int32_t screenCombine;   // write option
    int32_t keepAlpha;       // write option: 32-bit writes leave alpha alone
    int32_t clipLeft;
    int32_t clipTop;
    int32_t clipRight;       // exclusive
    int32_t clipBottom;      // exclusive
};

// Checks a header and writes the normalised 40-byte header into out
// (cleared first). Returns 1 when valid, 0 when not.
int32_t DibCheckHeader(const void* header, BitmapInfoHeader* out);

// Parses a block. Returns 1, or 0 for a missing info or block or a header
// DibCheckHeader rejects. Resets the options and the clip rectangle.
int32_t DibGetInfo(PackedDib* block, DibInfo* info);

// The two shifts that read or write an 8-bit channel through a colour mask.
void DibMaskShift(uint32_t mask, int32_t* leftShift, int32_t* rightShift);

// Makes a new block of width x height. depthOrCount is a bit depth, or a
// colour count with kDibCreateColourCount. With block given, that memory is
// used as it is (the caller guarantees its size); otherwise a new zeroed
// block of block size + kDibSpareBytes is allocated. Returns the block or nullptr.
PackedDib* DibCreate(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags,
                     PackedDib* block = nullptr);

// The header and zeroed colour table of the block DibCreate would make with
// these arguments, written to out (kDibCreatedHeaderBytes bytes at most).
// Returns their size, the block's bits offset, or 0 where DibCreate fails.
constexpr int32_t kDibCreatedHeaderBytes = kInfoHeaderSize + 256 * 4;
int32_t DibCreateHeader(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags, uint8_t* out);

// A bottom-up 24-bit block of exactly header + rows, with no colour table
// and no spare bytes (the readers' and plug-ins' layout). The header names
// size, width, height, planes and bit count only; every other field and
// every pixel byte is 0. nullptr outside 1..kDibMaxSide or when allocation fails.
PackedDib* DibAllocate24(int32_t width, int32_t height);

// Copies a block, converting it when the flags ask. Returns a new block or nullptr.
PackedDib* DibDuplicate(PackedDib* block, uint32_t flags);

// Copies the pixels of source into destination, of another format.
void DibConvertCopy(PackedDib* destination, PackedDib* source);

// Whether DibDuplicate converts the block that info describes under flags
// (true), or copies it byte for byte (false); *colours receives the colour
// count of the copy.
bool DibDuplicateConverts(const DibInfo& info, uint32_t flags, int32_t* colours);

// A same-sized twin of the same depth: DibConvertCopy takes the source over
// whole, header and row order included.
bool DibIsTwin(const DibInfo& to, const DibInfo& from);

// Colour-table access with 4-byte records red, green, blue, reserved.
int32_t DibGetPalette(PackedDib* block, int32_t start, int32_t count, uint8_t* rgba);
int32_t DibSetPalette(PackedDib* block, int32_t start, int32_t count, const uint8_t* rgba);
int32_t DibCopyPalette(PackedDib* destination, PackedDib* source);

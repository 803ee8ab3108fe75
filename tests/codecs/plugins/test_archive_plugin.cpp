// Archive plug-in of the bridge tests: lists and extracts the members of
// the trivial archive format of test_plugin_format.h.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codecs/plugin_interface.h"
#include "tests/codecs/plugins/info_text.h"
#include "tests/codecs/plugins/test_plugin_format.h"

namespace {

// Reads a 32-bit value lowest byte first, the order PutLe32 writes.
uint32_t LoadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

std::vector<uint8_t> ReadFile(const char* path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return bytes;
    // Only the first 65536 bytes are read, and the vector is then shrunk to the count fread
    // returned.
    bytes.resize(1 << 16);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

}  // namespace

int32_t GetPluginInfo(int32_t infoNumber, char* buffer, int32_t bufferSize) {
    // Entry 0 is a four-character code, entry 1 the name, then a file pattern and its description.
    // Any number outside 0 to 3 gives 0.
    static const char* const kTexts[] = {"00AM", "Yemkaro test archive", "*.yta", "Yemkaro test archive"};
    if (infoNumber < 0 || infoNumber >= 4) return 0;
    return CopyText(kTexts[infoNumber], buffer, bufferSize);
}

int32_t IsSupported(const char* fileName, const void* head) {
    // Only the first four bytes of head are compared, so head must hold at least four; fileName is
    // not used.
    return std::memcmp(head, kTestArchiveMagic, 4) == 0;
}

int32_t GetArchiveInfo(const char* source, int32_t offset, uint32_t flags, void** list) {
    const std::vector<uint8_t> bytes = ReadFile(source);
    // Returns 2 when the five-byte header does not fit behind offset, 3 when the entry table does
    // not, and 4 when the list cannot be allocated.
    if (offset < 0 || bytes.size() < static_cast<size_t>(offset) + kTestArchiveHeaderBytes) return 2;
    const uint8_t* archive = bytes.data() + offset;
    const int32_t count = archive[4];
    if (bytes.size() < static_cast<size_t>(offset + kTestArchiveHeaderBytes + count * kTestArchiveEntryBytes)) return 3;
    // One extra zeroed record ends the list. The array is handed over through list and is not
    // freed here.
    SpiArchiveRecord* records = static_cast<SpiArchiveRecord*>(std::calloc(count + 1, sizeof(SpiArchiveRecord)));
    if (records == nullptr) return 4;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* entry = archive + kTestArchiveHeaderBytes + i * kTestArchiveEntryBytes;
        std::memcpy(records[i].method, "stored", 7);
        // The raw 32 bytes are copied, so a shorter name keeps the zero padding TestArchive wrote.
        std::memcpy(records[i].fileName, entry, kTestArchiveNameBytes);
        records[i].size = LoadLe32(entry + kTestArchiveNameBytes);
        // Members are stored uncompressed, so both sizes carry the listed size, not the stored
        // length.
        records[i].compressedSize = records[i].size;
        records[i].position = LoadLe32(entry + kTestArchiveNameBytes + 4);
        // Member i is stamped (i + 1) days in seconds, for example 172800 for the second member.
        records[i].timeStamp = 86400 * (i + 1);
    }
    *list = records;
    return kSpiSuccess;
}

int32_t GetFile(const char* source, int32_t position, void* destination, uint32_t flags, SpiProgressFn progress,
                intptr_t userData) {
    // Only output to memory is served; any other flag or a null destination gives -1.
    if (flags != kSpiOutputToMemory || destination == nullptr) return -1;
    const std::vector<uint8_t> bytes = ReadFile(source);
    if (position < 0 || bytes.size() < static_cast<size_t>(position) + 4) return 3;
    const uint32_t length = LoadLe32(bytes.data() + position);
    // position + 4 has been checked to fit, so this subtraction cannot wrap; a stored length that
    // runs past the end gives 3.
    if (bytes.size() - position - 4 < length) return 3;
    SpiMemoryBlock* block = static_cast<SpiMemoryBlock*>(destination);
    // An empty member still gets a one-byte allocation, so data is not null on success. The size
    // set below is the stored length, which may differ from the listed size.
    block->data = std::malloc(length == 0 ? 1 : length);
    if (block->data == nullptr) return 4;
    std::memcpy(block->data, bytes.data() + position + 4, length);
    block->size = length;
    return kSpiSuccess;
}

/*
 * The interface between Yemkaro and its image and archive plug-ins.
 *
 * A plug-in is an ELF shared object whose file name ends in ".spi" (any
 * case), placed in the folder that holds the yemkaro executable. It exports
 * with C linkage GetPluginInfo and any of IsSupported, GetPicture,
 * GetArchiveInfo and GetFile, with the prototypes below. An image plug-in
 * exports IsSupported and GetPicture; an archive plug-in IsSupported,
 * GetArchiveInfo and GetFile; one library may be both.
 *
 * Texts a plug-in writes are in code page 932 (Shift_JIS with the Windows
 * extensions); the host converts them for display.
 *
 * Memory: every block a plug-in hands to the host is allocated with malloc
 * (the host's malloc: do not link a private allocator) and the host releases
 * it with free. The host learns a block's size as follows, and refuses a
 * block that malloc reports smaller than that:
 *   - GetPicture's information block: the bitmap header's own size field
 *     plus the colour table the header implies (2^bits entries for 1, 4 and
 *     8 bits unless biClrUsed names fewer; three masks for BI_BITFIELDS;
 *     4 bytes an entry after a 40-byte header, 3 after a 12-byte one);
 *   - GetPicture's pixel block: the row stride ((width x bits + 31) / 32 x 4
 *     bytes) times the height, also for compressed images;
 *   - GetArchiveInfo's list: whole SpiArchiveRecord records, the last of
 *     them with a first byte of 0;
 *   - GetFile's member block: the size the plug-in stores beside it in the
 *     SpiMemoryBlock; the host writes at most the member's listed size.
 * This header compiles as C and as C++.
 */
#ifndef YEMKARO_PLUGIN_INTERFACE_H
#define YEMKARO_PLUGIN_INTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    /* Result of GetPicture and GetFile that reports success; any other
       value is a failure. */
    kSpiSuccess = 0,
    /* IsSupported is shown this many bytes of the file's start. */
    kSpiHeadBytes = 2048,
    /* The flags value of GetPicture, GetArchiveInfo and GetFile for input
       read from the named file. */
    kSpiInputFromFile = 0,
    /* GetFile: the member goes to memory (destination is an SpiMemoryBlock). */
    kSpiOutputToMemory = 0x100,
    /* GetPluginInfo numbers: 0 the interface version text (at least four
       characters), 1 the plug-in's name, then pairs 2n + 2 file patterns
       (such as "*.abc;*.def") and 2n + 3 the format's name. */
    kSpiInfoVersion = 0,
    kSpiInfoName = 1,
    kSpiInfoFirstPattern = 2,
    kSpiInfoFirstFormatName = 3
};

/* Progress callback; the host passes none. */
typedef int32_t (*SpiProgressFn)(int32_t done, int32_t total, intptr_t userData);

/* One member of an archive: 428 bytes, little-endian, texts zero-terminated. */
#pragma pack(push, 1)
typedef struct SpiArchiveRecord {
    char method[8];           /* compression method; a first byte of 0 ends the list */
    uint32_t position;        /* where the member is, as GetFile wants it back */
    uint32_t compressedSize;
    uint32_t size;            /* uncompressed size in bytes */
    int32_t timeStamp;        /* seconds since 1970-01-01 */
    char path[200];           /* folder inside the archive */
    char fileName[200];
    uint32_t crc;
} SpiArchiveRecord;
#pragma pack(pop)

/* GetFile's destination for kSpiOutputToMemory. */
typedef struct SpiMemoryBlock {
    void* data;     /* malloc'd member bytes */
    uint32_t size;  /* bytes at data */
} SpiMemoryBlock;

/* Writes text number infoNumber (zero-terminated, at most bufferSize bytes
   with the terminator) and returns its length; 0 or less when there is no
   such text. */
int32_t GetPluginInfo(int32_t infoNumber, char* buffer, int32_t bufferSize);
typedef int32_t (*GetPluginInfoFn)(int32_t infoNumber, char* buffer, int32_t bufferSize);

/* Nonzero when the plug-in reads the file whose first kSpiHeadBytes bytes
   are at head (zeros behind the end of a shorter file). fileName is empty. */
int32_t IsSupported(const char* fileName, const void* head);
typedef int32_t (*IsSupportedFn)(const char* fileName, const void* head);

/* Decodes the picture whose data starts offset bytes into the file named
   source. On kSpiSuccess *info holds a bitmap header with its colour table
   and *bits the pixel rows, two malloc'd blocks the host frees. */
int32_t GetPicture(const char* source, int32_t offset, uint32_t flags, void** info, void** bits,
                   SpiProgressFn progress, intptr_t userData);
typedef int32_t (*GetPictureFn)(const char* source, int32_t offset, uint32_t flags, void** info,
                                void** bits, SpiProgressFn progress, intptr_t userData);

/* Lists the members of the archive whose data starts offset bytes into the
   file named source: *list receives a malloc'd array of SpiArchiveRecord
   ending with a record whose first byte is 0, or stays null. */
int32_t GetArchiveInfo(const char* source, int32_t offset, uint32_t flags, void** list);
typedef int32_t (*GetArchiveInfoFn)(const char* source, int32_t offset, uint32_t flags, void** list);

/* Extracts the member at position of the archive named source. With
   kSpiOutputToMemory, destination is an SpiMemoryBlock that receives the
   member's bytes. Returns kSpiSuccess or a failure. */
int32_t GetFile(const char* source, int32_t position, void* destination, uint32_t flags,
                SpiProgressFn progress, intptr_t userData);
typedef int32_t (*GetFileFn)(const char* source, int32_t position, void* destination, uint32_t flags,
                             SpiProgressFn progress, intptr_t userData);

#ifdef __cplusplus
}
#endif

#endif

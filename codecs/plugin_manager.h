#pragma once
// The bridge to image and archive plug-ins (see plugin_interface.h). The
// application owns the one manager (GetPluginManager) and loads one plug-in
// per idle pass with LoadNextPlugin. Images made here are new blocks or
// nullptr; the caller owns them and releases them with free(). Hold results
// in a DibPtr. The manager knows no GUI toolkit.

#include <cstdint>
#include <string>
#include <vector>

#include "codecs/icon_codec.h"
#include "codecs/plugin_interface.h"
#include "imagelib/packed_dib.h"

constexpr int32_t kPluginTableSize = 256;
// The start of a file that identifying reads: the bytes IsSupported is shown
// at offset 0 and again kPluginSecondOffset bytes on.
constexpr int32_t kPluginSecondOffset = 128;
constexpr int32_t kPluginHeadBufferBytes = kSpiHeadBytes + kPluginSecondOffset;
constexpr int32_t kPluginTextBufferBytes = 8192;
// A library whose version text is shorter than this is not a plug-in.
constexpr int32_t kPluginMinVersionLength = 4;
constexpr int32_t kPluginVersionProbeBytes = 7;
constexpr char kPluginExtension[] = ".spi";  // matched in any case

// The entry points of one plug-in; any but getPluginInfo may be missing.
struct PluginEntryPoints {
    GetPluginInfoFn getPluginInfo = nullptr;
    IsSupportedFn isSupported = nullptr;
    GetPictureFn getPicture = nullptr;
    GetArchiveInfoFn getArchiveInfo = nullptr;
    GetFileFn getFile = nullptr;
};

class CPluginManager {
public:
    // Plug-ins are looked for in the folder that holds the executable.
    CPluginManager();
    // Unloads every plug-in (UnloadAll).
    ~CPluginManager();
    CPluginManager(const CPluginManager&) = delete;
    CPluginManager& operator=(const CPluginManager&) = delete;

    // Looks for plug-ins in folder instead (made absolute; never the working
    // directory as such). Starts the search over; loaded plug-ins stay.
    void SetPluginFolder(const std::string& folder);
    const std::string& PluginFolder() const { return folder_; }

    // Loads the next "*.spi" file of the folder (names in byte order) and
    // returns its table index. Files that are not usable plug-ins are
    // skipped. -1 once the folder holds no further plug-in or the table is
    // full; every later call then returns -1 at once.
    int32_t LoadNextPlugin();
    // Stores a plug-in linked into the program; its index, or -1 when the
    // table is full or getPluginInfo is missing.
    int32_t AddPlugin(const PluginEntryPoints& entries, const std::string& path);

    // Unloads every plug-in, in load order, and empties the table; a later
    // LoadNextPlugin searches the folder again from its start.
    void UnloadAll();

    int32_t PluginCount() const { return static_cast<int32_t>(plugins_.size()); }
    // What a stored plug-in offers, judged by the entry points it exports:
    // pictures with IsSupported and GetPicture, archive listings with
    // IsSupported and GetArchiveInfo. One library may offer both; false for
    // a bad index.
    bool ReadsImages(int32_t index) const;
    bool ListsArchives(int32_t index) const;
    // The library path of a stored plug-in (shown once it has loaded); "" for a bad index.
    std::string PluginPath(int32_t index) const;

    // Text infoNumber 0..3 of a plug-in in UTF-8: 0 the version, 1 the name,
    // 2 all file patterns and 3 all format names, each list joined by ";".
    // "" when there is none.
    std::string GetPluginInfoText(int32_t index, int32_t infoNumber);

    // The member list of the first archive plug-in that accepts the file: a
    // malloc'd array of SpiArchiveRecord the caller frees (read it with
    // ReadArchiveList), or nullptr. Remembers that plug-in's GetFile for
    // ExtractArchiveMember; a listing that gives nothing forgets it.
    void* GetArchiveList(const char* archivePath);

    // The picture of the first image plug-in that accepts the file, or nullptr.
    PackedDib* LoadViaPlugin(const char* path);

    // Icon and cursor files, read by our own reader (icon_codec.h).
    static PackedDib* LoadIconFile(const char* path, IconKind kind) { return IconLoad(path, kind); }

    // A 24-bit bottom-up block with only its header filled, or nullptr for a
    // width or height below 1 (or one DibGetInfo would refuse).
    static PackedDib* AllocDib24(int32_t width, int32_t height);
    // The colour-table entries a bitmap header implies: a 12-byte header
    // 2^bits up to 8 bits; a 40-byte header none above 8 bits, the used
    // count + 3 with BI_BITFIELDS, else the used count when it lies in
    // 1..2^bits, else 2^bits; any other header size none.
    static int32_t ColourTableSize(const void* header);

private:
    struct Plugin {
        void* module = nullptr;  // dlopen handle; nullptr for a linked-in plug-in
        PluginEntryPoints entries;
        std::string path;
    };

    // Index of the first plug-in that accepts the file, with the data offset.
    bool Identify(const char* path, bool wantArchive, const Plugin** found, int32_t* offset);
    int32_t TryLoad(const std::string& path);
    void StartSearch();

    std::vector<Plugin> plugins_;
    bool moreFiles_ = true;
    bool searchOpen_ = false;
    std::vector<std::string> searchNames_;
    size_t searchNext_ = 0;
    std::string folder_;
    std::vector<uint8_t> head_;
    std::vector<char> text_;
};

// The application's one manager.
CPluginManager& GetPluginManager();

// The GetFile entry of the archive plug-in whose listing came last, or
// nullptr (no listing yet, the last gave nothing, or its manager is gone).
GetFileFn RememberedExtractor();

// Checks GetPicture's two blocks against the sizes their header implies and
// joins them into one PackedDib (pixels right behind the colour table, no
// spare bytes). Frees info and bits in every case. nullptr when a block is
// missing or too small or the header is not a valid bitmap header.
PackedDib* AssemblePluginPicture(void* info, void* bits);

// The records of a GetArchiveInfo list up to its end record, never reading
// past the block's size.
std::vector<SpiArchiveRecord> ReadArchiveList(const void* list);

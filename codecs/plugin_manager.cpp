/*
 * Finds, loads and queries plug-in libraries and sends image and archive requests to the first
 * plug-in that accepts a file. LoadNextPlugin draws names from a sorted list of regular ".spi"
 * files, built on the first call after a reset, and tries one library per call through TryLoad and
 * AddPlugin; once the list runs out, moreFiles_ stops further searches until UnloadAll or
 * SetPluginFolder. Identify reads the file's start into head_ and asks each plug-in of the wanted
 * kind at offset 0 and then at kPluginSecondOffset; GetArchiveList and LoadViaPlugin build on it.
 * A process-wide record keeps the GetFile of the last successful listing together with its owning
 * manager, so unloading forgets it.
 */
#include "codecs/plugin_manager.h"

#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codecs/plugin_text.h"
#include "imagelib/regular_file.h"

namespace {

// A plug-in whose pattern or format-name list never ends is cut off here.
constexpr int32_t kPluginMaxListTexts = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The extractor of the last archive listing and the manager that owns its
// library, so the pointer is forgotten when that manager unloads it.
struct RememberedExtractorState {
    GetFileFn getFile = nullptr;
    const CPluginManager* owner = nullptr;
};
// A function-local static, created on first use and shared by every manager.
RememberedExtractorState& Remembered() {
    static RememberedExtractorState state;
    return state;
}

std::string ExecutableFolder() {
    char path[PATH_MAX];
    // readlink does not add a terminator, so the length is used directly; a failure gives an empty
    // folder, which StartSearch refuses.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return std::string();
    std::string folder(path, static_cast<size_t>(length));
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool HasPluginExtension(const char* name) {
    const size_t length = std::strlen(name);
    const size_t extension = sizeof kPluginExtension - 1;
    // The name must be longer than ".spi", so a file named just ".spi" is skipped, while "a.SPI"
    // matches.
    return length > extension && strcasecmp(name + length - extension, kPluginExtension) == 0;
}

bool IsImagePlugin(const PluginEntryPoints& e) { return e.isSupported != nullptr && e.getPicture != nullptr; }
// Unlike ListsArchives, Identify also needs GetFile before it picks an archive plug-in.
bool IsArchivePlugin(const PluginEntryPoints& e) {
    return e.isSupported != nullptr && e.getArchiveInfo != nullptr && e.getFile != nullptr;
}

}  // namespace

CPluginManager::CPluginManager()
    : folder_(ExecutableFolder()), head_(kPluginHeadBufferBytes), text_(kPluginTextBufferBytes) {}

CPluginManager::~CPluginManager() { UnloadAll(); }

void CPluginManager::UnloadAll() {
    // The remembered extractor points into one of these libraries.
    if (Remembered().owner == this) Remembered() = {};
    for (Plugin& plugin : plugins_) {
        if (plugin.module != nullptr) dlclose(plugin.module);
    }
    plugins_.clear();
    moreFiles_ = true;
    searchOpen_ = false;
    searchNames_.clear();
    searchNext_ = 0;
}

void CPluginManager::SetPluginFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    // If realpath fails the folder becomes empty, and StartSearch then loads nothing.
    folder_ = realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
    moreFiles_ = true;
    searchOpen_ = false;
    searchNames_.clear();
    searchNext_ = 0;
}

void CPluginManager::StartSearch() {
    // This is set even when the folder is refused, so LoadNextPlugin finds an empty list and ends
    // the search.
    searchOpen_ = true;
    searchNames_.clear();
    searchNext_ = 0;
    // Only an absolute folder: a relative one would load code from wherever
    // the program was started.
    if (folder_.empty() || folder_[0] != '/') return;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder_.c_str()), closedir);
    if (!dir) return;
    while (const dirent* entry = readdir(dir.get())) {
        if (!HasPluginExtension(entry->d_name)) continue;
        const std::string path = folder_ + "/" + entry->d_name;
        struct stat info {};
        // stat follows links and admits only regular files, so a folder whose name ends in ".spi"
        // is skipped.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) searchNames_.emplace_back(entry->d_name);
    }
    // Sorting makes the load order byte order, whatever order readdir returns.
    std::sort(searchNames_.begin(), searchNames_.end());
}

int32_t CPluginManager::LoadNextPlugin() {
    if (!moreFiles_ || PluginCount() >= kPluginTableSize) return -1;
    if (!searchOpen_) StartSearch();
    while (searchNext_ < searchNames_.size()) {
        // The index advances before TryLoad, so a file that fails is never tried again.
        const std::string path = folder_ + "/" + searchNames_[searchNext_++];
        const int32_t index = TryLoad(path);
        if (index >= 0) return index;
    }
    moreFiles_ = false;
    searchOpen_ = false;
    searchNames_.clear();
    return -1;
}

int32_t CPluginManager::TryLoad(const std::string& path) {
    // RTLD_NOW resolves every symbol at load, so a library with missing imports fails here;
    // RTLD_LOCAL keeps its symbols away from later libraries.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return -1;
    PluginEntryPoints entries;
    entries.getPluginInfo = reinterpret_cast<GetPluginInfoFn>(dlsym(module, "GetPluginInfo"));
    // The plug-in may write 7 bytes into this zeroed 8-byte buffer, so the text stays terminated,
    // and it must report at least 4.
    char version[kPluginVersionProbeBytes + 1] = {};
    if (entries.getPluginInfo == nullptr ||
        entries.getPluginInfo(kSpiInfoVersion, version, kPluginVersionProbeBytes) < kPluginMinVersionLength) {
        dlclose(module);
        return -1;
    }
    entries.isSupported = reinterpret_cast<IsSupportedFn>(dlsym(module, "IsSupported"));
    entries.getPicture = reinterpret_cast<GetPictureFn>(dlsym(module, "GetPicture"));
    entries.getArchiveInfo = reinterpret_cast<GetArchiveInfoFn>(dlsym(module, "GetArchiveInfo"));
    entries.getFile = reinterpret_cast<GetFileFn>(dlsym(module, "GetFile"));
    const int32_t index = AddPlugin(entries, path);
    if (index < 0) {
        dlclose(module);
        return -1;
    }
    // AddPlugin stores a null module, so the handle is filled in here; when AddPlugin fails
    // because the table is full, the handle was already closed above.
    plugins_[static_cast<size_t>(index)].module = module;
    return index;
}

int32_t CPluginManager::AddPlugin(const PluginEntryPoints& entries, const std::string& path) {
    if (entries.getPluginInfo == nullptr || PluginCount() >= kPluginTableSize) return -1;
    plugins_.push_back(Plugin{nullptr, entries, path});
    return PluginCount() - 1;
}

bool CPluginManager::ReadsImages(int32_t index) const {
    if (index < 0 || index >= PluginCount()) return false;
    const PluginEntryPoints& e = plugins_[static_cast<size_t>(index)].entries;
    return e.isSupported != nullptr && e.getPicture != nullptr;
}

bool CPluginManager::ListsArchives(int32_t index) const {
    if (index < 0 || index >= PluginCount()) return false;
    const PluginEntryPoints& e = plugins_[static_cast<size_t>(index)].entries;
    return e.isSupported != nullptr && e.getArchiveInfo != nullptr;
}

std::string CPluginManager::PluginPath(int32_t index) const {
    if (index < 0 || index >= PluginCount()) return std::string();
    return plugins_[static_cast<size_t>(index)].path;
}

std::string CPluginManager::GetPluginInfoText(int32_t index, int32_t infoNumber) {
    if (index < 0 || index >= PluginCount() || infoNumber < 0 || infoNumber > kSpiInfoFirstFormatName) {
        return std::string();
    }
    const GetPluginInfoFn info = plugins_[static_cast<size_t>(index)].entries.getPluginInfo;
    // The buffer is zeroed and the plug-in gets one byte less than its size, so the last byte
    // stays a terminator and strnlen stays bounded.
    const int32_t room = kPluginTextBufferBytes - 1;
    auto fetch = [&](int32_t number, std::string* text) {
        std::fill(text_.begin(), text_.end(), '\0');
        const int32_t length = info(number, text_.data(), room);
        if (length <= 0) return false;
        *text = Cp932ToUtf8(text_.data(), strnlen(text_.data(), static_cast<size_t>(room)));
        return true;
    };
    std::string text;
    // Numbers 0 and 1 are single texts; 2 and 3 start lists that step by two, e.g. 2, 4, 6 for the
    // patterns.
    if (infoNumber < kSpiInfoFirstPattern) {
        fetch(infoNumber, &text);
        return text;
    }
    std::string part;
    // The list ends at the first number with no text, or after kPluginMaxListTexts texts; for
    // example "*.abc" and then "*.def" join to "*.abc;*.def".
    for (int32_t k = 0; k < kPluginMaxListTexts && fetch(infoNumber + 2 * k, &part); ++k) {
        // UTF-8 has no trail byte that equals ';', so the last byte decides.
        if (!text.empty() && text.back() != ';') text += ';';
        text += part;
    }
    return text;
}

bool CPluginManager::Identify(const char* path, bool wantArchive, const Plugin** found, int32_t* offset) {
    if (path == nullptr) return false;
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path));
    if (!file) return false;
    // A shorter file is shown with zeros behind its end.
    std::fill(head_.begin(), head_.end(), 0);
    std::fread(head_.data(), 1, head_.size(), file.get());
    // The file is closed before any plug-in code runs.
    file.reset();
    // Plug-ins are asked in table order and the first to accept wins; offset 0 is tried before
    // kPluginSecondOffset.
    for (const Plugin& plugin : plugins_) {
        const PluginEntryPoints& e = plugin.entries;
        if (wantArchive ? !IsArchivePlugin(e) : !IsImagePlugin(e)) continue;
        if (e.isSupported("", head_.data()) != 0) {
            *offset = 0;
        } else if (e.isSupported("", head_.data() + kPluginSecondOffset) != 0) {
            *offset = kPluginSecondOffset;
        } else {
            continue;
        }
        *found = &plugin;
        return true;
    }
    return false;
}

void* CPluginManager::GetArchiveList(const char* archivePath) {
    const Plugin* plugin = nullptr;
    int32_t offset = 0;
    void* list = nullptr;
    if (Identify(archivePath, true, &plugin, &offset)) {
        // Success is judged by whether list was set, not by the returned value.
        plugin->entries.getArchiveInfo(archivePath, offset, kSpiInputFromFile, &list);
    }
    // plugin is non-null whenever list is, because list can only be set inside the branch above.
    Remembered() = list != nullptr ? RememberedExtractorState{plugin->entries.getFile, this}
                                   : RememberedExtractorState{};
    return list;
}

PackedDib* CPluginManager::LoadViaPlugin(const char* path) {
    const Plugin* plugin = nullptr;
    int32_t offset = 0;
    if (!Identify(path, false, &plugin, &offset)) return nullptr;
    void* info = nullptr;
    void* bits = nullptr;
    const int32_t result =
        plugin->entries.getPicture(path, offset, kSpiInputFromFile, &info, &bits, nullptr, 0);
    // On failure the host frees whatever blocks the plug-in handed over; on success
    // AssemblePluginPicture takes both.
    if (result != kSpiSuccess) {
        std::free(info);
        std::free(bits);
        return nullptr;
    }
    return AssemblePluginPicture(info, bits);
}

CPluginManager& GetPluginManager() {
    // One manager per process, built on first use; its destructor unloads the plug-ins at exit.
    static CPluginManager manager;
    return manager;
}

GetFileFn RememberedExtractor() { return Remembered().getFile; }

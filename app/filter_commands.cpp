#include "app/filter_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>

#include "app/image_memory.h"
#include "app/yem_doc.h"
#include "codecs/bmp_codec.h"
#include "filters/filter_categories.h"
#include "filters/filter_entry.h"
#include "imagelib/numeric.h"
#include "imagelib/path_parts.h"
#include "resources/command_ids.h"

namespace {

FilterDispatchFn DispatchOrDefault(FilterDispatchFn dispatch) {
    return dispatch != nullptr ? dispatch : DispatchFilterCategory;
}

// Takes the result the entry point left in the state.
PackedDib* TakeFilterResult(ImageState& state) {
    PackedDib* result = state.filterResult;
    state.filterResult = nullptr;
    return result;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The longest file name the file system takes, in bytes.
constexpr size_t kFileNameMaxBytes = NAME_MAX;
const std::string kBatchExtension = ".bmp";

// text cut to at most maxBytes bytes, never inside a UTF-8 sequence: the cut
// steps back over continuation bytes (10xxxxxx) to the start of a character.
std::string CutAtCharacter(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // Bytes that are no UTF-8 at all are cut where they reach the limit.
    return text.substr(0, end > 0 ? end : maxBytes);
}

}  // namespace

int32_t RunFilterCategory(CYemDoc& doc, int32_t code, int32_t toolMode, FilterDispatchFn dispatch) {
    ImageState& state = doc.imageState;
    state.filterResult = nullptr;
    // The filter works in the current layer's coordinates; the other tools
    // restrict it through their masks only. The selection is the user's
    // again however the run ends, a commit out of memory included.
    struct SelectionKeeper {
        ImageRect& selection;
        const ImageRect saved;
        ~SelectionKeeper() { selection = saved; }
    } keeper{state.selectionRect, state.selectionRect};
    state.selectionRect = state.layerSelectionRect;
    if (toolMode != kIdToolRectangle) state.selectionRect = {};
    const int32_t answer = DispatchOrDefault(dispatch)(&state, code);
    if (answer != 0) {
        DibPtr result(TakeFilterResult(state));
        if (result) {
            DocWaitCursor wait;
            doc.MergeFilterResult(result.get());
            doc.CommitImage(result.release());
        }
    }
    return answer;
}

bool UpdateLastFilterAvailable(CYemDoc& doc, FilterDispatchFn dispatch) {
    doc.lastFilterAvailable = DispatchOrDefault(dispatch)(&doc.imageState, kLastFilterExistsCode) == 1 ? 1 : 0;
    return doc.lastFilterAvailable != 0;
}

std::string BatchOutputCandidate(const std::string& chosen, const std::string& inputFolder,
                                 const std::function<bool(const std::string&)>& exists) {
    const std::string name = GetPathPart(inputFolder.c_str(), kPathPartName);
    const std::string candidate = JoinFolder(chosen, name);
    if (!exists(candidate)) return candidate;
    for (int32_t number = 2; number <= 99; ++number) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%02d", static_cast<int>(number));
        // The numbered name must fit in one file name too.
        const std::string numbered = JoinFolder(chosen, CutAtCharacter(name, kFileNameMaxBytes - 2)) + suffix;
        if (!exists(numbered)) return numbered;
    }
    return candidate;
}

std::string BatchItemFileName(const std::string& itemText, std::set<std::string>& used) {
    std::string name = GetPathPart(itemText.c_str(), kPathPartFolder | kPathPartName);
    for (char& character : name) {
        if (character == '/' || character == '\\') character = '_';
    }
    if (name.empty() || name == "." || name == "..") name = "_";
    // A long name gives up its end, not its suffix: the suffixed name with
    // its extension has to fit in one file name.
    for (int32_t number = 1;; ++number) {
        const std::string suffix = number == 1 ? std::string() : "_" + std::to_string(number);
        const size_t stemBytes = kFileNameMaxBytes - kBatchExtension.size() - suffix.size();
        std::string unique = CutAtCharacter(name, stemBytes) + suffix;
        if (used.insert(unique).second) return unique + kBatchExtension;
    }
}

std::string BatchCommandText(const std::string& filterName) { return "一括変換[" + filterName + " ]"; }

std::string BatchTimeText(double seconds) {
    const int32_t hours = TruncToInt32(seconds / 3600.0);
    const int32_t minutes = TruncToInt32(seconds / 60.0) % 60;
    const int32_t wholeSeconds = TruncToInt32(seconds) % 60;
    char text[96];
    std::snprintf(text, sizeof text, "処理時間は %d:%d:%d です。", static_cast<int>(hours),
                  static_cast<int>(minutes), static_cast<int>(wholeSeconds));
    return text;
}

std::string BatchClosingText(const BatchOutcome& outcome) {
    const int unfiltered = outcome.unfilteredForMemory;
    const int skipped = outcome.skippedForMemory;
    std::string text = BatchTimeText(outcome.seconds);
    if (unfiltered == 0 && skipped == 0) return text;
    char counts[192];
    if (skipped == 0) {
        std::snprintf(counts, sizeof counts, "%d ﾌｧｲﾙをﾌｨﾙﾀなしで保存しました。", unfiltered);
    } else if (unfiltered == 0) {
        std::snprintf(counts, sizeof counts, "%d ﾌｧｲﾙを読み込めませんでした。", skipped);
    } else {
        std::snprintf(counts, sizeof counts, "%d ﾌｧｲﾙをﾌｨﾙﾀなしで保存し、%d ﾌｧｲﾙを読み込めませんでした。",
                      unfiltered, skipped);
    }
    return text + " ﾒﾓﾘが足りないため、" + counts;
}

int32_t SaveBmpExclusive(const std::string& path, PackedDib* image) {
    // The empty file reserves the name; the writer then replaces only it.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) return 0;
    ::close(descriptor);
    if (BmpSave(path.c_str(), image, kDibDupConvert) != 0) return 1;
    ::unlink(path.c_str());
    return 0;
}

BatchOutcome RunBatchLoop(CYemDoc& doc, const std::string& outputFolder, const BatchHooks& hooks) {
    BatchOutcome outcome;
    ImageState& state = doc.imageState;
    const FilterDispatchFn dispatch = DispatchOrDefault(hooks.dispatch);
    // Results are written full size: never computed reduced and enlarged.
    // Speed mode and the batch flag come back however the loop ends.
    struct BatchModeKeeper {
        CYemDoc& doc;
        const int32_t savedSpeedMode;
        ~BatchModeKeeper() {
            doc.batchRunning = 0;
            doc.imageState.speedMode = savedSpeedMode;
        }
    } keeper{doc, state.speedMode};
    state.speedMode = 0;
    doc.batchRunning = 1;
    const auto start = std::chrono::steady_clock::now();
    std::set<std::string> usedNames;
    const std::function<int32_t(const std::string&, PackedDib*)> save =
        hooks.save ? hooks.save : SaveBmpExclusive;
    // Only the entry point itself knows when its engine ran out of memory
    // short of an image block (a stage's own buffers).
    const bool entryPoint = hooks.dispatch == nullptr;
    for (int32_t index = 0; index < hooks.itemCount(); ++index) {
        const ImageMemoryWatch loading;
        bool loaderRanOut = false;
        PackedDib* loaded = hooks.loadItem(index, &loaderRanOut);
        if (loaded == nullptr) {
            if (loaderRanOut || loading.RanOut()) ++outcome.skippedForMemory;
            continue;
        }
        state.selectionRect = {};
        doc.UpdateLayerSelection();
        doc.CommitImage(loaded);
        state.filterResult = nullptr;
        const ImageMemoryWatch filtering;
        bool unfilteredForMemory = false;
        if (dispatch(&state, kRepeatLastFilterCode) != 0) {
            if (PackedDib* result = TakeFilterResult(state)) doc.CommitImage(result);
            if (hooks.progress) hooks.progress(index, hooks.itemCount(), state.currentImage);
        } else {
            unfilteredForMemory = filtering.RanOut() || (entryPoint && LastFilterRanOutOfMemory());
        }
        if (hooks.abort && hooks.abort()) {
            outcome.aborted = true;
            break;
        }
        const std::string path = JoinFolder(outputFolder, BatchItemFileName(hooks.itemText(index), usedNames));
        if (save(path, state.currentImage) != 0) {
            ++outcome.written;
            if (unfilteredForMemory) ++outcome.unfilteredForMemory;
        } else {
            if (outcome.failed == 0) outcome.firstFailedPath = path;
            ++outcome.failed;
        }
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    doc.SetModifiedFlag(false);
    return outcome;
}

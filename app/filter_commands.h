#pragma once
// The document's side of filtering: the filter menu's eight categories and
// the repeat command hand the image state to the filter entry point and
// commit what it leaves, and batch conversion repeats the last filter over
// every item of the thumbnail list, writing each result as a BMP file.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "imagelib/packed_dib.h"

class CYemDoc;
struct ImageState;

// The entry point the commands call (tests hand in their own).
using FilterDispatchFn = int32_t (*)(ImageState* state, int32_t code);

// Runs category code (1..8) or repeats the last filter (0xFFFE). The filter
// sees the layer's selection rectangle, emptied unless toolMode is the
// rectangle tool; the document's rectangle is the same afterwards. A nonzero
// answer is blended through the selection and committed as one undo step.
int32_t RunFilterCategory(CYemDoc& doc, int32_t code, int32_t toolMode, FilterDispatchFn dispatch = nullptr);

// Asks the entry point whether a last filter exists, stores the answer in
// the document's last-filter flag and returns it.
bool UpdateLastFilterAvailable(CYemDoc& doc, FilterDispatchFn dispatch = nullptr);

// The batch's output folder inside chosen for the input folder: chosen plus
// the input folder's last name, or that name followed by 02..99 when it is
// taken (a name too long for the number loses its end first); when all are
// taken the plain candidate.
std::string BatchOutputCandidate(const std::string& chosen, const std::string& inputFolder,
                                 const std::function<bool(const std::string&)>& exists);

// The output file name of a list item ("a.jpg" -> "a.bmp"): the name without
// its extension, every '/' and '\' as '_', an empty, "." or ".." name as
// "_", and "_2", "_3"... when used already holds the name; the name is added
// to used. A name too long for the file system (NAME_MAX bytes with suffix
// and extension) is cut at a UTF-8 character boundary before the suffix.
std::string BatchItemFileName(const std::string& itemText, std::set<std::string>& used);

// The batch as the folder tree's menu and the batch's question name it once
// a filter has been chosen: "一括変換[filterName ]".
std::string BatchCommandText(const std::string& filterName);

// "処理時間は h:m:s です。" for seconds of run time.
std::string BatchTimeText(double seconds);

// What the batch loop calls; the windows supply the list, the status bar
// and the keys, tests their own.
struct BatchHooks {
    std::function<int32_t()> itemCount;
    std::function<std::string(int32_t index)> itemText;
    // Caller owns the image; nullptr skips the item, and sets *outOfMemory
    // when the loader's own memory ran out (a decoder's store, not only an
    // image block).
    std::function<PackedDib*(int32_t index, bool* outOfMemory)> loadItem;
    FilterDispatchFn dispatch = nullptr;                // the entry point by default
    // Writes image to path without replacing an existing file; 1 on success.
    std::function<int32_t(const std::string& path, PackedDib* image)> save;
    std::function<bool()> abort;                                     // after each item's filter
    std::function<void(int32_t index, int32_t count, PackedDib* image)> progress;  // after a filter ran
};

struct BatchOutcome {
    int32_t written = 0;
    int32_t failed = 0;
    std::string firstFailedPath;
    double seconds = 0.0;
    bool aborted = false;
    // Items the want of memory changed: written without their filter, and
    // not loaded (so not written).
    int32_t unfilteredForMemory = 0;
    int32_t skippedForMemory = 0;
};

// The batch's closing status: BatchTimeText, followed by how many items
// were written unfiltered or skipped for want of memory when any were.
std::string BatchClosingText(const BatchOutcome& outcome);

// Converts every item into outputFolder. Speed mode is off for the run and
// restored afterwards; the document's batch flag is set throughout; the
// modified flag ends clear, since the results are on disk. An item that
// cannot be loaded is skipped and one whose filter makes nothing written as
// loaded; either is counted when memory ran out (an image block refused on
// the way, or the loader's or the entry point's own verdict).
BatchOutcome RunBatchLoop(CYemDoc& doc, const std::string& outputFolder, const BatchHooks& hooks);

// Writes image as a BMP file at path, creating the file exclusively: an
// existing file is never replaced. 1 on success.
int32_t SaveBmpExclusive(const std::string& path, PackedDib* image);

/*
 * Routes the document's filter call: it answers whether a last filter exists, repeats the last
 * filter, or runs a category's function. Every call first clears the engine's result block, the
 * result flag and the out-of-memory flag. A call with a state also installs that state's work
 * buffer and progress callbacks before any filter runs.
 */
#include "filters/filter_entry.h"

#include <algorithm>

#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

GlyphSource* glyphWindow = nullptr;
std::string theOtherFilterList;

namespace {

// 1 until the category is first dispatched in the run.
int32_t firstOpenWords[kLastCategoryCode] = {1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

void ResetFirstOpenWords() { std::fill(std::begin(firstOpenWords), std::end(firstOpenWords), 1); }

int32_t DispatchFilterCategory(ImageState* state, int32_t code) {
    CFilterDialog& dialog = theFilterDialog;
    FilterDialogHost* host = dialog.Host();
    glyphWindow = host != nullptr ? host->PreviewGlyphSource() : nullptr;
    dialog.engine.resultBlock = nullptr;
    dialog.ranOutOfMemory = false;
    // This code is answered before the null check on state, so it works with a null state and
    // never touches the context.
    if (code == kLastFilterExistsCode) {
        dialog.resultMade = dialog.lastCategory != nullptr ? 1 : 0;
        return dialog.resultMade;
    }
    dialog.resultMade = 0;
    if (state == nullptr) return 0;
    dialog.context = state;
    dialog.engine.firstOpen = 0;
    WorkBufferSet(state->workBuffer);
    ProgressSetCallbacks(state->progressBegin, state->progressStep, state->progressEnd);
    if (code == kRepeatLastFilterCode) {
        dialog.RepeatLast();
        return dialog.resultMade;
    }
    const FilterCategory category = CategoryFunction(code);
    if (category == nullptr) return 0;
    // A category's first dispatch gives the engine a firstOpen of 1, and later dispatches give it
    // 0 until ResetFirstOpenWords.
    int32_t& word = firstOpenWords[code - kFirstCategoryCode];
    dialog.engine.firstOpen = word;
    word = 0;
    category();
    return dialog.resultMade;
}

bool LastFilterRanOutOfMemory() { return theFilterDialog.ranOutOfMemory; }

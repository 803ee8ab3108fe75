#pragma once
// The filter entry point the document calls with its image state and a
// code: 1..8 opens the dialog of a category, kRepeatLastFilterCode repeats
// the last filter without a dialog, kLastFilterExistsCode only answers
// whether there is one. Returns 1 when a result image was made (left in the
// state's filterResult, which the caller commits) or a last filter exists.

#include <cstdint>
#include <string>

#include "filters/filter_categories.h"
#include "filters/image_state.h"

class GlyphSource;

int32_t DispatchFilterCategory(ImageState* state, int32_t code);

// Whether the last call above ran its filter and made no result for want of
// memory (a cancelled or refused run is not one).
bool LastFilterRanOutOfMemory();

// The device the glyph builder borrows: the dialog's preview, or nullptr
// (the screen's) when there is no window.
extern GlyphSource* glyphWindow;
// The other category's filter list, built on its first describe call.
extern std::string theOtherFilterList;

// Every category's first-open word back to 1, as at start-up.
void ResetFirstOpenWords();

#pragma once
// Texts of the status-bar indicators after pane 0.

#include <string>

#include "imagelib/packed_dib.h"

// " %d x %d" of the image's size; "" without an image that parses.
std::string IndicatorSizeText(PackedDib* image);
// " %d bit"; "" without an image that parses.
std::string IndicatorBitCountText(PackedDib* image);
// " %d ﾌｧｲﾙ" of the thumbnail list's item count; "" when there is no list (count < 0).
std::string IndicatorFileCountText(int32_t listItemCount);

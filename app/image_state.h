#pragma once
// The image state is handed down to the filter entry point, so it lives with
// the filters; the application's files keep reaching it by this name, with
// the display bitmap it points at.

#include "app/display_bitmap.h"
#include "filters/image_state.h"

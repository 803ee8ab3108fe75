#pragma once
// Plain text on the system clipboard.

#include <string_view>

// Places UTF-8 text on the clipboard; false when the clipboard cannot be
// opened or does not take the text.
bool PlaceClipboardText(std::string_view utf8);

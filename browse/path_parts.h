#pragma once
// The path-part helpers live in the image library, where opening a file
// takes the extension; the folder browser uses them from there.

#include "imagelib/path_parts.h"

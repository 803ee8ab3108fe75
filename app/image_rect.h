#pragma once
// The pixel rectangle lives with the image library; this name stays for the
// application's own files.

#include "imagelib/image_rect.h"

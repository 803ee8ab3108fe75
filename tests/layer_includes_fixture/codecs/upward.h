#pragma once
#include "browse/thumbnail_item.h"
#include "imagelib/packed_dib.h"

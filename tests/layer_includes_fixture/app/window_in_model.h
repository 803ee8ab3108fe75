#pragma once
#include "browse/windows/image_list_view.h"
#include "browse/thumbnail_item.h"

#include "platform/text_convert.h"
#include "browse/windows/image_list_view.h"

#pragma once
#include "platform/text_convert.h"

#pragma once
// The thumbnail list's item record. It is defined with the codecs, which
// read its archive fields when they open a member.

#include "codecs/thumbnail_item.h"

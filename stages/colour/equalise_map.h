#pragma once
// The equalisation map the histogram stages share.

#include <cstdint>

// Fills map[0..255] from a 256-bin histogram and its total: bin 0 is never
// counted, the equalised level of i is 255 x (h[1] + ... + h[i]) / (total -
// h[0]) (255 everywhere when every pixel is in bin 0), and map[i] mixes it
// with i by amount percent. clampToByte limits the entries to 0..255;
// otherwise an amount outside 0..100 can leave that range.
void BuildEqualiseMap(const uint32_t* histogram, int64_t total, int32_t amount, bool clampToByte, int32_t* map);

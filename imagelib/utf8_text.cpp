/*
 * Decodes one UTF-8 sequence. The lead byte gives the number of continuation bytes and its own
 * payload bits, and each continuation byte adds six more.
 */
#include "imagelib/utf8_text.h"

bool NextCodePoint(std::string_view text, size_t* at, char32_t* point) {
    const auto lead = static_cast<unsigned char>(text[*at]);
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    char32_t value = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
    ++*at;
    // *at, just advanced, is at most text.size(), so the subtraction cannot wrap. A truncated
    // sequence fails before any read past the end.
    if (extra < 0 || text.size() - *at < static_cast<size_t>(extra)) return false;
    for (int i = 0; i < extra; ++i, ++*at) {
        const auto next = static_cast<unsigned char>(text[*at]);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    *point = value;
    return true;
}

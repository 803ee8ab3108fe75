#include "codecs/plugin_text.h"

#include <iconv.h>

#include <cerrno>

std::string Cp932ToUtf8(const char* text, size_t length) {
    std::string result;
    if (text == nullptr || length == 0) return result;
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text, length);
    // A CP932 character becomes at most three UTF-8 bytes.
    std::string out(length * 3 + 4, '\0');
    char* input = const_cast<char*>(text);
    size_t inputLeft = length;
    char* output = out.data();
    size_t outputLeft = out.size();
    while (inputLeft > 0) {
        if (iconv(converter, &input, &inputLeft, &output, &outputLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG || outputLeft == 0) break;
        // An invalid or cut-off sequence: show one "?" for its first byte.
        *output++ = '?';
        --outputLeft;
        ++input;
        --inputLeft;
    }
    iconv_close(converter);
    out.resize(out.size() - outputLeft);
    return out;
}

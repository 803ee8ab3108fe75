/*
 * Opens one of the two IPA Gothic faces through fontconfig and FreeType and draws single
 * characters of it as monochrome bitmaps. SelectFace must succeed before Extent or Render do
 * anything: it finds the family's file with fontconfig and refuses substitutes, opens it with the
 * one FreeType library the whole process shares, and sizes it from tenths of a point. Any failure
 * leaves no face open and an empty family. Extent and Render load the glyph with the same hinted
 * monochrome target, so the advance and line height match the cells Render fills.
 */
#include "platform/glyphs/gothic_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "imagelib/utf8_text.h"

namespace {

constexpr int32_t kScreenDpi = 96;
constexpr int32_t kPointsPerInch = 72;

// Initialised once, on first use; a failed init stays nullptr, and every later SelectFace then
// fails.
FT_Library SharedLibrary() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// The one code point of a UTF-8 character; 0 when it is malformed.
char32_t CodePointOf(std::string_view character) {
    size_t at = 0;
    char32_t point = 0;
    // An empty or malformed character gives 0, which FT_Load_Char still receives.
    return !character.empty() && NextCodePoint(character, &at, &point) ? point : 0;
}

// The file and face index fontconfig matches for the family, when the
// match is that family and not a substitute.
bool MatchFamily(const char* family, std::string* file, int* index) {
    if (FcInit() == FcFalse) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    bool same = false;
    FcChar8* value = nullptr;
    // A match may carry several family names; any one equal to the requested family counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (value != nullptr && std::strcmp(reinterpret_cast<const char*>(value), family) == 0) same = true;
    }
    FcChar8* path = nullptr;
    if (same && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        *file = reinterpret_cast<const char*>(path);
    } else {
        same = false;
    }
    *index = 0;
    // A face without an index entry keeps 0.
    FcPatternGetInteger(match, FC_INDEX, 0, index);
    FcPatternDestroy(match);
    return same;
}

}  // namespace

// Owns the FreeType face and frees it when the unique_ptr drops it.
struct GothicGlyphs::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

GothicGlyphs::GothicGlyphs() = default;
GothicGlyphs::~GothicGlyphs() = default;

const char* GothicGlyphs::FamilyFor(bool fixedPitch) { return fixedPitch ? "IPAGothic" : "IPAPGothic"; }

bool GothicGlyphs::SelectFace(int32_t pointTenths, bool fixedPitch) {
    // Cleared first, so that every early return below leaves no face open.
    face_.reset();
    family_.clear();
    const char* family = FamilyFor(fixedPitch);
    std::string file;
    int index = 0;
    if (SharedLibrary() == nullptr || pointTenths < 1 || !MatchFamily(family, &file, &index)) return false;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(SharedLibrary(), file.c_str(), index, &face->face) != 0) return false;
    // Tenths of a point at 96 dots per inch, to the nearest pixel.
    const int32_t pixels = std::max((pointTenths * kScreenDpi + 5 * kPointsPerInch) / (10 * kPointsPerInch), 1);
    // The pixel size is rounded from the point size: 100 tenths gives (9600 + 360) / 720 = 13
    // pixels. A width of 0 makes the width follow the height.
    if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
    face_ = std::move(face);
    family_ = family;
    return true;
}

bool GothicGlyphs::Extent(std::string_view character, int32_t* width, int32_t* height) {
    if (!face_ || width == nullptr || height == nullptr) return false;
    FT_Face face = face_->face;
    // The metrics read below are 26.6 fixed point; adding 32 before shifting by 6 rounds them, so
    // 864 (13.5 px) becomes 14.
    if (FT_Load_Char(face, CodePointOf(character), FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return false;
    *width = static_cast<int32_t>((face->glyph->advance.x + 32) >> 6);
    *height = static_cast<int32_t>((face->size->metrics.ascender - face->size->metrics.descender + 32) >> 6);
    return true;
}

bool GothicGlyphs::Render(std::string_view character, uint8_t* block, int32_t side) {
    if (!face_ || block == nullptr || side < 1) return false;
    // The block is cleared first, so a failed load still leaves it blank.
    std::memset(block, 0, static_cast<size_t>(side) * static_cast<size_t>(side));
    FT_Face face = face_->face;
    if (FT_Load_Char(face, CodePointOf(character), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A glyph with no ink, such as a space, may come back in another pixel mode; only an empty
    // bitmap counts as drawn.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return bitmap.rows == 0 || bitmap.width == 0;
    const int32_t baseline = static_cast<int32_t>((face->size->metrics.ascender + 32) >> 6);
    const int32_t left = face->glyph->bitmap_left;
    // Row 0 is the ascender line, so the glyph's top row lies bitmap_top rows above the baseline.
    const int32_t top = baseline - face->glyph->bitmap_top;
    for (int32_t row = 0; row < static_cast<int32_t>(bitmap.rows); ++row) {
        const int32_t y = top + row;
        if (y < 0 || y >= side) continue;
        const unsigned char* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (int32_t column = 0; column < static_cast<int32_t>(bitmap.width); ++column) {
            const int32_t x = left + column;
            if (x < 0 || x >= side) continue;
            // Bits run from the most significant end: column 10 reads byte 1 under mask 0x20.
            if (bits[column >> 3] & (0x80 >> (column & 7))) block[static_cast<size_t>(y) * side + x] = 255;
        }
    }
    return true;
}

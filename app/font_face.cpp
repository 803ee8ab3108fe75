/*
 * Finds installed fonts through fontconfig and draws text with FreeType. ListFontFamilies and
 * DefaultFontFamily supply family names, and FontFace::Open turns one such name, with weight,
 * slant and cell height, into a loaded face. RenderLine and LineAdvance then walk the same code
 * points with the same pen, so a line's measured width matches its drawn glyphs. A family name
 * beginning with kVerticalFaceMark is matched without the mark and only sets the upright flag.
 * Every function calls FcInit first and returns empty or false when fontconfig cannot start.
 */
#include "app/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>
#include <set>

#include "imagelib/utf8_text.h"

namespace {

FT_Library Library() {
    // Made once on first use and kept for the process; when initialisation fails it stays nullptr,
    // which Open checks before loading any face.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// The code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t at = 0; at < text.size();) {
        char32_t point = 0;
        // Each malformed sequence adds one U+FFFD rather than ending the list, so glyph positions
        // after it still follow the text.
        points.push_back(NextCodePoint(text, &at, &point) ? point : U'\uFFFD');
    }
    return points;
}

std::string PatternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
    // The string belongs to the pattern, so it is copied here, before the caller destroys the
    // pattern.
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::vector<std::string> ListFontFamilies() {
    // std::set keeps the names sorted and each once, even though fontconfig lists one entry per
    // face file.
    std::set<std::string> families;
    std::set<std::string> japanese;
    if (FcInit() == FcFalse) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_LANG, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            const std::string family = PatternString(set->fonts[i], FC_FAMILY);
            // Names already starting with the mark are skipped, so the vertical entry added below
            // never gets the mark twice.
            if (family.empty() || family[0] == kVerticalFaceMark) continue;
            families.insert(family);
            FcLangSet* languages = nullptr;
            if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &languages) == FcResultMatch &&
                FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual) {
                japanese.insert(family);
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::vector<std::string> listed;
    for (const std::string& family : families) {
        listed.push_back(family);
        // The vertical entry goes straight after its family, so both sit side by side in the
        // sorted list.
        if (japanese.count(family) != 0) listed.push_back(kVerticalFaceMark + family);
    }
    return listed;
}

std::string DefaultFontFamily() {
    if (FcInit() == FcFalse) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("serif:lang=ja"));
    // Config and default substitution must run before FcFontMatch, or the match ignores the user's
    // aliases and defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family = match != nullptr ? PatternString(match, FC_FAMILY) : std::string();
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (family.empty()) {
        const std::vector<std::string> families = ListFontFamilies();
        // When fontconfig matches nothing with a family, the first scalable family in name order
        // is used instead.
        if (!families.empty()) family = families.front();
    }
    return family;
}

struct FontFace::Handle {
    FT_Face face = nullptr;
    ~Handle() {
        if (face) FT_Done_Face(face);
    }
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

bool FontFace::IsOpen() const { return handle_ != nullptr; }

bool FontFace::Open(const TextFontSpec& spec) {
    // The old face is dropped first, so a failed Open leaves IsOpen false; spec_ and upright_
    // still take the new request.
    handle_.reset();
    spec_ = spec;
    // A vertical face is its family's face, set upright in vertical text.
    upright_ = !spec.family.empty() && spec.family[0] == kVerticalFaceMark;
    const std::string family = upright_ ? spec.family.substr(1) : spec.family;
    if (Library() == nullptr || spec.pixelHeight < 1 || FcInit() == FcFalse) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, spec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    const std::string file = PatternString(match, FC_FILE);
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    auto handle = std::make_unique<Handle>();
    // On this early return the Handle's destructor frees any face FT_New_Face made.
    if (file.empty() || FT_New_Face(Library(), file.c_str(), index, &handle->face) != 0) return false;
    // The cell height, ascender minus descender, is the requested height.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    // FreeType sizes are in 26.6 fixed point: a 16-pixel cell asks for 16 × 64 = 1024.
    request.height = static_cast<FT_Long>(spec.pixelHeight) * 64;
    if (FT_Request_Size(handle->face, &request) != 0) return false;
    // Families without a bold or italic face get the matched face made
    // bolder or slanted.
    synthesiseBold_ = spec.bold && (handle->face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    synthesiseItalic_ = spec.italic && (handle->face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    handle_ = std::move(handle);
    return true;
}

CoverageImage FontFace::RenderLine(const std::string& utf8Line) {
    std::vector<CoverageImage> glyphs;
    if (!handle_) return {};
    FT_Face face = handle_->face;
    // Rounds the 26.6 ascender to whole pixels: 832 + 32 = 864, and 864 >> 6 gives 13. Glyph tops
    // are measured from this line, so row 0 of the result is the ascender's top.
    const int32_t baseline = static_cast<int32_t>((face->size->metrics.ascender + 32) >> 6);
    int32_t penX = 0;  // 26.6
    for (const char32_t point : CodePoints(utf8Line)) {
        // A code point that fails to load or render is dropped and does not move the pen.
        if (FT_Load_Char(face, point, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        if (synthesiseBold_) FT_GlyphSlot_Embolden(face->glyph);
        if (synthesiseItalic_) FT_GlyphSlot_Oblique(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // Empty bitmaps, such as spaces, add no glyph but still advance the pen below.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.width > 0 && bitmap.rows > 0) {
            CoverageImage glyph;
            glyph.left = (penX >> 6) + face->glyph->bitmap_left;
            glyph.top = baseline - face->glyph->bitmap_top;
            glyph.width = static_cast<int32_t>(bitmap.width);
            glyph.height = static_cast<int32_t>(bitmap.rows);
            glyph.values.resize(static_cast<size_t>(glyph.width) * glyph.height);
            for (int32_t y = 0; y < glyph.height; ++y) {
                // The bitmap is copied row by row through its pitch, because the pitch can be
                // wider than the bitmap's width.
                std::memcpy(glyph.values.data() + static_cast<size_t>(y) * glyph.width,
                            bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, glyph.width);
            }
            glyphs.push_back(std::move(glyph));
        }
        penX += static_cast<int32_t>(face->glyph->advance.x);
    }
    return CoverageImage::Combine(glyphs);
}

int32_t FontFace::LineAdvance(const std::string& utf8Line) {
    if (!handle_) return 0;
    FT_Face face = handle_->face;
    int32_t penX = 0;  // 26.6, as RenderLine moves it
    for (const char32_t point : CodePoints(utf8Line)) {
        if (FT_Load_Char(face, point, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        // Emboldening widens the advance, so it is applied here too, keeping the width equal to
        // RenderLine's pen.
        if (synthesiseBold_) FT_GlyphSlot_Embolden(face->glyph);
        penX += static_cast<int32_t>(face->glyph->advance.x);
    }
    // The 26.6 total is truncated: a pen of 1000 gives 15 pixels.
    return penX >> 6;
}

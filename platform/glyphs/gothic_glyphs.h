#pragma once
// Single characters of the IPA Gothic faces (IPAGothic for fixed pitch,
// IPAPGothic for proportional) rendered by FreeType, hinted and monochrome,
// at a size in tenths of a point on a 96 dots-per-inch screen.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GothicGlyphs {
public:
    GothicGlyphs();
    ~GothicGlyphs();
    GothicGlyphs(const GothicGlyphs&) = delete;
    GothicGlyphs& operator=(const GothicGlyphs&) = delete;

    // The family a pitch asks for.
    static const char* FamilyFor(bool fixedPitch);

    // Opens the face of the pitch at the size; false when fontconfig has no
    // face of that family (a fallback family does not count) or FreeType
    // cannot open or size it.
    bool SelectFace(int32_t pointTenths, bool fixedPitch);
    // The family of the open face, empty when none is open.
    const std::string& Family() const { return family_; }
    // Advance width by ascent plus descent of one UTF-8 character.
    bool Extent(std::string_view character, int32_t* width, int32_t* height);
    // The character white on black with its cell's top left at (0, 0) in a
    // side x side grey block (row-major); ink is 255, the rest 0.
    bool Render(std::string_view character, uint8_t* block, int32_t side);

private:
    struct Face;
    std::unique_ptr<Face> face_;
    std::string family_;
};

#pragma once
// The character-art stage's platform parts for the program: glyphs of the
// IPA Gothic faces and the system clipboard.

#include <string_view>

#include "engine/glyph_rasteriser.h"
#include "platform/glyphs/gothic_glyphs.h"

class CFilterEngine;

class GothicGlyphRasteriser : public GlyphRasteriser {
public:
    bool SelectFace(int32_t pointTenths, bool fixedPitch) override;
    bool Extent(std::string_view character, int32_t* width, int32_t* height) override;
    bool Render(std::string_view character, uint8_t* block) override;

private:
    GothicGlyphs glyphs_;
};

class SystemClipboardSink : public ClipboardSink {
public:
    bool PlaceText(std::string_view text) override;
};

// Gives the engine the program's rasteriser and clipboard sink, which live
// until the program ends.
void InstallCharacterArtPlatform(CFilterEngine& engine);

/*
 * Forwards the glyph calls to GothicGlyphs, with kGlyphBlockSide as the block side, and clipboard
 * text to PlaceClipboardText. Installing points the engine at function-local statics.
 */
#include "filters/windows/character_art_platform.h"

#include "engine/filter_engine.h"
#include "platform/clipboard_text.h"

bool GothicGlyphRasteriser::SelectFace(int32_t pointTenths, bool fixedPitch) {
    return glyphs_.SelectFace(pointTenths, fixedPitch);
}

bool GothicGlyphRasteriser::Extent(std::string_view character, int32_t* width, int32_t* height) {
    return glyphs_.Extent(character, width, height);
}

bool GothicGlyphRasteriser::Render(std::string_view character, uint8_t* block) {
    return glyphs_.Render(character, block, kGlyphBlockSide);
}

bool SystemClipboardSink::PlaceText(std::string_view text) { return PlaceClipboardText(text); }

void InstallCharacterArtPlatform(CFilterEngine& engine) {
    // These are built on the first call, so every engine installed shares the same two objects.
    static GothicGlyphRasteriser rasteriser;
    static SystemClipboardSink sink;
    engine.glyphRasteriser = &rasteriser;
    engine.clipboardSink = &sink;
}

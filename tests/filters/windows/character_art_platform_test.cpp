/*
 * Checks that the character-art stage builds its full glyph table from the Gothic rasteriser and
 * turns a white image into text. Each test gets a freshly allocated work buffer, which is freed
 * afterwards. WhiteImageText fills a 24-bit image with white, resets the engine, marks an apply
 * run, calls the AsciiArt stage entry and runs the stages, then returns the text the engine kept.
 * The clipboard test installs the platform hook first and then compares the clipboard with that
 * text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "engine/filter_engine.h"
#include "engine/stage_registry.h"
#include "filters/windows/character_art_platform.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "stages/colour/ascii_art.h"

namespace {

class CharacterArtPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        // Clears any progress callbacks so stage runs made here report to nothing.
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
    }
    void TearDown() override { WorkBufferFree(); }

    // A white 24-bit image run through the character art as an apply run.
    std::string WhiteImageText(int32_t width, int32_t height, int32_t clipboard) {
        DibPtr image(DibCreate(width, height, 24, 0));
        DibInfo info{};
        // An image that cannot be made or described yields empty text, which the callers treat as
        // failure.
        if (!image || !DibGetInfo(image.get(), &info)) return {};
        const DibPixel white{255, 255, 255, 255, 0, 1};
        DibInfo fill = info;
        fill.recordStep = 0;
        DibWritePixels(&fill, 0, 0, DibRunWord(width, height), kRunRect, &white);
        engine->ResetEngine();
        engine->applyRun = 1;
        // The last argument carries the caller's clipboard flag; callers pass 1 only in the
        // clipboard test.
        const int32_t args[] = {8, 0, 1, clipboard};
        CallStageEntry(*engine, *FindStage("AsciiArt"), args);
        DibPtr result(engine->RunStages(image.get(), nullptr));
        // A null result from RunStages also yields empty text.
        return result ? engine->asciiArt.text : std::string();
    }

    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
    GothicGlyphRasteriser rasteriser;
};

TEST_F(CharacterArtPlatform, TheIpaFacesGiveTheWholeCharacterSet) {
    // Builds the table twice, with fixed pitch on and then off, and expects both to be complete.
    for (const int32_t fixedPitch : {1, 0}) {
        AsciiGlyphTable table;
        BuildAsciiGlyphTable(table, &rasteriser, 8, fixedPitch);
        EXPECT_EQ(table.count, kAsciiArtCharacterCount) << "IPA Gothic faces (fonts-ipafont-gothic) missing";
        if (table.count == 0) continue;
        // 8 points at 96 dots per inch: an 11-pixel em.
        EXPECT_EQ(table.glyphs[0].width, 11);
        EXPECT_GE(table.height, 11);
        EXPECT_LE(table.height, 16);
        // Letters carry ink; the full-width space does not.
        EXPECT_EQ(table.glyphs[0].columns[3], 0u);
        uint32_t ink = 0;
        // ORs every column of glyph 60, so any set bit proves the letter has ink.
        for (int32_t i = 0; i < table.glyphs[60].width; ++i) ink |= table.glyphs[60].columns[i];
        EXPECT_NE(ink, 0u);
    }
}

TEST_F(CharacterArtPlatform, AWhiteImageBecomesRowsOfWideSpaces) {
    engine->glyphRasteriser = &rasteriser;
    const std::string text = WhiteImageText(44, 30, 0);
    const int32_t rowHeight = engine->asciiArt.table.height;
    ASSERT_GT(rowHeight, 0);
    std::string row;
    for (int32_t i = 0; i < 4; ++i) row += "\u3000";
    row += "\r\n";
    std::string expected;
    // Produces one row per rowHeight step, rounded up: with 11-pixel rows, 30 pixels give 3 rows
    // of four wide spaces (44 / 11).
    for (int32_t y = 0; y < 30; y += rowHeight) expected += row;
    EXPECT_EQ(text, expected);
}

TEST_F(CharacterArtPlatform, AnApplyRunPutsTheTextOnTheClipboard) {
    // Skips rather than fails when no toolkit app or clipboard exists.
    if (wxTheApp == nullptr || wxTheClipboard == nullptr) GTEST_SKIP() << "no display";
    InstallCharacterArtPlatform(*engine);
    const std::string text = WhiteImageText(22, 12, 1);
    ASSERT_FALSE(text.empty());
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(std::string(data.GetText().utf8_str()), text);
}

}  // namespace

/*
 * Checks that the engine's alias accessors and word-index constants line up with the fields and
 * settings they stand for. The first test binds each alias's returned reference next to the field
 * it should name and compares addresses. The second pins each AdjustWord index to a 1-based word
 * number. The third checks that the WindowWord names equal the window transform setting constants.
 * Each test only reads names and addresses and changes no engine state.
 */
#include <gtest/gtest.h>

#include "engine/engine_aliases.h"
#include "engine/window_transform_settings.h"
#include "engine_test_images.h"

TEST_F(EngineTest, FieldAliasesReachTheEnginesOwnFields) {
    CFilterEngine& e = *engine;
    // Several aliases name the same field: finalRun and FullSizeRun both reach applyRun, and
    // alphaResult and KeepAlpha both reach alphaWanted. The table checks each name on its own, so
    // both names of a pair must agree.
    struct Case { const char* name; int32_t& alias; int32_t& field; } const cases[] = {
        {"finalRun", finalRun(e), e.applyRun},
        {"FullSizeRun", FullSizeRun(e), e.applyRun},
        {"SeedBase", SeedBase(e), e.seedBase},
        {"keepSourceDepth", keepSourceDepth(e), e.keepDepth},
        {"KeepSourceDepth", KeepSourceDepth(e), e.keepDepth},
        {"backgroundColour", backgroundColour(e), e.backgroundFill},
        {"BackgroundFillColour", BackgroundFillColour(e), e.backgroundFill},
        {"keepSelectionRects", keepSelectionRects(e), e.noSelectionClip},
        {"NoSelectionClip", NoSelectionClip(e), e.noSelectionClip},
        {"columnLines", columnLines(e), e.firstOrientation},
        {"ColumnsFirst", ColumnsFirst(e), e.firstOrientation},
        {"NeedAuxImage1", NeedAuxImage1(e), e.wantAuxImage1},
        {"NeedAuxImage2", NeedAuxImage2(e), e.wantAuxImage2},
        {"alphaResult", alphaResult(e), e.alphaWanted},
        {"KeepAlpha", KeepAlpha(e), e.alphaWanted},
        {"KeepAlphaIf32", KeepAlphaIf32(e), e.alphaFromSource},
    };
    // Addresses are compared, not values, so a fresh engine whose fields all hold 0 cannot pass by
    // coincidence.
    for (const Case& c : cases) EXPECT_EQ(&c.alias, &c.field) << c.name;
    // These three aliases return references to blocks and images, not to int32_t, so they cannot
    // sit in the table of int32_t references and are checked one by one.
    EXPECT_EQ(&stageHeapBlock(e), &e.runBlock);
    EXPECT_EQ(&resultImage(e), &e.resultBlock);
    EXPECT_EQ(&workImage(e), &e.workingImage);
}

TEST(EngineAliases, AdjustWordsSitAtTheirWordNumbers) {
    using namespace AdjustWord;
    // Word numbers count from 1; indices from 0.
    struct Case { const char* name; int32_t index; int32_t word; } const cases[] = {
        {"RedPowerCurve", RedPowerCurve, 2},       {"GreenContrast", GreenContrast, 30},
        {"BlueLighten", BlueLighten, 53},           {"LumaShadowCurve", LumaShadowCurve, 81},
        {"LumaXor", LumaXor, 95},                   {"LumaMaximum", LumaMaximum, 99},
        {"RgbGamma", RgbGamma, 101},                {"RgbWavePeriod", RgbWavePeriod, 111},
        {"RgbMultiply", RgbMultiply, 116},          {"RgbMinimum", RgbMinimum, 123},
        {"bitReverse", toneAll + bitReverse, 125},  {"histogramCollect", histogramCollect, 126},
        {"yuvShiftV", yuvShiftV, 129},              {"HueShift", HueShift, 130},
        {"hsvValue", hsvValue, 132},                {"PowerAndSCurve", PowerAndSCurve, 133},
        {"SaturationEarly", SaturationEarly, 134},  {"vividBlue", vividBlue, 137},
        {"SaturationLate", SaturationLate, 138},    {"SaturationFinal", SaturationFinal, 139},
        {"fillColour", fillColour, 140},            {"ValueCurve", ValueCurve, 141},
        {"primaryComplement", primaryComplement, 142}, {"ValueWavePhase", ValueWavePhase, 144},
        {"WarmCool", WarmCool, 145},                {"TintColour", TintColour, 146},
        {"TintWord6", TintWord6, 151},              {"TintMode", TintMode, 154},
        {"channelSwapAmount", channelSwapAmount, 156}, {"channelReplaceTarget", channelReplaceTarget, 160},
        {"GradientShape", GradientShape, 161},      {"GradientAtCentre", GradientAtCentre, 169},
        {"SpeckleChance", SpeckleChance, 170},      {"noiseGrey", noiseGrey, 172},
        {"edgeVectors", edgeVectors, 173},          {"edgeStage", edgeStage, 176},
        {"colourKey", colourKey, 179},              {"edgePolarity", edgePolarity, 183},
        {"MaskPlaneMix", MaskPlaneMix, 184},        {"gradientMapType", gradientMapType, 185},
        {"gradientMapExtra", gradientMapExtra, 189}, {"colourStyle", colourStyle, 190},
        {"tintColour2", tintColour2, 147},          {"tintColour8", tintColour8, 153},
        {"gradientFill2", gradientFill2, 162},      {"gradientFill9", gradientFill9, 169},
        {"PaletteNumber", PaletteNumber, 185},      {"PaletteChromaShare", PaletteChromaShare, 189},
        {"edgeRadius", edgeRadius, 174},            {"edgeStageFlags", edgeStageFlags, 176},
        {"colourKeyRate", colourKeyRate, 182},      {"colourStyleParam4", colourStyleParam4, 194},
    };
    // An index is its word number minus one, so RedPowerCurve at word 2 must be index 1. Names
    // that share a word share an index: GradientAtCentre and gradientFill9 at 169, gradientMapType
    // and PaletteNumber at 185, edgeStage and edgeStageFlags at 176. bitReverse is an offset, so
    // toneAll plus bitReverse is what must land on word 125.
    for (const Case& c : cases) EXPECT_EQ(c.index, c.word - 1) << c.name;
}

// The WindowWord names and the settings constants label the same slots under different names, for
// example WindowWord8 and kWindowSaturation, or WindowSpeckleChance and kWindowSparkleChance. If
// either header moves a slot, the match breaks here.
TEST(EngineAliases, WindowWordsMatchTheSettings) {
    EXPECT_EQ(WindowWord::WindowFromSource, kWindowReadFromSource);
    EXPECT_EQ(WindowWord::WindowChannelMode, kWindowChannelOutput);
    EXPECT_EQ(WindowWord::WindowPowerCurve, kWindowPowerCurve);
    EXPECT_EQ(WindowWord::WindowSCurve, kWindowSCurve);
    EXPECT_EQ(WindowWord::WindowWord8, kWindowSaturation);
    EXPECT_EQ(WindowWord::WindowWord9, kWindowTemperature);
    EXPECT_EQ(WindowWord::WindowSpeckleChance, kWindowSparkleChance);
    EXPECT_EQ(WindowWord::WindowSpeckleStrength, kWindowSparkleStrength);
    EXPECT_EQ(WindowWord::WindowSpeckleGrey, kWindowSparkleGrey);
    EXPECT_EQ(WindowWord::WindowAlphaToGrey, kWindowAlphaToGrey);
    EXPECT_EQ(WindowWord::WindowInvert, kWindowInvert);
}

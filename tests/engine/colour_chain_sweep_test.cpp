#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "colour_chain_harness.h"
#include "engine/compose_codes.h"
#include "tests/support/thread_identity.h"

using namespace AdjustWord;

namespace {

using WordList = std::vector<std::pair<int32_t, int32_t>>;

// One block per step: its words at typical values, and the word that is an
// amount (or -1) swept through the extremes.
struct StepBlock {
    const char* name;
    WordList words;
    int32_t amountWord;
};

std::vector<StepBlock> StepBlocks() {
    std::vector<StepBlock> blocks = {
        {"constant colour", {{fillColour, 0x1686432}}, -1},
        {"permute", {{channelSwapAmount, 60}, {channelSwapMode, 7}}, channelSwapAmount},
        {"replace", {{channelReplaceAmount, 80}, {channelReplaceSource, 4}, {channelReplaceTarget, 3}},
         channelReplaceAmount},
        {"warmth", {{WarmCool, 40}}, WarmCool},
        {"mid spread", {{primaryComplement, -30}}, primaryComplement},
        {"YCbCr offsets", {{yuvShiftY, 10}, {yuvShiftU, -20}, {yuvShiftV, 30}}, yuvShiftU},
        {"hue, saturation, value", {{hsvHue, 40}, {hsvSaturation, 30}, {hsvValue, 20}}, hsvHue},
        {"value curve", {{valueCurve, 50}}, valueCurve},
        {"saturation 1", {{saturation1, 60}}, saturation1},
        {"value wave", {{ValueWavePeriod, 3}, {ValueWavePhase, 40}}, ValueWavePhase},
        {"power and S-curve", {{powerContrastCurve, (40 << 16) | 30}}, powerContrastCurve},
        {"channel saturation", {{vividRed, 50}, {vividGreen, -50}, {vividBlue, 20}}, vividGreen},
        {"saturation 2", {{saturation2, -40}}, saturation2},
        {"saturation 3", {{saturation3, 70}}, saturation3},
        {"corner dots", {{noiseChance, 20}, {noiseAmount, 80}, {noiseGrey, 30}}, noiseAmount},
        {"palette", {{PaletteNumber, 1}, {PaletteAmount, 80}, {PaletteNoise, 25}, {PaletteLumaShare, 25},
                     {PaletteChromaShare, 90}}, PaletteNoise},
        {"histogram", {{histogramCollect, 1}}, -1},
    };
    for (int32_t shape = 0; shape <= 12; ++shape) {
        for (int32_t kind = 0; kind <= 6; ++kind) {
            blocks.push_back({"gradient",
                              {{GradientShape, shape}, {GradientRampKind, kind}, {GradientColour1, 0x1686432},
                               {GradientColour2, 0x0000FF}, {GradientRampPower, 70}, {GradientAngle, 30},
                               {GradientRepeat, 2}, {GradientShapeValue, 3}, {GradientAtCentre, kind & 1}},
                              kind == 0 ? GradientShapeValue : GradientRampPower});
        }
    }
    for (const int32_t list : {toneRed, toneLuma, toneAll}) {
        for (int32_t slot = 0; slot < kToneListLength; ++slot) {
            const int32_t typical = slot == inputRange || slot == outputRange ? (200 << 16) | 30 : 40;
            blocks.push_back({"tone", {{list + slot, typical}}, list + slot});
        }
    }
    return blocks;
}

struct Picture {
    int32_t width, height, depth;
};

class ColourChainSweep : public EngineTest {
protected:
    DibPtr Run(PackedDib* image, const WordList& words, const int32_t* rect, int32_t real, bool overlay) {
        engine->ResetEngine();
        finalRun(*engine) = real;
        SeedBase(*engine) = 777;
        engine->LoadLine();
        for (const auto& [word, value] : words) engine->pendingAdjust[word] = value;
        if (overlay) engine->pendingAdjust[histogramCollect] = 1;
        engine->ApplyColourAdjust(0);
        if (overlay) engine->HistogramOverlay(0, 3, 250);
        return DibPtr(engine->RunStages(image, rect));
    }

    // Each case twice: the same pixels both times, and no fault.
    void Sweep(const std::string& name, const WordList& words, bool overlay = false) {
        const Picture pictures[] = {{1, 1, 24}, {1, 9, 24}, {9, 1, 32}, {7, 5, 24}, {9, 7, 32}};
        for (const Picture& picture : pictures) {
            DibPtr image = MakeGradientImage(picture.width, picture.height, picture.depth);
            const int32_t rect[4] = {picture.width / 3, picture.height / 3, picture.width - picture.width / 3,
                                     picture.height - picture.height / 3};
            for (const int32_t* r : {static_cast<const int32_t*>(nullptr), rect}) {
                for (const int32_t real : {0, 1}) {
                    DibPtr first = Run(image.get(), words, r, real, overlay);
                    DibPtr second = Run(image.get(), words, r, real, overlay);
                    ASSERT_NE(first, nullptr) << name;
                    ASSERT_NE(second, nullptr) << name;
                    ASSERT_TRUE(SameColours(AllPixels(first.get()), AllPixels(second.get())))
                        << name << " on " << picture.width << "x" << picture.height;
                }
            }
        }
    }
};

}  // namespace

TEST_F(ColourChainSweep, EveryStepAtTypicalAndExtremeAmounts) {
    for (const StepBlock& block : StepBlocks()) {
        Sweep(block.name, block.words);
        if (block.amountWord < 0) continue;
        for (const int32_t amount : {-100000, -1, 0, 1, 100000}) {
            WordList words = block.words;
            bool replaced = false;
            for (auto& [word, value] : words) {
                if (word == block.amountWord) value = amount, replaced = true;
            }
            if (!replaced) words.push_back({block.amountWord, amount});
            Sweep(std::string(block.name) + " at " + std::to_string(amount), words);
        }
    }
}

TEST_F(ColourChainSweep, EveryStepAtOnceAndTheOverlay) {
    WordList all;
    for (const StepBlock& block : StepBlocks()) {
        if (std::string(block.name) == "gradient" || std::string(block.name) == "tone") continue;
        all.insert(all.end(), block.words.begin(), block.words.end());
    }
    all.push_back({GradientShape, 7});
    all.push_back({GradientRampKind, 2});
    all.push_back({GradientAngle, 45});
    all.push_back({RgbSCurve, 40});
    all.push_back({LumaShadowCurve, -100});
    Sweep("every step", all);
    Sweep("overlay", {}, true);
    Sweep("overlay after every step", all, true);
}

// A copy with a chain of steps that stay on the line runs in bands: every
// step's block gives the bytes of one thread on 2, 3 and 8. Chains with a
// step that keeps state across lines stay on one thread.
TEST_F(ColourChainSweep, ChainsGiveTheSameBytesOnAnyThreadCount) {
    for (const StepBlock& block : StepBlocks()) {
        const auto queue = [&](CFilterEngine& e) {
            finalRun(e) = 1;
            e.LoadLine();
            for (const auto& [word, value] : block.words) e.pendingAdjust[word] = value;
            e.ApplyColourAdjust(0);
        };
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue, block.name));
    }
    const auto collect = [](CFilterEngine& e) {
        finalRun(e) = 0;   // the overlay is drawn in previews only
        e.LoadLine();
        e.pendingAdjust[hsvHue] = 40;
        e.pendingAdjust[histogramCollect] = 1;
        e.ApplyColourAdjust(0);
        e.HistogramOverlay(0, 3, 250);
    };
    EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, collect, "histogram collection"));
}

// The edge vectors of every kernel that reads only the line's window, the
// colour styles over them and the edge stage writing the line's own mask
// bytes run in bands and give the bytes of one thread; the kernels that
// read other lines' mask bytes or the previous line keep their pass on one
// thread.
TEST_F(ColourChainSweep, EdgeKernelsAndColourStylesAgreeInBands) {
    struct Chain {
        std::string label;
        WordList words;
    };
    std::vector<Chain> chains;
    for (int32_t kernel = 1; kernel <= 31; ++kernel) {
        // Negated kernels flip their polarity; 0x4000 also writes the luminance into the mask.
        const int32_t word = kernel | (kernel % 3 == 0 ? 0x8000 : 0) | (kernel % 4 == 0 ? 0x4000 : 0);
        chains.push_back({"edge kernel " + std::to_string(kernel),
                          {{edgeKernel, word}, {edgeRadius, 1 + kernel % 3}, {edgeAmount, 150},
                           {colourStyle, 1}, {MaskPlaneMix, kernel % 4 == 0 ? 60 : 0}}});
    }
    for (int32_t style = 1; style <= 44; ++style) {
        chains.push_back({"colour style " + std::to_string(style),
                          {{edgeKernel, 14}, {edgeRadius, 2}, {edgeAmount, 200}, {colourStyle, style},
                           {colourStyleParam1, 50}, {colourStyleParam1 + 1, -30}, {colourStyleParam1 + 2, 25},
                           {colourStyleParam1 + 3, 70}}});
    }
    for (const int32_t flags : {0x4000, 0x6000, 0x15, 0x1015, 0x8019}) {
        chains.push_back({"edge stage " + std::to_string(flags),
                          {{edgeStageFlags, flags}, {edgeStageRadius, 2}, {edgeStageAmount, 100}, {MaskPlaneMix, 70},
                           {hsvHue, 30}}});
    }
    for (const Chain& chain : chains) {
        int32_t block[kColourAdjustWords] = {};
        for (const auto& [word, value] : chain.words) block[word] = value;
        const int32_t kernel = block[edgeKernel] & 0xFF;
        const bool across = kernel == 18 || kernel == 26 || kernel == 27 || kernel == 28;
        EXPECT_EQ(ColourChainIsLineLocal(block), !across) << chain.label;
        const auto queue = [&](CFilterEngine& e) {
            finalRun(e) = 1;
            e.LoadLine();
            for (const auto& [word, value] : chain.words) e.pendingAdjust[word] = value;
            e.ApplyColourAdjust(0);
        };
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue, chain.label));
    }
    // The edge stage over a kernel that reads other lines stays on one thread.
    int32_t block[kColourAdjustWords] = {};
    for (const int32_t flags : {0x12, 0x1A, 0x101B, 0x1C}) {
        block[edgeStageFlags] = flags;
        EXPECT_FALSE(ColourChainIsLineLocal(block)) << flags;
    }
}

// The colour key writes the line's own bytes and its line of auxiliary
// image 1: its named modes, and its vector modes over a kernel that reads
// only the window (or over the vectors the chain's own edge step made on the
// line), run in bands and leave the bytes and the auxiliary image of one
// thread, which a later pass reads back. Over vectors an earlier line left,
// or a kernel that reads the previous line, it keeps its pass on one
// thread; so does a stage that samples auxiliary image 1 across its lines
// while its pass's key writes it.
TEST_F(ColourChainSweep, ColourKeysAgreeInBands) {
    struct Key {
        const char* label;
        WordList words;
        bool local;
    } const keys[] = {
        {"all", {{colourKeyMode, 0}, {colourKeyThreshold, 40}}, true},
        {"dark", {{colourKeyMode, 0x100}, {colourKeyThreshold, 90}}, true},
        {"random border", {{colourKeyMode, 0x200}, {colourKeyThreshold, (40 << 16) | 10}}, true},
        {"fixed border", {{colourKeyMode, 0x200}, {colourKeyThreshold, -3}}, true},
        {"oval", {{colourKeyMode, 0x900}, {colourKeyRadius, 1}}, true},
        {"auxiliary image", {{colourKeyMode, 0xA00}, {colourKeyRadius, 1}}, true},
        {"alpha", {{colourKeyMode, 0xB00}, {colourKeyRadius, 1}}, true},
        {"alpha to white", {{colourKeyMode, 0xC00}, {colourKeyRadius, 1}}, true},
        {"kernel 15 tagged", {{colourKeyMode, 0x30F}, {colourKeyRadius, 3}, {colourKeyThreshold, 60}}, true},
        {"kernel 5, forced edges",
         {{colourKeyMode, 0x405}, {colourKeyRadius, 2}, {colourKeyThreshold, 30}, {colourKeyRate, 2000}},
         true},
        {"kernel 29 drawing, luminance to the mask",
         {{colourKeyMode, 0x4000 | 0x61D}, {colourKeyRadius, 3}, {colourKeyThreshold, 20}, {MaskPlaneMix, 50}},
         true},
        {"the chain's vectors",
         {{edgeKernel, 14}, {edgeRadius, 2}, {edgeAmount, 150}, {colourKeyMode, 0x821}, {colourKeyThreshold, 25},
          {colourKeyRate, 500}},
         true},
        {"vectors an earlier line left", {{colourKeyMode, 0x321}, {colourKeyThreshold, 25}}, false},
        {"kernel 26", {{colourKeyMode, 0x31A}, {colourKeyThreshold, 25}}, false},
        {"the chain's vectors of kernel 28", {{edgeKernel, 28}, {colourKeyMode, 0x321}, {colourKeyThreshold, 5}}, false},
    };
    for (const Key& key : keys) {
        int32_t block[kColourAdjustWords] = {};
        for (const auto& [word, value] : key.words) block[word] = value;
        EXPECT_EQ(ColourChainIsLineLocal(block), key.local) << key.label;
        EXPECT_TRUE(ColourChainWritesAux1(block)) << key.label;
        const auto queue = [&](CFilterEngine& e) {
            finalRun(e) = 1;
            e.wantAuxImage1 = 1;
            e.LoadLine();
            for (const auto& [word, value] : key.words) e.pendingAdjust[word] = value;
            e.ApplyColourAdjust(0);
            e.TentBlur(1, 0, 0);
            e.ComposeLine(static_cast<int32_t>(kComposeFromAux1) | 17, 70, 0);
        };
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue, key.label));
        const auto sampled = [&](CFilterEngine& e) {
            finalRun(e) = 1;
            e.wantAuxImage1 = 1;
            e.VortexStage(60, 40);
            for (const auto& [word, value] : key.words) e.pendingAdjust[word] = value;
            e.ApplyColourAdjust(0);
        };
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, sampled, std::string("vortex, then ") + key.label));
    }
}

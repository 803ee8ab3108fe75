/*
 * Turns a filter engine's state into text lines for comparison against a recipe. ListFilterQueue
 * joins three parts in a fixed order: the non-zero run settings, the stage queue, and the pending
 * adjustment and window words. Each stage line takes its names and argument count from the first
 * filled callback slot and the stage registry. Repeat copies fold into one line, and each copy's
 * post-operations follow beneath it. Word indices become names by arithmetic over the tone lists,
 * then by table lookup, and fall back to "word<index>"; the engine is only read.
 */
#include "engine/queue_listing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "engine/engine_aliases.h"
#include "engine/stage_registry.h"

namespace {

// The tone step lists by the names the catalogues give their words:
// <list><step>, e.g. RgbSCurve for the contrast step of the all-channel list.
constexpr std::array<const char*, AdjustWord::kToneListLength> kToneStepNames = {
    "Gamma",      "PowerCurve", "Lighten", "SCurve",   "Contrast",   "ShadowCurve", "HighlightCurve",
    "InputRange", "OutputRange", "Solarize", "WavePeriod", "WavePhase", "PosterizeLevels", "Threshold",
    "Offset",     "Multiply",   "Modulo",  "And",      "Or",         "Xor",         "Shift",
    "Rotate",     "Minimum",    "Maximum", "BitReverse"};
// AdjustWordName picks an entry here with index / kToneListLength and a step from kToneStepNames
// with index % kToneListLength, so each list occupies one consecutive block of words.
constexpr std::array<const char*, 5> kToneListNames = {"Red", "Green", "Blue", "Luma", "Rgb"};

// One catalogue name for one word index, searched linearly by FindName.
struct NamedWord {
    int32_t index;
    const char* name;
};

// Names for the adjustment words after the tone lists; entries such as TintWord6 + 1 or colourKey
// + 3 name words at offsets from a base constant, since those words have no constant of their own.
constexpr NamedWord kAdjustNames[] = {
    {AdjustWord::histogramCollect, "HistogramCollect"},
    {AdjustWord::yuvShiftY, "YuvShiftY"},
    {AdjustWord::yuvShiftU, "YuvShiftU"},
    {AdjustWord::yuvShiftV, "YuvShiftV"},
    {AdjustWord::HueShift, "HueShift"},
    {AdjustWord::HueSatAmount, "HueSatAmount"},
    {AdjustWord::hsvValue, "HsvValue"},
    {AdjustWord::PowerAndSCurve, "PowerAndSCurve"},
    {AdjustWord::SaturationEarly, "SaturationEarly"},
    {AdjustWord::vividRed, "VividRed"},
    {AdjustWord::vividGreen, "VividGreen"},
    {AdjustWord::vividBlue, "VividBlue"},
    {AdjustWord::SaturationLate, "SaturationLate"},
    {AdjustWord::SaturationFinal, "SaturationFinal"},
    {AdjustWord::fillColour, "FillColour"},
    {AdjustWord::ValueCurve, "ValueCurve"},
    {AdjustWord::primaryComplement, "PrimaryComplement"},
    {AdjustWord::ValueWavePeriod, "ValueWavePeriod"},
    {AdjustWord::ValueWavePhase, "ValueWavePhase"},
    {AdjustWord::WarmCool, "WarmCool"},
    {AdjustWord::TintColour, "TintColour"},
    {AdjustWord::TintWord2, "TintWord2"},
    {AdjustWord::TintWord3, "TintWord3"},
    {AdjustWord::TintWord4, "TintWord4"},
    {AdjustWord::TintWord5, "TintWord5"},
    {AdjustWord::TintWord6, "TintWord6"},
    {AdjustWord::TintWord6 + 1, "TintWord7"},
    {AdjustWord::TintWord6 + 2, "TintWord8"},
    {AdjustWord::TintMode, "TintMode"},
    {AdjustWord::colouriseKeep, "ColouriseKeep"},
    {AdjustWord::channelSwapAmount, "ChannelSwapAmount"},
    {AdjustWord::channelSwapMode, "ChannelSwapMode"},
    {AdjustWord::channelReplaceAmount, "ChannelReplaceAmount"},
    {AdjustWord::channelReplaceSource, "ChannelReplaceSource"},
    {AdjustWord::channelReplaceTarget, "ChannelReplaceTarget"},
    {AdjustWord::GradientShape, "GradientShape"},
    {AdjustWord::GradientRampKind, "GradientRampKind"},
    {AdjustWord::GradientColour1, "GradientColour1"},
    {AdjustWord::GradientColour2, "GradientColour2"},
    {AdjustWord::GradientRampPower, "GradientRampPower"},
    {AdjustWord::GradientAngle, "GradientAngle"},
    {AdjustWord::GradientRepeat, "GradientRepeat"},
    {AdjustWord::GradientShapeValue, "GradientShapeValue"},
    {AdjustWord::GradientAtCentre, "GradientAtCentre"},
    {AdjustWord::SpeckleChance, "SpeckleChance"},
    {AdjustWord::SpeckleStrength, "SpeckleStrength"},
    {AdjustWord::SpeckleGrey, "SpeckleGrey"},
    {AdjustWord::edgeVectors, "EdgeVectorKernel"},
    {AdjustWord::edgeVectors + 1, "EdgeVectorRadius"},
    {AdjustWord::edgeVectors + 2, "EdgeVectorAmount"},
    {AdjustWord::edgeStage, "EdgeStageFlags"},
    {AdjustWord::edgeStage + 1, "EdgeStageRadius"},
    {AdjustWord::edgeStage + 2, "EdgeStageAmount"},
    {AdjustWord::colourKey, "ColourKeyMode"},
    {AdjustWord::colourKey + 1, "ColourKeyRadius"},
    {AdjustWord::colourKey + 2, "ColourKeyThreshold"},
    {AdjustWord::colourKey + 3, "ColourKeyRate"},
    {AdjustWord::edgePolarity, "EdgePolarity"},
    {AdjustWord::MaskPlaneMix, "MaskPlaneMix"},
    {AdjustWord::gradientMapType, "GradientMapType"},
    {AdjustWord::gradientMapAmount, "GradientMapAmount"},
    {AdjustWord::gradientMapWeight1, "GradientMapWeight1"},
    {AdjustWord::gradientMapWeight2, "GradientMapWeight2"},
    {AdjustWord::gradientMapExtra, "GradientMapExtra"},
    {AdjustWord::colourStyle, "ColourStyle"},
    {AdjustWord::colourStyle + 1, "ColourStyleP1"},
    {AdjustWord::colourStyle + 2, "ColourStyleP2"},
    {AdjustWord::colourStyle + 3, "ColourStyleP3"},
    {AdjustWord::colourStyle + 4, "ColourStyleP4"},
};

// Window pre-transform names, looked up the same way as kAdjustNames.
constexpr NamedWord kWindowNames[] = {
    {WindowWord::WindowFromSource, "WindowFromSource"},
    {WindowWord::WindowChannelMode, "WindowChannelMode"},
    {WindowWord::WindowPowerCurve, "WindowPowerCurve"},
    {WindowWord::WindowSCurve, "WindowSCurve"},
    {WindowWord::WindowWord8, "WindowWord8"},
    {WindowWord::WindowWord9, "WindowWord9"},
    {WindowWord::WindowSpeckleChance, "WindowSpeckleChance"},
    {WindowWord::WindowSpeckleStrength, "WindowSpeckleStrength"},
    {WindowWord::WindowSpeckleGrey, "WindowSpeckleGrey"},
    {WindowWord::WindowAlphaToGrey, "WindowAlphaToGrey"},
    {WindowWord::WindowInvert, "WindowInvert"},
    {WindowWord::WindowBrightness, "WindowBrightness"},
    {WindowWord::WindowContrast, "WindowContrast"},
    {WindowWord::WindowLevels, "WindowLevels"},
};

// Returns the first matching entry's name, or nullptr so the caller can substitute "word<index>".
template <size_t N>
const char* FindName(const NamedWord (&table)[N], int32_t index) {
    for (const NamedWord& entry : table) {
        if (entry.index == index) return entry.name;
    }
    return nullptr;
}

std::string Hex(int32_t value) {
    char text[16];
    // The cast makes negative values print as their 32-bit pattern, e.g. -1 gives "0xffffffff";
    // that is 10 characters plus the terminator, within the 16-byte buffer.
    std::snprintf(text, sizeof(text), "0x%x", static_cast<uint32_t>(value));
    return text;
}

// "Label(Name=value, ...)" of the non-zero words, or "" when all are 0.
template <typename NameOf>
std::string NonZeroWords(const char* label, const int32_t* words, int32_t count, NameOf nameOf) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        if (words[i] == 0) continue;
        // The first non-zero word opens the label and bracket, later ones add a separator; words
        // {0,5,0,7} under "Adjust" give "Adjust(name1=5, name3=7)".
        text += text.empty() ? std::string(label) + "(" : ", ";
        text += nameOf(i) + "=" + std::to_string(words[i]);
    }
    // The closing bracket is added only if something was written, so an all-zero block yields ""
    // and callers can skip the line.
    return text.empty() ? text : text + ")";
}

// Every name the registry holds for the stage's function, joined by "/"
// (LeastVarianceBlockFilter/VarianceFilter), so a listing reads against
// whichever name a recipe was written with.
std::string StageName(const FilterStage& stage, int32_t* arity) {
    // Only the first non-null callback slot counts, and its slot number is used as the number of
    // arguments printed; a callback in slot 3 lists args[0..2].
    for (int32_t slot = 0; slot < kStageSlotCount; ++slot) {
        if (stage.callbacks[slot] == nullptr) continue;
        *arity = slot;
        std::string names;
        // Every registry entry sharing this function pointer contributes its name, in registry
        // order.
        for (const StageEntry& entry : StageRegistry()) {
            if (entry.function == stage.callbacks[slot]) names += (names.empty() ? "" : "/") + std::string(entry.name);
        }
        return names.empty() ? "(unregistered)" : names;
    }
    *arity = 0;
    // A stage with no callback gets arity 0, so its line reads "(empty)()".
    return "(empty)";
}

}  // namespace

// Same name as the queue listing shows, with the argument count dropped.
std::string ListedStageName(const FilterStage& stage) {
    int32_t arity = 0;
    return StageName(stage, &arity);
}

namespace {

// The window line, if any, comes first. The post-op slots are then walked in order, each compose
// code consuming the next compose row. Once kComposeTriples rows are used, further compose codes
// print nothing, and any code other than compose or colour-adjust prints nothing.
void ListPostOperations(const FilterStage& stage, std::vector<std::string>& lines) {
    const std::string window = NonZeroWords("Window", stage.windowTransform, kWindowTransformWords, WindowWordName);
    if (!window.empty()) lines.push_back("  " + window);
    int32_t triple = 0;
    for (int32_t slot = 0; slot < kPostOpSlots; ++slot) {
        if (stage.postOps[slot] == kPostOpCompose && triple < kComposeTriples) {
            const int32_t* word = stage.compose[triple++];
            // The first compose word prints in hex and the other two in decimal.
            lines.push_back("  Compose(" + Hex(word[0]) + ", " + std::to_string(word[1]) + ", " +
                            std::to_string(word[2]) + ")");
        } else if (stage.postOps[slot] == kPostOpColourAdjust) {
            const std::string adjust = NonZeroWords("Adjust", stage.colourAdjust, kColourAdjustWords, AdjustWordName);
            // Each colour-adjust slot prints the stage's whole adjustment block; "Adjust()" keeps
            // the step visible when every word is 0.
            lines.push_back("  " + (adjust.empty() ? std::string("Adjust()") : adjust));
        }
    }
}

}  // namespace

std::string AdjustWordName(int32_t index) {
    // Indices below toneAll + kToneListLength are tone words; with list length L, index L + 3
    // gives list 1 and step 3, "GreenSCurve".
    if (index >= 0 && index < AdjustWord::toneAll + AdjustWord::kToneListLength) {
        return std::string(kToneListNames[static_cast<size_t>(index / AdjustWord::kToneListLength)]) +
               kToneStepNames[static_cast<size_t>(index % AdjustWord::kToneListLength)];
    }
    const char* name = FindName(kAdjustNames, index);
    return name != nullptr ? name : "word" + std::to_string(index);
}

std::string WindowWordName(int32_t index) {
    const char* name = FindName(kWindowNames, index);
    return name != nullptr ? name : "word" + std::to_string(index);
}

std::vector<std::string> ListStageQueue(const CFilterEngine& engine) {
    std::vector<std::string> lines;
    // Clamped to the vector's size so a stageCount larger than the stored records never indexes
    // past it.
    const int32_t count = std::min<int32_t>(engine.stageCount, static_cast<int32_t>(engine.stages.size()));
    for (int32_t i = 0; i < count;) {
        const FilterStage& stage = engine.stages[static_cast<size_t>(i)];
        // Repeat copies follow their first record with pass indices 1, 2, ...
        int32_t copies = 1;
        while (i + copies < count && engine.stages[static_cast<size_t>(i + copies)].passIndex == copies) ++copies;

        int32_t arity = 0;
        std::string line = StageName(stage, &arity);
        line += "(";
        // Arguments come from the first record only; the copies' arguments are not compared.
        for (int32_t a = 0; a < arity; ++a) line += (a > 0 ? ", " : "") + std::to_string(stage.args[a]);
        line += ")";
        if (copies > 1) line += " ×" + std::to_string(copies);
        // Tile size shows when either dimension is non-zero, and "staggered" is only reported
        // together with a tile size.
        if (stage.tileWidth != 0 || stage.tileHeight != 0) {
            line += " tile " + std::to_string(stage.tileWidth) + "x" + std::to_string(stage.tileHeight);
            if (stage.staggered) line += " staggered";
        }
        if (stage.window) line += " window";
        if (stage.writeBack) line += " writeback";
        lines.push_back(line);
        // Post-operations are listed per copy, so a three-copy group may show three sets of
        // Window/Compose/Adjust lines under one header.
        for (int32_t c = 0; c < copies; ++c) ListPostOperations(engine.stages[static_cast<size_t>(i + c)], lines);
        // Skips past the whole group, so folded copies never start a line of their own.
        i += copies;
    }
    return lines;
}

// The adjustment line precedes the window line; an all-zero block adds no line.
std::vector<std::string> ListPendingWords(const CFilterEngine& engine) {
    std::vector<std::string> lines;
    std::string adjust = NonZeroWords("PendingAdjust", engine.pendingAdjust, kColourAdjustWords, AdjustWordName);
    if (!adjust.empty()) lines.push_back(std::move(adjust));
    std::string window =
        NonZeroWords("PendingWindow", engine.pendingWindowTransform, kWindowTransformWords, WindowWordName);
    if (!window.empty()) lines.push_back(std::move(window));
    return lines;
}

QueueStatistics MeasureStageQueue(const CFilterEngine& engine) {
    QueueStatistics statistics;
    // records is the raw stageCount, while the loop below is clamped to the stored records.
    statistics.records = engine.stageCount;
    statistics.overflows = engine.queueOverflows;
    const int32_t count = std::min<int32_t>(engine.stageCount, static_cast<int32_t>(engine.stages.size()));
    for (int32_t i = 0; i < count; ++i) {
        int32_t composes = 0;
        // Counts every compose code in the slots, including ones beyond the available compose rows
        // that the listing would not print.
        for (const int32_t code : engine.stages[static_cast<size_t>(i)].postOps) composes += code == kPostOpCompose;
        statistics.mostComposes = std::max(statistics.mostComposes, composes);
    }
    return statistics;
}

// Each entry pairs an engine field with the name the catalogues use, which differs from the field
// name (firstOrientation is listed as columnLines).
std::string ListRunSettings(const CFilterEngine& engine) {
    const struct {
        const char* name;
        int32_t value;
        // Only the background colour prints in hex, as a colour value.
        bool hex;
    } settings[] = {
        {"seedBase", engine.seedBase, false},
        {"backgroundColour", engine.backgroundFill, true},
        {"columnLines", engine.firstOrientation, false},
        {"keepSelectionRects", engine.noSelectionClip, false},
        {"keepSourceDepth", engine.keepDepth, false},
        {"alphaResult", engine.alphaWanted, false},
        {"alphaFromSource", engine.alphaFromSource, false},
        {"wantAuxImage1", engine.wantAuxImage1, false},
        {"wantAuxImage2", engine.wantAuxImage2, false},
    };
    std::string text;
    for (const auto& setting : settings) {
        // Zero settings are left out, so an engine with all of them at 0 yields "" and no Run
        // line.
        if (setting.value == 0) continue;
        text += text.empty() ? "Run(" : ", ";
        text += std::string(setting.name) + "=" + (setting.hex ? Hex(setting.value) : std::to_string(setting.value));
    }
    return text.empty() ? text : text + ")";
}

// Run settings come first, then the queue, then leftover pending words, so a reader sees global
// state before the per-stage lines.
std::vector<std::string> ListFilterQueue(const CFilterEngine& engine) {
    std::vector<std::string> lines;
    std::string settings = ListRunSettings(engine);
    if (!settings.empty()) lines.push_back(std::move(settings));
    for (std::string& line : ListStageQueue(engine)) lines.push_back(std::move(line));
    for (std::string& line : ListPendingWords(engine)) lines.push_back(std::move(line));
    return lines;
}

#pragma once
// What a recipe left on the filter dialog's engine, as lines: the queue as
// ListStageQueue shows it (without the stages' own window and write-back
// marks, which belong to the stage, not the recipe), then the pending
// colour-adjustment and window words still waiting for a stage, then the
// auxiliary images asked for.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/queue_listing.h"
#include "filters/recipe_engine.h"

namespace recipe_listing {

inline std::string Strip(std::string line, const std::string& mark) {
    if (line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0) {
        line.erase(line.size() - mark.size());
    }
    return line;
}

inline std::vector<std::string> Listing() {
    const CFilterEngine& e = RecipeEngine();
    std::vector<std::string> lines;
    for (const std::string& line : ListStageQueue(e)) lines.push_back(Strip(Strip(line, " writeback"), " window"));
    for (const std::string& line : ListPendingWords(e)) lines.push_back(line);
    if (e.wantAuxImage1 != 0) lines.push_back("aux 1");
    if (e.wantAuxImage2 != 0) lines.push_back("aux 2");
    return lines;
}

// The lines as one text, so that a failure shows a line diff.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// One recipe call and the lines it must leave.
struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> expected;
    int32_t finalRun = 0;
};

// Each case on a fresh engine in queue mode, with the run flag it names;
// no case may overflow the queue.
inline void Check(const std::vector<Case>& cases) {
    CFilterEngine& e = RecipeEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.ResetEngine();
        e.centrePoint = nullptr;
        finalRun(e) = c.finalRun;
        c.call();
        EXPECT_EQ(Joined(Listing()), Joined(c.expected));
        EXPECT_EQ(e.queueOverflows, 0);
    }
    e.ResetEngine();
    finalRun(e) = 0;
}

// Expected lines written as the recipes are: Stage("TentBlur", 4, 0, 0),
// C(0x12, 100, 0) for a compose step, Adjust({{"RgbThreshold", 128}}) for an
// attached block and Window("WindowChannelMode", 5) for a window transform.
template <typename... A>
std::string Stage(const char* name, A... args) {
    std::string line = std::string(name) + "(";
    const int64_t values[] = {static_cast<int64_t>(static_cast<int32_t>(args))..., 0};
    for (size_t i = 0; i < sizeof...(A); ++i) line += (i > 0 ? ", " : "") + std::to_string(values[i]);
    return line + ")";
}

inline std::string C(uint32_t word, int32_t value, int32_t arg) {
    char text[64];
    std::snprintf(text, sizeof(text), "  Compose(0x%x, %d, %d)", word, value, arg);
    return text;
}

struct Word {
    const char* name;
    uint32_t value;
};

inline std::string Words(const char* label, std::initializer_list<Word> words) {
    std::string text = std::string(label) + "(";
    for (const Word& w : words) {
        text += (&w == words.begin() ? "" : ", ") + std::string(w.name) + "=" +
                std::to_string(static_cast<int32_t>(w.value));
    }
    return text + ")";
}
inline std::string Adjust(std::initializer_list<Word> words) { return "  " + Words("Adjust", words); }
inline std::string Window(const char* name, int32_t value) { return "  " + Words("Window", {{name, static_cast<uint32_t>(value)}}); }
inline std::string Pending(std::initializer_list<Word> words) { return Words("PendingAdjust", words); }

}  // namespace recipe_listing

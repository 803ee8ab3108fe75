#pragma once
// filter_bench run --passes: every pass of a run with its stage, wall time,
// bands and, when it ran on one thread, why; then the share of the run
// spent in passes on one thread. One tab-separated row per pass:
//
//   pass <record> <stage> <ms> <bands> <reason>
//   one-thread <ms on one thread> <run ms> <percent>
//
// The reasons are the engine's (PassPinKind), each with its detail: the
// chain step or the compose code and why it is not line-local.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/pass_bands.h"
#include "engine/queue_listing.h"

class PassTable {
public:
    void Start() {
        rows_.clear();
        active_ = this;
        SetPassObserver(Observe);
    }
    void Finish() {
        SetPassObserver(nullptr);
        active_ = nullptr;
    }
    void Print(double runSeconds) const {
        double alone = 0;
        for (const Row& row : rows_) {
            std::printf("pass\t%d\t%s\t%.1f\t%d\t%s\n", row.record, row.stage.c_str(), row.seconds * 1000, row.bands,
                        row.reason.c_str());
            if (row.bands == 1) alone += row.seconds;
        }
        std::printf("one-thread\t%.1f\t%.1f\t%.1f %%\n", alone * 1000, runSeconds * 1000,
                    runSeconds > 0 ? 100 * alone / runSeconds : 0.0);
    }

    // The reasons of one pass as the rows show them.
    static std::string ReasonText(const PassPins& pins) {
        std::string text;
        for (int32_t k = 0; k < pins.count; ++k) {
            const PassPin& pin = pins.pins[k];
            text += (k == 0 ? "" : "; ") + std::string(PassPinName(pin.kind));
            if (pin.kind == PassPinKind::kColourChain) {
                text += " step " + std::to_string(pin.code) + " (" + pin.why + ")";
            } else if (pin.kind == PassPinKind::kComposeTriples) {
                text += " code " + std::to_string(pin.code) + " (" + pin.why + ")";
            } else if (pin.kind == PassPinKind::kAuxAcross || pin.kind == PassPinKind::kPostOperation) {
                text += " " + std::to_string(pin.code);
            }
        }
        return text;
    }

private:
    struct Row {
        int32_t record;
        std::string stage;
        double seconds;
        int32_t bands;
        std::string reason;
    };
    static void Observe(const CFilterEngine& engine, const FilterStage& stage, const PassReport& report) {
        if (active_ == nullptr) return;
        std::string reason = ReasonText(report.pins);
        if (report.bands == 1 && reason.empty()) reason = engine.threadCount == 1 ? "one thread asked" : "small pass";
        active_->rows_.push_back(Row{report.stageIndex, ListedStageName(stage), report.seconds, report.bands, reason});
    }
    static inline PassTable* active_ = nullptr;
    std::vector<Row> rows_;
};

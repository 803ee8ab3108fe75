#pragma once
// The row of up to thirty marks that long operations grow in status pane 0.

#include <cstdint>
#include <string>

#include "imagelib/progress.h"

constexpr int32_t kProgressMarkCount = kProgressParts;

class ProgressMarks {
public:
    // total below 1 counts as 1.
    void Begin(int32_t total);
    // Counts one step; true when a mark was added (the text changed).
    bool Step();
    const std::string& Text() const { return text_; }
    int32_t Shown() const { return shown_; }

private:
    int32_t total_ = 1;
    int32_t done_ = 0;
    int32_t shown_ = 0;
    std::string text_;
};

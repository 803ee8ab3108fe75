#include "app/progress_marks.h"

#include "resources/app_strings.h"

void ProgressMarks::Begin(int32_t total) {
    total_ = total < 1 ? 1 : total;
    done_ = 0;
    shown_ = 0;
    text_.clear();
}

bool ProgressMarks::Step() {
    ++done_;
    // At most one mark per step, and never more than the full row even when
    // an operation reports more steps than it announced.
    const int64_t due = static_cast<int64_t>(done_) * kProgressMarkCount / total_;
    if (due == shown_ || shown_ >= kProgressMarkCount) return false;
    text_ += kProgressMark;
    ++shown_;
    return true;
}

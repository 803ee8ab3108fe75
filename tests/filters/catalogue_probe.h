#pragma once
// A probe of what one catalogue filter describes and queues, for tables of
// queue-listing cases: no image is run, only the describe and run-mode calls.
//
//   const HeadlessFilterResult r = ProbeFilter({5, 19, {SetSlider(2, 7)}});
//   EXPECT_TRUE(ListingHas(r.queueListing, "AccumulateGlow(8"));

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "filters/filter_dialog.h"
#include "filters/headless_filter.h"

struct ProbeCase {
    int32_t code = 0;
    int32_t index = 0;
    std::vector<FilterOverride> overrides;                   // user units, controls counted from 1
    std::optional<std::pair<int32_t, int32_t>> centrePoint;  // 1/10000 of the image
    bool fullSize = true;                                    // false: as a preview runs it
};

inline FilterOverride SetSlider(int32_t k, double value) { return {FilterOverride::Kind::kSlider, k, value}; }
inline FilterOverride SetCheck(int32_t k, bool on) { return {FilterOverride::Kind::kCheckBox, k, on ? 1.0 : 0.0}; }
inline FilterOverride SetCombo(int32_t k, int32_t index) {
    return {FilterOverride::Kind::kComboBox, k, static_cast<double>(index)};
}

// Describes the filter, applies the overrides and queues it; the result holds
// the descriptions in order, rowEnabled after the run-mode call and the listing.
// The dialog starts afresh, so no earlier run's preview or point leaks in.
inline HeadlessFilterResult ProbeFilter(const ProbeCase& c) {
    theFilterDialog.ResetAll();
    HeadlessFilterRequest request;
    request.code = c.code;
    request.index = c.index;
    request.overrides = c.overrides;
    request.centrePoint = c.centrePoint;
    request.applyRun = c.fullSize ? 1 : 0;
    request.listQueue = true;
    return RunFilterHeadless(request);
}

// Whether some line of the listing contains text.
inline bool ListingHas(const std::vector<std::string>& listing, std::string_view text) {
    return std::any_of(listing.begin(), listing.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The listing without its run-settings line: the queue and the pending words.
inline std::vector<std::string> StagesOnly(std::vector<std::string> listing) {
    if (!listing.empty() && listing.front().starts_with("Run(")) listing.erase(listing.begin());
    return listing;
}

// The listing as one text, for failure messages.
inline std::string ListingText(const std::vector<std::string>& listing) {
    std::string text;
    for (const std::string& line : listing) text += line + "\n";
    return text;
}

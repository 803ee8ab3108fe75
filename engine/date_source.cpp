/*
 * Answers the local date, or the date SetFixedDate stored until ClearFixedDate, from two shared
 * file-local variables; tm fields become a full year and a 1-based month, and a failed conversion
 * gives a fixed fallback date.
 */
#include "engine/date_source.h"

#include <ctime>

namespace {

bool dateFixed = false;
CalendarDate fixedDate;

}  // namespace

CalendarDate CurrentDate() {
    if (dateFixed) return fixedDate;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return CalendarDate{1970, 1, 1};
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetFixedDate(const CalendarDate& date) {
    fixedDate = date;
    dateFixed = true;
}

void ClearFixedDate() { dateFixed = false; }

bool HasFixedDate() { return dateFixed; }

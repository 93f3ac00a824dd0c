#pragma once
// Putting the clock texts of TimeNumToStr on one time line, so that two start
// times can be ordered and their distance taken.
#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// Seconds of a clock text on a common line: "MM-dd HH:mm:ss" as that day of
// `year`, "HH:mm:ss" as that time of one fixed day (1899-12-30). Nothing for
// any other text.
std::optional<int64_t> ClockTextSeconds(const QString& text, int year);
// Seconds from `earlier` to `later` (positive when `later` is later); nothing
// when either text is not a clock text.
std::optional<int64_t> ClockTextDistance(const QString& later, const QString& earlier, int year);

}  // namespace qv

#pragma once
// The order of two start texts of TimeNumToStr: both are read back as
// moments and compared to the second.
#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// Seconds of a start text: "MM-dd HH:mm:ss" as that day of `year`,
// "HH:mm:ss" as a time of one fixed day. Nothing when the text reads as no
// moment (such as 02-29 in a year without it).
std::optional<int64_t> StartTextSeconds(const QString& text, int year);
// `later` names a moment after `earlier`; a text that reads as no moment is
// never later and never earlier.
bool StartTextIsLater(const QString& later, const QString& earlier, int year);
// The year of the server's clock (seconds since 1970), for the texts that
// leave it out.
int ServerYear(int32_t serverTime);

}  // namespace qv

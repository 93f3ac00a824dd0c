#pragma once
// Reading the start texts of the match lists back as moments, and the
// countdown seconds a run shows for its state.
#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// Seconds from the clock text `from` to `to`, positive when `to` is later.
// "MM-dd hh:mm:ss" is read as that day of `year`; "hh:mm:ss" as that time of
// one fixed day. Nothing when either text is no clock text.
std::optional<int64_t> ClockTextGap(const QString& from, const QString& to, int year);

// The seconds a countdown shows for a run in state cmState whose start lies
// `elapsed` seconds back (negative before the start). Where the state and
// the clock disagree the count reads 3.
int32_t CountdownSeconds(uint8_t cmState, int64_t elapsed, int32_t duration);

}  // namespace qv

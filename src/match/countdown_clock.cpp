#include "match/countdown_clock.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace qv {

namespace {

// Seconds since 1970 of a clock text; undated texts fall on 1899-12-30.
std::optional<int64_t> Moment(const QString& text, int year) {
  static const QRegularExpression kForm(
      QStringLiteral("^\\s*(?:(\\d{1,2})-(\\d{1,2})\\s+)?(\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"));
  const QRegularExpressionMatch m = kForm.match(text);
  if (!m.hasMatch()) return std::nullopt;
  QDate day(1899, 12, 30);
  if (m.capturedLength(1) > 0) {
    const int month = m.captured(1).toInt();
    const int dayOfMonth = m.captured(2).toInt();
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) return std::nullopt;
    // Counting from the first of the month keeps 02-29 readable in any year.
    day = QDate(year, month, 1).addDays(dayOfMonth - 1);
    if (!day.isValid()) return std::nullopt;
  }
  const int64_t secs =
      m.captured(3).toLongLong() * 3600 + m.captured(4).toLongLong() * 60 + m.captured(5).toLongLong();
  return (day.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 + secs;
}

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

std::optional<int64_t> ClockTextGap(const QString& from, const QString& to, int year) {
  const auto a = Moment(from, year);
  const auto b = Moment(to, year);
  if (!a || !b) return std::nullopt;
  return *b - *a;
}

int32_t CountdownSeconds(uint8_t cmState, int64_t elapsed, int32_t duration) {
  const bool before = elapsed < 0;
  const bool after = elapsed > duration;
  switch (cmState) {
    case 0:
      if (before) return Clamp32(-elapsed);
      return elapsed == 0 ? 0 : 3;
    case 1:
      return before || after ? 3 : Clamp32(duration - elapsed);
    default:
      if (before) return Clamp32(-elapsed);
      return after ? Clamp32(elapsed - duration) : Clamp32(duration - elapsed);
  }
}

}  // namespace qv

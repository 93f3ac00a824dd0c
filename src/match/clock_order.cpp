/*
 * Turns clock texts into UTC seconds and subtracts them. Texts without a date all fall on one
 * fixed day, so two of those order by time alone.
 */
#include "match/clock_order.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qv {

std::optional<int64_t> ClockTextSeconds(const QString& text, int year) {
  static const QRegularExpression kClock(
      QStringLiteral("^(?:(\\d{2})-(\\d{2}) )?(\\d{2}):(\\d{2}):(\\d{2})$"));
  const QRegularExpressionMatch m = kClock.match(text);
  if (!m.hasMatch()) return std::nullopt;
  // QTime rejects values such as 25:00:00, so those texts give nothing.
  const QTime time(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
  if (!time.isValid()) return std::nullopt;
  const QDate day = m.captured(1).isEmpty()
                        ? QDate(1899, 12, 30)
                        : QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
  if (!day.isValid()) return std::nullopt;
  return QDateTime(day, time, Qt::UTC).toSecsSinceEpoch();
}

std::optional<int64_t> ClockTextDistance(const QString& later, const QString& earlier, int year) {
  const auto a = ClockTextSeconds(later, year);
  const auto b = ClockTextSeconds(earlier, year);
  if (!a || !b) return std::nullopt;
  // Example: "12:00:10" against "12:00:00" gives 10.
  return *a - *b;
}

}  // namespace qv

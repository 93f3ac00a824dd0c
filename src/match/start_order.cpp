/*
 * Turns the start texts made by TimeNumToStr back into seconds so that two of them can be ordered.
 * "MM-dd HH:mm:ss" is read as that day of a given year, and "HH:mm:ss" as a time on 2000-01-01,
 * both in UTC. ServerYear supplies that year from the server's clock. A text that does not read as
 * a moment gives nothing, and StartTextIsLater then answers false.
 */
#include "match/start_order.h"

#include <QDateTime>

namespace qv {

std::optional<int64_t> StartTextSeconds(const QString& text, int year) {
  QDate date(2000, 1, 1);
  QString clock = text;
  // The dated form has 14 characters with a blank at index 5. For example, "03-15 20:00:00" splits
  // into "03-15" and "20:00:00".
  if (text.size() == 14 && text[5] == QLatin1Char(' ')) {
    // The year goes in front so that 02-29 reads in a leap year only.
    date = QDate::fromString(
        QString::number(year).rightJustified(4, u'0') + QLatin1Char('-') + text.left(5),
        QStringLiteral("yyyy-MM-dd"));
    clock = text.mid(6);
  } else if (text.size() != 8) {
    return std::nullopt;
  }
  const QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

bool StartTextIsLater(const QString& later, const QString& earlier, int year) {
  const std::optional<int64_t> a = StartTextSeconds(later, year);
  const std::optional<int64_t> b = StartTextSeconds(earlier, year);
  // The comparison works within one year only. For example, "12-31 23:59:59" is later than "01-01
  // 00:00:00" even when the second one means the following January.
  return a && b && *a - *b > 0;
}

int ServerYear(int32_t serverTime) {
  // The seconds are read in UTC, the same as TimeNumToStr, so a time near midnight on 31 December
  // gives the same year as its text.
  return QDateTime::fromSecsSinceEpoch(serverTime, Qt::UTC).date().year();
}

}  // namespace qv

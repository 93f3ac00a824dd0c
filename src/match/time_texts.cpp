/*
 * Formats second counts for the match displays. TimeNumToStr gives either a UTC clock text of the
 * moment or, with flg 0, a spoken duration in days, hours, minutes and seconds. StrDuration gives
 * a zero-padded hh:mm:ss text. Both read plain int32 seconds and keep no state.
 */
#include "match/time_texts.h"

#include <QDateTime>

namespace qv {

namespace {

QString TwoDigits(int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString SpokenDuration(int32_t timeNum) {
  // Days are split off first. For example, 90061 gives 1 day and a rest of 3661, which reads
  // "1天1小时1分1秒".
  const int32_t days = timeNum / 86400;  // both truncate toward zero
  const int32_t rest = timeNum % 86400;
  QString text;
  // A rest of 0 reads "0秒". A whole day count such as 86400 therefore reads "1天0秒", and a negative
  // count gives "0秒" with no days.
  if (rest < 1) {
    text = QStringLiteral("0秒");
  } else if (rest < 3600) {
    if (rest >= 60) text = QString::number(rest / 60) + QStringLiteral("分");
    // Units that are zero are left out. For example, 3605 reads "1小时5秒", and 120 reads "2分".
    if (rest % 60 >= 1) text += QString::number(rest % 60) + QStringLiteral("秒");
  } else {
    text = QString::number(rest / 3600) + QStringLiteral("小时");
    const int32_t m = rest % 3600;
    if (m >= 60) text += QString::number(m / 60) + QStringLiteral("分");
    if (m % 60 >= 1) text += QString::number(m % 60) + QStringLiteral("秒");
  }
  if (days > 0) text = QString::number(days) + QStringLiteral("天") + text;
  return text;
}

}  // namespace

QString TimeNumToStr(int32_t timeNum, int flg, int16_t matchType) {
  if (flg == 0) return SpokenDuration(timeNum);
  // Qt::UTC keeps the text free of the local time zone, so the same number always gives the same
  // text.
  const QDateTime at = QDateTime::fromSecsSinceEpoch(timeNum, Qt::UTC);
  return at.toString(matchType == 1 ? QStringLiteral("HH:mm:ss")
                                    : QStringLiteral("MM-dd HH:mm:ss"));
}

QString StrDuration(int32_t seconds) {
  // For example, 3725 gives "01:02:05". Hours of 100 or more take as many digits as they need.
  if (seconds <= 0) return QStringLiteral("00:00:00");
  QString text;
  int32_t rest = seconds;
  if (rest >= 3600) {
    text = TwoDigits(rest / 3600) + QLatin1Char(':');
    rest %= 3600;
  } else {
    text = QStringLiteral("00:");
  }
  text += rest >= 60 ? TwoDigits(rest / 60) + QLatin1Char(':') : QStringLiteral("00:");
  text += rest % 60 > 0 ? TwoDigits(rest % 60) : QStringLiteral("00");
  return text;
}

}  // namespace qv

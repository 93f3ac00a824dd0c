#pragma once
// The two time formats of the match displays: a moment or a spoken duration
// from a count of seconds, and a duration as hh:mm:ss.
#include <QString>
#include <cstdint>

namespace qv {

// flg non-zero: the moment 1970-01-01 00:00:00 + timeNum seconds, as
// "hh:mm:ss" in an ordinary match room (matchType 1), else "MM-dd hh:mm:ss";
// no time zone is applied. flg 0: a duration such as "1天1小时1分1秒".
QString TimeNumToStr(int32_t timeNum, int flg, int16_t matchType);
// Hours, minutes and seconds with at least two digits each; hours are not
// folded into days. Zero and negative counts read "00:00:00".
QString StrDuration(int32_t seconds);

}  // namespace qv

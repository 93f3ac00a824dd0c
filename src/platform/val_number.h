#pragma once
// The leading number of a text, as configuration values and Tags are read:
// blanks skipped anywhere, a sign, digits with one decimal point, an exponent,
// or the &H and &O forms; a text without one reads as 0.
#include <QStringView>
#include <cstdint>
#include <optional>

namespace qv {

struct ValNumber {
  double v = 0;
  bool any = false;  // a number was found
};

ValNumber ReadVal(QStringView text);
// The whole text (trimmed) is one decimal number.
bool WholeTextNumber(QStringView text, double& out);
// Rounded to the nearest, a half to the even neighbour; nothing when out of range.
std::optional<int32_t> RoundInto32(double v);
std::optional<int16_t> RoundInto16(double v);

}  // namespace qv

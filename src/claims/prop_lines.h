#pragma once
// The props result lines of a seat as the settlement lists show them.
#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>

namespace qv {

struct PropLine {
  QString text;
  std::optional<int32_t> colour;  // 0x00BBGGRR when the line names one
};

// A props line ends in eight characters naming its colour; a line of eight
// or more characters loses them whatever they hold.
inline PropLine SplitPropLine(const QString& line) {
  PropLine out;
  bool ok = false;
  const double colour = line.right(8).toDouble(&ok);
  if (ok && colour >= 0 && colour <= 0xFFFFFF)
    out.colour = static_cast<int32_t>(std::lround(colour));
  out.text = line.size() >= 8 ? line.left(line.size() - 8) : line;
  return out;
}

}  // namespace qv

// Stand-ins until the number reader is built.
#include "platform/val_number.h"

namespace qv {

ValNumber ReadVal(QStringView) { return {}; }
bool WholeTextNumber(QStringView, double& out) {
  out = 0;
  return false;
}
std::optional<int32_t> RoundInto32(double) { return std::nullopt; }
std::optional<int16_t> RoundInto16(double) { return std::nullopt; }

}  // namespace qv

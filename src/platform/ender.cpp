#include "platform/ender.h"

#include <cstdio>
#include <cstdlib>

namespace qv {

void RealEnder::End(const std::string& reason, EndStatus status) {
  // No unload runs: the process stops where it stands. The reason is
  // printed only when asked for, since the program logs nothing by itself.
  if (std::getenv("QORVANE_TRACE_END")) std::fprintf(stderr, "qorvane: end: %s\n", reason.c_str());
  std::fflush(nullptr);
  std::_Exit(static_cast<int>(status));
}

}  // namespace qv

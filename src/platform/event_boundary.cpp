#include "platform/event_boundary.h"

#include <cstdio>
#include <exception>

#include "platform/run_time_error.h"

namespace qv {

void RunAtBoundary(const std::function<void()>& work, const UntrappedHandler& onUntrapped) {
  std::string what;
  try {
    work();
    return;
  } catch (const ProgramEnded&) {
    return;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown error";
  }
  try {
    if (onUntrapped)
      onUntrapped(what);
    else
      std::fprintf(stderr, "untrapped error: %s\n", what.c_str());
  } catch (...) {
    // The handler itself ended the program or failed: nothing may reach Qt.
  }
}

}  // namespace qv

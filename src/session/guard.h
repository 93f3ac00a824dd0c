#pragma once
// "Go on with the next statement": runs one step and drops a run-time error it
// raises. Ending the program is not an error and still ends it.
#include "platform/run_time_error.h"

namespace qv {

template <typename Step>
void Guard(Step&& step) {
  try {
    step();
  } catch (const RunTimeError&) {
  }
}

}  // namespace qv

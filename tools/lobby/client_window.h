#pragma once
// Finds the client's main window by the process id Qt records on its windows.
#include <cstdint>

namespace lobby {

// The largest viewable window whose _NET_WM_PID is pid, or 0. Needs Qt on xcb.
uint32_t FindWindowOfProcess(int64_t pid);

}  // namespace lobby

#pragma once
// Finds the client's main window by the process id Qt records on its windows,
// and looks at it or asks it to close as a window manager would.
#include <cstdint>

namespace lobby {

// The largest viewable window whose _NET_WM_PID is pid, or 0, and its area
// in pixels. Needs Qt on xcb.
uint32_t FindWindowOfProcess(int64_t pid, uint64_t* area = nullptr);

// False once the window has been destroyed.
bool WindowAlive(uint32_t window);

// True while the window is mapped and all its ancestors are: false once it is
// iconified or hidden, or gone.
bool WindowViewable(uint32_t window);

// Asks the window's owner to close it (WM_DELETE_WINDOW, as a close button
// in a window manager's frame does); false when the window is gone.
bool AskToClose(uint32_t window);

}  // namespace lobby

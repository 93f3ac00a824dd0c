// The spectator's displays live in one file each: take_tiles.cpp, discard.cpp,
// operation.cpp with meld_display.cpp and kong_display.cpp, and the table
// restore in table_restore.cpp with restore_display.cpp.
#include "spectator/spectator.h"

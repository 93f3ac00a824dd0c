#pragma once
// A secondary window owned by the table: a window manager keeps it above the
// table (a click on the table would otherwise bury it, and the button that
// toggles it would then close a window the player cannot see) and takes it
// along when the table is minimised. Without a window manager nothing changes.
#include <QWidget>

namespace qv {

// From now on: at once when w is shown, else as w shows (its native window is
// made then, not before, so a window built hidden costs nothing more).
void OwnByTable(QWidget& w, QWidget& table);

}  // namespace qv

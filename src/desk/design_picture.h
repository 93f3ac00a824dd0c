#pragma once
// Pictures that belong to the window designs (table backgrounds, the frame
// skin, the exit windows' art): embedded by name, not by resource id.
#include <QPixmap>

namespace qv {

// The design picture `name` (for example "table_bg.png"); null when missing.
QPixmap DesignPicture(const QString& name);

}  // namespace qv

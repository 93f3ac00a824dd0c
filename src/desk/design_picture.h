#pragma once
// Pictures that belong to the window designs (table backgrounds, the frame
// skin, the exit windows' art): embedded by name, not by resource id.
#include <QPixmap>
#include <functional>

class QWidget;

namespace qv {

class PictureCtl;

// The design picture `name` (for example "skin.argb32"); null when missing.
QPixmap DesignPicture(const QString& name);

// Panels and windows that start hidden and may never open neither draw nor
// hold their pictures until they first show.
// `target` shows the design picture `name` at its own size, which it has at
// once.
void SetDesignPictureWhenShown(PictureCtl& target, const QString& name);
// `w`'s background is the picture `picture` returns.
void SetWindowPictureWhenShown(QWidget& w, std::function<QPixmap()> picture);

}  // namespace qv

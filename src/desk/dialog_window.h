#pragma once
// What the two exit windows share: a 320 x 180 translucent frameless window
// on a background picture, with bold pale-yellow text, and picture buttons
// that report clicks.
#include <QColor>
#include <QPixmap>
#include <functional>

class QLabel;
class QWidget;

namespace qv {

class PictureCtl;

// Makes w a secondary window of the table that asks the player something:
// frameless, translucent (alpha 200), on the exit windows' background picture.
void MakeDialogWindow(QWidget& w, int width, int height);
// The window's background picture; a null picture leaves a plain background.
void SetWindowPicture(QWidget& w, const QPixmap& picture);
QPixmap WindowPicture(const QWidget& w);
// A text label in the windows' style.
QLabel* DialogLabel(QWidget* parent, int x, int y, int w, int h, bool bold);
// A picture button at (x, y) of the given size.
PictureCtl* DialogButton(QWidget* parent, int x, int y, int w, int h);
// Calls onClick when the control is clicked with the left button.
void OnClick(PictureCtl* control, std::function<void()> onClick);

}  // namespace qv

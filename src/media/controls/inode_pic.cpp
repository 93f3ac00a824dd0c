/*
 * inode_pic is a picture button with up to four pictures: normal, hover, selected and disabled. A
 * caption is fitted inside it. Everything is drawn into surface_, and paintEvent only copies that
 * out. Each setter that changes the look calls refresh, which picks the picture for the enabled
 * flag and state_, draws the caption over it and shows the result. Mouse moves and presses move
 * state_ from 0 to 1 and to 2 and emit the matching signals.
 */
#include "media/controls/inode_pic.h"

#include <QCursor>
#include <QPainter>
#include <QResizeEvent>

#include "media/controls/caption_layout.h"
#include "media/controls/mouse_args.h"
#include "media/controls/stored_props.h"

namespace qv {

inode_pic::inode_pic(QWidget* parent, const QVariantMap& stored) : QWidget(parent) {
  setAutoFillBackground(false);
  setMouseTracking(true);  // moves are reported without a button held
  // The surface is sized before the stored settings are read, because they draw into it.
  surface_.Resize(size());
  ReadStored(stored);
}

void inode_pic::ReadStored(const QVariantMap& stored) {
  if (auto v = StoredPicture(stored, QStringLiteral("inPic"))) SetMouseInPic(*v);
  if (auto v = StoredPicture(stored, QStringLiteral("outPic")))
    SetMouseOriPic(*v, Assign::Reference);
  if (auto v = StoredPicture(stored, QStringLiteral("Selectpic"))) SetiSelectPic(*v);
  if (auto v = StoredColor(stored, QStringLiteral("wColor"), 0xFFFFFF)) SetiColor(*v);
  if (auto v = StoredInt16(stored, QStringLiteral("wFontSize"), 10)) SetiFontSize(*v);
  // Any stored value that is absent falls back to the default given here, such as white text and
  // size 10.
  if (auto v = StoredText(stored, QStringLiteral("Word"), QStringLiteral("1"))) SetiCaption(*v);
}

void inode_pic::SetiState(uint8_t state) {
  state_ = state;
  refresh();
}

void inode_pic::SetEnabled(bool on) {
  // Setting the same enabled state still redraws. A change is left to changeEvent.
  if (isEnabled() == on)
    refresh();
  else
    setEnabled(on);  // changeEvent redraws
}

void inode_pic::SetiCaption(const QString& caption) {
  caption_ = caption;
  refresh();
}

void inode_pic::SetiFontName(const QString& name) {
  fontName_ = name;
  ApplyFont();
}

void inode_pic::SetiFontSize(int16_t size) {
  fontSize_ = size;
  ApplyFont();
}

// A new colour shows only at the next refresh.
void inode_pic::SetiColor(uint32_t bgr) { color_ = bgr; }

void inode_pic::ApplyFont() {
  QFont f = font();
  if (!fontName_.isEmpty()) f.setFamily(fontName_);
  if (fontSize_ > 0) f.setPointSize(fontSize_);  // a size of 0 is kept but never drawn
  setFont(f);
}

void inode_pic::SetMouseOriPic(const QPixmap& picture, Assign form) {
  // Only the reference form resizes the control to the picture. FitSurface redraws when that
  // changes the size.
  if (!picture.isNull() && form == Assign::Reference) {
    resize(picture.size());
    FitSurface();
  }
  oriPic_ = picture;
  if (picture.isNull()) return;
  // The outline is taken from the picture stretched to the surface, and the picture is painted
  // without going through refresh.
  surface_.TakeOutline(StretchedImage(picture, surface_.Size()));
  surface_.PaintStretched(picture);
  surface_.Show(*this);
}

void inode_pic::init() {
  // quietEnable_ keeps changeEvent from redrawing while everything is reset. The surface is
  // cleared and shown once at the end.
  quietEnable_ = true;
  setEnabled(true);
  quietEnable_ = false;
  surface_.Clear();
  caption_.clear();
  fontName_ = QStringLiteral("宋体");
  fontSize_ = 10;
  color_ = 0;
  ApplyFont();
  oriPic_ = inPic_ = selectPic_ = icon_ = QPixmap();
  unsetCursor();
  surface_.Show(*this);
}

void inode_pic::MouseIn() {
  // Hovering moves only from state 0 to 1, and only when a hover picture exists.
  if (!isEnabled() || state_ != 0 || inPic_.isNull()) return;
  state_ = 1;
  refresh();
}

void inode_pic::SelectItem() {
  if (!isEnabled()) return;
  // Selecting shows state 2 only when a selected picture exists. Click is emitted either way while
  // enabled.
  if (state_ != 2 && !selectPic_.isNull()) {
    state_ = 2;
    refresh();
  }
  Q_EMIT Click();
}

void inode_pic::MouseOut() {
  // Leaving moves only from state 1 back to 0, and only when a normal picture exists.
  if (!isEnabled() || state_ != 1 || oriPic_.isNull()) return;
  state_ = 0;
  refresh();
}

void inode_pic::refresh() {
  surface_.Resize(size());
  surface_.Clear();
  QPixmap picture;
  // The disabled picture wins over any state. A state outside 0 to 2 draws no picture, only the
  // caption.
  if (!isEnabled())
    picture = notPic_;
  else if (state_ == 0)
    picture = oriPic_;
  else if (state_ == 1)
    picture = inPic_;
  else if (state_ == 2)
    picture = selectPic_;
  if (!picture.isNull()) {
    surface_.TakeOutline(StretchedImage(picture, surface_.Size()));
    surface_.PaintStretched(picture);
  }
  QImage& image = surface_.Image();
  // The caption is drawn only with a font name, some text, a size above 0 and a surface image.
  if (!fontName_.isEmpty() && !caption_.isEmpty() && fontSize_ > 0 && !image.isNull()) {
    ApplyFont();
    // The caption is fitted to the control's own size: a small button still
    // shows all of it, on several lines and smaller when it must.
    const CaptionLayout shown = LayOutCaption(caption_, font(), image.size(), image);
    QPainter p(&image);
    p.setFont(shown.font);
    p.setPen(ColorFromBgr(color_));
    for (const CaptionLine& line : shown.lines) p.drawText(line.baseline, line.text);
  }
  // An empty icon leaves the cursor as it was.
  if (!icon_.isNull()) setCursor(QCursor(icon_));
  surface_.Show(*this);
}

void inode_pic::FitSurface() {
  if (surface_.Size() == size()) return;
  surface_.Resize(size());
  refresh();
}

void inode_pic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  surface_.Draw(p);
}

void inode_pic::resizeEvent(QResizeEvent*) { FitSurface(); }

void inode_pic::changeEvent(QEvent* event) {
  // The redraw happens before Qt's own handling of the change.
  if (event->type() == QEvent::EnabledChange && !quietEnable_) refresh();
  QWidget::changeEvent(event);
}

// Qt delivers mouse input only while the control is enabled. What the owner's
// handlers raise stops at this boundary.
void inode_pic::mouseMoveEvent(QMouseEvent* event) {
  const MouseArgs a = MouseArgsOf(*event);
  RunAtBoundary(
      [&] {
        // MouseMove is emitted before MouseIn, so a handler sees the state from before the hover.
        Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
        MouseIn();
      },
      untrapped_);
}

void inode_pic::mousePressEvent(QMouseEvent* event) {
  const MouseArgs a = MouseArgsOf(*event);
  RunAtBoundary(
      [&] {
        // MouseDown is emitted before SelectItem, so Click always follows MouseDown.
        Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
        SelectItem();
      },
      untrapped_);
}

void inode_pic::mouseReleaseEvent(QMouseEvent* event) {
  const MouseArgs a = MouseArgsOf(*event);
  RunAtBoundary([&] { Q_EMIT MouseUp(a.button, a.shift, a.x, a.y); }, untrapped_);
}

void inode_pic::mouseDoubleClickEvent(QMouseEvent*) {
  // The second press of a double click raises DblClick in place of MouseDown.
  RunAtBoundary([&] { Q_EMIT DblClick(); }, untrapped_);
}

}  // namespace qv

#pragma once
// inode_pic: a see-through picture button with a centred caption. It shows one
// of four pictures by state (0 normal, 1 mouse over, 2 selected; the disabled
// picture whenever disabled); white pixels of the shown picture are neither
// drawn nor hit.
#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

#include "media/controls/surface.h"
#include "platform/event_boundary.h"

namespace qv {

class inode_pic : public QWidget {
  Q_OBJECT

 public:
  // The two ways of assigning the normal picture: by value keeps the
  // control's size, by object reference first resizes it to the picture.
  enum class Assign { Value, Reference };

  // stored: the design properties ("inPic", "outPic", "Selectpic", "wColor",
  // "wFontSize", "Word"), read once; a value of the wrong type is passed over.
  explicit inode_pic(QWidget* parent = nullptr, const QVariantMap& stored = {});

  uint8_t iState() const { return state_; }
  void SetiState(uint8_t state);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool on);
  QString iCaption() const { return caption_; }
  void SetiCaption(const QString& caption);
  QString iFont() const { return fontName_; }
  void SetiFontName(const QString& name);
  int16_t iFontSize() const { return fontSize_; }
  void SetiFontSize(int16_t size);
  uint32_t iColor() const { return color_; }  // 0x00BBGGRR
  void SetiColor(uint32_t bgr);

  QPixmap MouseInPic() const { return inPic_; }
  void SetMouseInPic(const QPixmap& picture) { inPic_ = picture; }
  QPixmap MouseIcon() const { return icon_; }
  void SetMouseIcon(const QPixmap& picture) { icon_ = picture; }
  QPixmap MouseOriPic() const { return oriPic_; }
  void SetMouseOriPic(const QPixmap& picture, Assign form = Assign::Value);
  QPixmap iSelectPic() const { return selectPic_; }
  void SetiSelectPic(const QPixmap& picture) { selectPic_ = picture; }
  QPixmap iNotPic() const { return notPic_; }
  void SetiNotPic(const QPixmap& picture) { notPic_ = picture; }

  void init();
  void MouseIn();
  void SelectItem();
  void MouseOut();
  void refresh();

  // Errors raised by the owner's handlers of this control's mouse events go
  // here (the client points it at "show the error and end").
  void SetUntrappedHandler(UntrappedHandler handler) { untrapped_ = std::move(handler); }
  const Surface& Drawing() const { return surface_; }

 Q_SIGNALS:
  void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
  void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
  void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
  void Click();
  void DblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void ApplyFont();
  void ReadStored(const QVariantMap& stored);
  void FitSurface();

  Surface surface_{0xFFFFFF};
  uint8_t state_ = 0;
  QString caption_;
  QString fontName_;
  int16_t fontSize_ = 0;
  uint32_t color_ = 0;
  QPixmap oriPic_, inPic_, selectPic_, notPic_, icon_;
  bool quietEnable_ = false;  // init enables without a redraw
  UntrappedHandler untrapped_;
};

}  // namespace qv

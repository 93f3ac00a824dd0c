#pragma once
// iPic: a see-through picture with a short white bold text in its bottom
// right corner; red pixels are neither drawn nor hit.
#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

#include "media/controls/surface.h"
#include "platform/event_boundary.h"

namespace qv {

class iPic : public QWidget {
  Q_OBJECT

 public:
  // stored: the design properties ("inPic"), read once; a value of the wrong
  // type is passed over.
  explicit iPic(QWidget* parent = nullptr, const QVariantMap& stored = {});

  int16_t FontSize() const;
  void SetFontSize(int16_t size);  // clamped to 8..12, then redrawn
  QString text() const { return text_; }
  void Settext(const QString& text);
  QPixmap BackPic() const { return backPic_; }
  void SetBackPic(const QPixmap& picture);

  void refresh();

  // Errors raised by the owner's MouseMove handler go here.
  void SetUntrappedHandler(UntrappedHandler handler) { untrapped_ = std::move(handler); }
  const Surface& Drawing() const { return surface_; }

 Q_SIGNALS:
  void MouseMove(qint16 Button, qint16 Shift, float X, float Y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Surface surface_{0xFF0000};  // red is see-through
  QPixmap backPic_;
  QString text_;
  UntrappedHandler untrapped_;
};

}  // namespace qv

// The chat windows' backgrounds, 320 x 180: the chat history (a close strip
// along the top over a grey page the history list covers) and the quick
// phrases (the same strip, a row for the two tabs, then the phrase list).
// The lists and tabs sit on top; what shows is the frame, the strip and the
// margins around them.
#include <QLinearGradient>
#include <QPainter>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

const QColor kGold(0xE0, 0xB8, 0x50), kInk(0x20, 0x10, 0x00);

// The strip the close label covers (x 8..313, y 0..16): a caption on the
// left and a close cross on the right.
void CloseStrip(QPainter& p, QSize size, const QString& caption, QColor band) {
  const QRectF strip(8, 1, size.width() - 16, 15);
  QLinearGradient g(0, strip.top(), 0, strip.bottom());
  g.setColorAt(0, band.lighter(130));
  g.setColorAt(1, band);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(strip, 4, 4);
  TextStyle ts;
  ts.fill = QColor(0xFF, 0xF4, 0xD0);
  ts.outline = kInk;
  ts.outlineWidth = 1;
  ts.maxPixelSize = 12;
  DrawFittedText(p, QRectF(strip.left() + 6, strip.top(), 80, strip.height()), caption, ts);
  const QPointF c(strip.right() - 9, strip.center().y());
  p.setPen(QPen(QColor(0xFF, 0xF4, 0xD0), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
  p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
}

// A sunken page where a list stands.
void Page(QPainter& p, const QRectF& r, QColor fill) {
  p.setPen(QPen(fill.darker(160), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void DrawTalk(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x6C, 0x7A, 0x8C),
            QColor(0x3E, 0x48, 0x58), kGold, 6, 1.5);
  CloseStrip(p, size, QString::fromUtf8("聊天"), QColor(0x2C, 0x3A, 0x52));
  Page(p, QRectF(6, 14, size.width() - 12, 162), QColor(224, 224, 224));
}

void DrawHuifu(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(40, 120, 130), QColor(20, 70, 80),
            QColor(210, 190, 120), 6, 1.5);
  CloseStrip(p, size, QString::fromUtf8("快捷短语"), QColor(0x14, 0x4C, 0x56));
  // The tab row (y 16..32) with a rule under the tabs, then the list.
  p.setPen(QPen(QColor(210, 190, 120, 180), 1));
  p.drawLine(QPointF(8, 32.5), QPointF(size.width() - 8, 32.5));
  Page(p, QRectF(6, 30, size.width() - 12, 146), QColor(192, 255, 255));
}

}  // namespace

bool RenderChatWindowPicture(const QString& name, QPainter& p, QSize size) {
  p.save();
  Prepare(p);
  bool drawn = true;
  if (name == QLatin1String("talk_bg.png"))
    DrawTalk(p, size);
  else if (name == QLatin1String("huifu_bg.png"))
    DrawHuifu(p, size);
  else
    drawn = false;
  p.restore();
  return drawn;
}

}  // namespace qv::picgen

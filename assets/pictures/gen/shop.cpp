// Shop pictures: goods icons, jade exchange prizes, member level panels and
// the animated member badges.
#include <QPainter>
#include <QPainterPath>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

// Goods 3 cigarettes, 1 jade, 2 gold, 7, 8, 4; 577/578 also head match lists.
QString GoodsEmoji(int id) {
  // Fixed ids map to their own emoji; anything else falls through to the table below.
  switch (id) {
    case 567:
      return QStringLiteral("🚬");
    case 568:
      return QStringLiteral("💎");
    case 569:
      return QStringLiteral("🪙");
    case 570:
      return QStringLiteral("🎁");
    case 571:
      return QStringLiteral("📣");
    case 576:
      return QStringLiteral("🌹");
    case 577:
      return QStringLiteral("🏆");
    case 578:
      return QStringLiteral("🎫");
    case 786:
      return QStringLiteral("📦");
    default:
      break;
  }
  static const char* const more[] = {"🍵", "🍬", "🎈", "💐", "🧧", "🏮",
                                     "🃏", "🍎", "🚗", "🍷", "⌚",    "🧸"};
  // Later ids index the table from 876, so 880 takes the fifth entry.
  return QString::fromUtf8(more[id - 876]);
}

// One jade prize: an emoji and a caption, both UTF-8.
struct Prize {
  const char* emoji;
  const char* label;
};

const Prize kPrizes[] = {
    {"📱", "话费10元"},  {"📱", "充值卡10元"},  {"🍲", "电压力锅"},  {"🍱", "微波炉"},
    {"📲", "iPad4"},     {"📺", "42寸电视"},    {"📱", "华为手机"},  {"💳", "一卡通10元"},
    {"📱", "话费20元"},  {"📱", "话费30元"},    {"📱", "话费50元"},  {"💳", "一卡通15元"},
    {"🦆", "小胡鸭"}, {"🎁", "138元礼盒"},   {"🎁", "238元礼盒"}, {"🥤", "保温杯"},
    {"🫖", "电水壶"}, {"☎️", "电话机"}, {"💾", "闪存盘"},    {"💾", "高速优盘"},
};

QColor LevelColour(int level) {
  static const QColor colours[] = {QColor(0xB0, 0x70, 0x3A), QColor(0xA8, 0xB0, 0xBC),
                                   QColor(0xE0, 0xB0, 0x20), QColor(0x2E, 0xA8, 0x66),
                                   QColor(0x35, 0x7A, 0xE0), QColor(0xB0, 0x3A, 0xD0)};
  // Level 1 takes the first of six colours.
  return colours[level - 1];
}

}  // namespace

Picture RenderGoodsIcon(int id, QSize size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  DrawPanel(p, QRectF(0, 0, size.width(), size.height()), QColor(0xFF, 0xF6, 0xE0),
            QColor(0xE8, 0xD4, 0xA8), QColor(0x9A, 0x7A, 0x40), 5);
  // The emoji is inset 4 px inside the framed panel.
  DrawEmoji(p, QRectF(4, 4, size.width() - 8, size.height() - 8), GoodsEmoji(id));
  return Still(image);
}

Picture RenderJadePrize(int id, QSize size) {
  // Prize ids start at 888, which maps to the first table entry.
  const Prize& prize = kPrizes[id - 888];
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box, QColor(0xFF, 0xFF, 0xFF), QColor(0xDC, 0xF0, 0xE4), QColor(0x2E, 0x8C, 0x5A), 8,
            2);
  // The emoji fills the upper 60%, and the green label strip spans 72% to 96% of the height.
  DrawEmoji(p, QRectF(18, 8, size.width() - 36, size.height() * 0.6),
            QString::fromUtf8(prize.emoji));
  const QRectF strip(4, size.height() * 0.72, size.width() - 8, size.height() * 0.24);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1E, 0x8C, 0x5A));
  p.drawRoundedRect(strip, 5, 5);
  TextStyle ts;
  // A default TextStyle gives white bold text with no outline or shadow.
  DrawFittedText(p, strip.adjusted(3, 1, -3, -1), QString::fromUtf8(prize.label), ts);
  return Still(image);
}

Picture RenderVipPanel(int id, QSize size) {
  // Panel ids follow the levels, so 591 is level 1.
  const int level = id - 590;
  static const char* const perks[] = {"每日登录赠送金币", "专属会员标识", "聊天名字醒目显示",
                                      "比赛报名优惠",     "翡翠兑换加成", "专属客服通道"};
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(0, 0, size.width(), size.height());
  const QColor c = LevelColour(level);
  DrawPanel(p, box, QColor(0x3A, 0x1E, 0x10), QColor(0x1C, 0x0E, 0x08), QColor(0xE0, 0xB8, 0x50),
            12, 3);
  DrawPanel(p, QRectF(12, 10, size.width() - 44, 44), c.lighter(130), c.darker(130), c.darker(160),
            8);
  TextStyle title;
  title.outline = QColor(0x30, 0x18, 0x00);
  title.outlineWidth = 3;
  DrawFittedText(p, QRectF(18, 14, size.width() - 56, 36),
                 QStringLiteral("VIP%1 会员特权").arg(level), title);
  // One more privilege line for each level, the rest shown greyed.
  const qreal lineH = 28;
  // Six rows at y 66 + 28i; the first `level` rows are drawn as held, the rest dimmed with a
  // cross.
  for (int i = 0; i < 6; ++i) {
    const bool have = i < level;
    const QRectF line(22, 66 + i * lineH, size.width() - 44, lineH - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(have ? QColor(255, 255, 255, 30) : QColor(255, 255, 255, 10));
    p.drawRoundedRect(line, 4, 4);
    TextStyle ts;
    ts.fill = have ? QColor(0xFF, 0xE8, 0x90) : QColor(0x80, 0x70, 0x60);
    ts.bold = false;
    // The 15 px cap keeps short perk lines from growing larger than long ones.
    ts.maxPixelSize = 15;
    DrawFittedText(p, line.adjusted(6, 2, -6, -2),
                   QString::fromUtf8(have ? "✔ " : "✘ ") + QString::fromUtf8(perks[i]), ts);
  }
  return Still(image);
}

Picture RenderVipBadge(int id, QSize size) {
  // Four consecutive ids per level, one per animation frame; 913 gives level 1, frame 3.
  const int level = (id - 906) / 4, frame = (id - 906) % 4;
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QColor c = LevelColour(level);
  const qreal w = size.width(), h = size.height();
  // Levels 4 and up draw wings first, so the shield covers their roots.
  if (level >= 4) {
    // Higher levels carry wings either side of the shield.
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c.lighter(150));
    for (int side : {-1, 1}) {
      QPainterPath wing;
      const qreal x0 = w / 2 + side * 7;
      wing.moveTo(x0, h * 0.35);
      // Each wing starts 7 px off centre and reaches almost to the picture's edge.
      wing.quadTo(x0 + side * 14, h * 0.05, w / 2 + side * (w / 2 - 0.5), h * 0.2);
      wing.quadTo(x0 + side * 10, h * 0.55, x0, h * 0.7);
      wing.closeSubpath();
      p.drawPath(wing);
    }
  }
  // The shield is 29 px wide and centred horizontally.
  const qreal sw = 29, sx = (w - sw) / 2;
  QPainterPath shield;
  shield.moveTo(sx, 3);
  shield.lineTo(sx + sw, 3);
  shield.lineTo(sx + sw, h * 0.55);
  shield.quadTo(sx + sw, h - 3, sx + sw / 2, h - 1);
  shield.quadTo(sx, h - 3, sx, h * 0.55);
  shield.closeSubpath();
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, c.lighter(150));
  g.setColorAt(1, c.darker(140));
  p.setPen(QPen(QColor(0x40, 0x20, 0x00), 1.2));
  p.setBrush(g);
  p.drawPath(shield);
  // The four frames move a glint across the shield.
  p.save();
  // Clipping to the shield keeps the glint inside its outline.
  p.setClipPath(shield);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  // The glint's top edge moves from 8 px left of the shield at frame 0 to its right edge at frame
  // 3, in steps of 37/3 px.
  const qreal gx = sx - 8 + frame * (sw + 8) / 3.0;
  p.drawPolygon(
      QPolygonF({QPointF(gx, 0), QPointF(gx + 6, 0), QPointF(gx - 8, h), QPointF(gx - 14, h)}));
  p.restore();
  TextStyle ts;
  ts.fill = Qt::white;
  ts.outline = QColor(0x30, 0x10, 0x00);
  ts.outlineWidth = 2.5;
  // The level text fits in the shield's upper 62%, above the pointed tip.
  DrawFittedText(p, QRectF(sx + 2, 5, sw - 4, h * 0.62), QStringLiteral("V%1").arg(level), ts);
  return Still(image);
}

}  // namespace qv::picgen

// Pictures of the window designs: table backgrounds, the frame skin, the
// exit windows' background and buttons, the room strip, the turn clock, the
// dealer marker, the ready mark, the game-start countdown, the brand picture,
// the multiplier plates, title-bar buttons, the icon, and the sound settings
// and rules windows' backgrounds with the sound settings' row captions.
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

const QColor kFelt(0x1E, 0x6B, 0x3E), kWood(0x5A, 0x36, 0x18), kGold(0xE0, 0xB8, 0x50);

// Drawn on the 1024 x 768 design canvas; the small screen scales it down.
void DrawTable(QPainter& p) {
  QRadialGradient felt(QPointF(512, 330), 620);
  felt.setColorAt(0, kFelt.lighter(125));
  felt.setColorAt(1, kFelt.darker(150));
  p.fillRect(QRectF(0, 0, 1024, 768), felt);
  // The playing square in the middle, where walls and discards lie.
  p.setPen(QPen(QColor(255, 255, 255, 40), 2));
  p.setBrush(QColor(0, 0, 0, 22));
  p.drawRoundedRect(QRectF(150, 95, 724, 530), 30, 30);
  p.setPen(QPen(QColor(255, 255, 255, 25), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(160, 105, 704, 510), 24, 24);
  // The control strip along the bottom: chat, messages, button bar.
  QLinearGradient wood(0, 650, 0, 768);
  wood.setColorAt(0, kWood.lighter(140));
  wood.setColorAt(0.08, kWood);
  wood.setColorAt(1, kWood.darker(150));
  p.fillRect(QRectF(0, 650, 1024, 118), wood);
  p.setPen(QPen(kGold, 2));
  p.drawLine(QPointF(0, 651), QPointF(1024, 651));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(QRectF(308, 692, 316, 72), 6, 6);  // message lists and chat input
}

void DrawSkin(QPainter& p, QSize size) {
  // Title row 20 px, side edges 8 px wide at x 0 and 38, bottom row 8 px.
  QLinearGradient title(0, 0, 0, 20);
  title.setColorAt(0, QColor(0x4A, 0x2A, 0x12));
  title.setColorAt(1, QColor(0x2A, 0x16, 0x08));
  p.fillRect(QRectF(0, 0, size.width(), 20), title);
  p.fillRect(QRectF(0, 20, size.width(), size.height() - 20), QColor(0x3A, 0x20, 0x0C));
  p.fillRect(QRectF(0, 212, size.width(), 8), QColor(0x2A, 0x16, 0x08));
  p.setPen(QPen(kGold, 1));
  p.drawLine(QPointF(0, 19.5), QPointF(size.width(), 19.5));
  p.drawLine(QPointF(7.5, 20), QPointF(7.5, 212));
  p.drawLine(QPointF(38.5, 20), QPointF(38.5, 212));
  p.drawLine(QPointF(0, 212.5), QPointF(size.width(), 212.5));
  p.setPen(QPen(QColor(0x10, 0x08, 0x00), 1));
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
}

void DrawExitBackground(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box, QColor(0x5A, 0x2A, 0x14), QColor(0x2A, 0x10, 0x06), kGold, 10, 3);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(7, 7, -7, -7), 6, 6);
  // Corner ornaments.
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  for (QPointF c :
       {QPointF(14, 14), QPointF(size.width() - 14, 14), QPointF(14, size.height() - 14),
        QPointF(size.width() - 14, size.height() - 14)})
    p.drawPolygon(
        QPolygonF({c + QPointF(0, -5), c + QPointF(5, 0), c + QPointF(0, 5), c + QPointF(-5, 0)}));
}

void DrawLocationStrip(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(0x2A, 0x18, 0x0A, 230));
  g.setColorAt(0.5, QColor(0x4A, 0x2C, 0x12, 230));
  g.setColorAt(1, QColor(0x2A, 0x18, 0x0A, 230));
  p.setPen(QPen(kGold, 1));
  p.setBrush(g);
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), size.height() / 2.0, size.height() / 2.0);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 110), 1));
  p.drawLine(QPointF(20, size.height() - 6.5), QPointF(size.width() - 20, size.height() - 6.5));
}

// A dial on the left; the seconds label stands over the window on the right.
void DrawClock(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x5A, 0x36, 0x18),
            QColor(0x2A, 0x16, 0x08), kGold, 8);
  const QPointF c(22, size.height() / 2.0);
  const qreal r = size.height() / 2.0 - 4;
  QRadialGradient face(c, r);
  face.setColorAt(0, Qt::white);
  face.setColorAt(1, QColor(0xE4, 0xDC, 0xC8));
  p.setPen(QPen(QColor(0x30, 0x18, 0x08), 2));
  p.setBrush(face);
  p.drawEllipse(c, r, r);
  p.setPen(QPen(QColor(0x30, 0x18, 0x08), 1.2));
  for (int i = 0; i < 12; ++i) {
    const qreal a = i * 3.14159265358979 / 6;
    p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * (r - 3),
               c + QPointF(std::sin(a), -std::cos(a)) * (r - 1));
  }
  p.setPen(QPen(QColor(0xC0, 0x20, 0x18), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, c + QPointF(0, -(r - 4)));
  p.setPen(QPen(QColor(0x30, 0x18, 0x08), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, c + QPointF(r - 7, 0));
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 160), 1));
  p.setBrush(QColor(0, 0, 0, 150));
  p.drawRoundedRect(QRectF(46, 4, 28, size.height() - 8), 4, 4);
}

// The dealer badge on the left; the wind label stands over the slot on the right.
void DrawDealer(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x5A, 0x36, 0x18),
            QColor(0x2A, 0x16, 0x08), kGold, 6);
  const QRectF badge(3, 3, 32, size.height() - 6);
  DrawPanel(p, badge, QColor(0xE8, 0x3A, 0x2A), QColor(0x9A, 0x14, 0x10), QColor(0xFF, 0xD8, 0x40),
            5);
  TextStyle ts;
  ts.fill = QColor(0xFF, 0xF0, 0xC0);
  ts.outline = QColor(0x40, 0x08, 0x00);
  ts.outlineWidth = 1.5;
  DrawFittedText(p, badge.adjusted(2, 1, -2, -1), QString::fromUtf8("庄"), ts);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 160), 1));
  p.setBrush(QColor(0, 0, 0, 120));
  p.drawRoundedRect(QRectF(39, 3, size.width() - 42, size.height() - 6), 4, 4);
}

void DrawReady(QPainter& p, QSize size) {
  const QRectF disc(3, 3, size.width() - 6, size.width() - 6);
  QRadialGradient g(disc.center() - QPointF(6, 6), disc.width() * 0.7);
  g.setColorAt(0, QColor(0x7C, 0xE0, 0x6A));
  g.setColorAt(1, QColor(0x1E, 0x7A, 0x2A));
  p.setPen(QPen(QColor(0xFF, 0xF0, 0xC0), 2));
  p.setBrush(g);
  p.drawEllipse(disc);
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = disc.center();
  p.drawPolyline(QPolygonF({c + QPointF(-11, 0), c + QPointF(-3, 8), c + QPointF(12, -9)}));
  TextStyle ts;
  ts.fill = QColor(0xFF, 0xF0, 0xC0);
  ts.outline = QColor(0x10, 0x30, 0x10);
  ts.outlineWidth = 2;
  DrawFittedText(p, QRectF(0, size.height() - 14, size.width(), 14), QString::fromUtf8("准备"), ts);
}

// One frame of the game-start countdown: a big number on a glowing disc
// over the caption "即将开始"; the disc grows warmer as the start nears.
void DrawStartFrame(QPainter& p, QSize size, int number) {
  const QColor rims[3] = {QColor(0x3A, 0x8A, 0xE0), QColor(0xE0, 0xA0, 0x20),
                          QColor(0xE8, 0x3A, 0x2A)};
  const QColor rim = rims[3 - number];
  const qreal side = size.width() - 8;
  const QRectF disc(4, 6, side, side);
  QRadialGradient glow(disc.center() - QPointF(side / 6, side / 6), side * 0.75);
  glow.setColorAt(0, rim.lighter(170));
  glow.setColorAt(1, rim.darker(160));
  p.setPen(QPen(QColor(0xFF, 0xF0, 0xC0), 3));
  p.setBrush(glow);
  p.drawEllipse(disc);
  TextStyle digit;
  digit.fill = Qt::white;
  digit.outline = rim.darker(250);
  digit.outlineWidth = 3;
  DrawFittedText(p, disc.adjusted(14, 10, -14, -10), QString::number(number), digit);
  const QRectF band(2, size.height() - 22, size.width() - 4, 20);
  DrawPanel(p, band, QColor(0x5A, 0x36, 0x18), QColor(0x2A, 0x16, 0x08), kGold, 5);
  TextStyle caption;
  caption.fill = kGold;
  caption.outline = QColor(0x20, 0x10, 0x00);
  caption.outlineWidth = 1;
  DrawFittedText(p, band.adjusted(4, 1, -4, -1), QString::fromUtf8("即将开始"), caption);
}

void DrawBrand(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x5A, 0x36, 0x18), QColor(0x2A, 0x16, 0x08),
            kGold, 10, 2);
  DrawEmoji(p, QRectF(17, 6, 48, 48), QStringLiteral("🀄"));
  TextStyle ts;
  ts.fill = kGold;
  ts.outline = QColor(0x20, 0x10, 0x00);
  ts.outlineWidth = 1.5;
  DrawFittedText(p, QRectF(4, 56, size.width() - 8, 20), QStringLiteral("Qorvane"), ts);
}

// An indicator plate: a caption on the left, a dark slot for the value label.
void DrawPlate(QPainter& p, QSize size, const QString& caption, int slot) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x5A, 0x36, 0x18),
            QColor(0x2A, 0x16, 0x08), kGold, 6);
  TextStyle ts;
  ts.fill = QColor(0xFF, 0xD8, 0x40);
  ts.outline = QColor(0x20, 0x10, 0x00);
  ts.outlineWidth = 1.5;
  DrawFittedText(p, QRectF(3, 3, slot - 6, size.height() - 6), caption, ts);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 160), 1));
  p.setBrush(QColor(0, 0, 0, 140));
  p.drawRoundedRect(QRectF(slot, 3, size.width() - slot - 3, size.height() - 6), 4, 4);
}

void DrawTitleButton(QPainter& p, QSize size, bool close, Look look) {
  QColor base = close ? QColor(0xB0, 0x30, 0x20) : QColor(0x6A, 0x4A, 0x2A);
  if (look == Look::Hover) base = base.lighter(135);
  if (look == Look::Pressed) base = base.darker(130);
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box, base.lighter(125), base.darker(115), QColor(0x10, 0x08, 0x00), 3);
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  const QPointF c = box.center() + (look == Look::Pressed ? QPointF(0.5, 0.5) : QPointF());
  if (close) {
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(4, -4), c + QPointF(-4, 4));
  } else {
    p.drawLine(c + QPointF(-4, 3), c + QPointF(4, 3));
  }
}

// The sound settings window: the exit windows' frame with a title line.
void DrawSoundSettingsBackground(QPainter& p, QSize size) {
  DrawExitBackground(p, size);
  TextStyle ts;
  ts.fill = kGold;
  ts.outline = QColor(0x20, 0x10, 0x00);
  ts.outlineWidth = 1.5;
  ts.maxPixelSize = 18;
  DrawFittedText(p, QRectF(20, 10, size.width() - 40, 24), QString::fromUtf8("声音设置"), ts);
}

// A row caption of the sound settings window, on a dark plate.
void DrawSoundRow(QPainter& p, QSize size, const QString& caption) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x3A, 0x1C, 0x0C),
            QColor(0x22, 0x0E, 0x04), QColor(0xE0, 0xB8, 0x50, 160), 6);
  TextStyle ts;
  ts.fill = QColor(0xFF, 0xF0, 0xC0);
  ts.maxPixelSize = 16;
  DrawFittedText(p, box.adjusted(6, 4, -6, -4), caption, ts);
}

// The rules window: black text on a pale paper page in a wooden frame.
void DrawRuleBackground(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box, QColor(0x6A, 0x40, 0x1C), QColor(0x3A, 0x20, 0x0C), kGold, 8, 2);
  DrawPanel(p, box.adjusted(10, 10, -10, -10), QColor(0xFB, 0xF3, 0xDC), QColor(0xEE, 0xE0, 0xB8),
            QColor(0x8A, 0x60, 0x2A), 4);
}

// The player card: a framed panel with a title band over the first row and a
// faint rule under each of the nine rows.
void DrawCard(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x4A, 0x2A, 0x12), QColor(0x22, 0x10, 0x06),
            kGold, 10, 2);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(6, 6, -6, -6), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(QRectF(12, 36, size.width() - 24, 30), 5, 5);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 60), 1));
  for (int row = 1; row < 9; ++row) {
    const qreal y = 36 + 32 * row - 1.5;
    p.drawLine(QPointF(18, y), QPointF(size.width() - 18, y));
  }
}

// The cigarette bet strip: the pool box on the left (digits from x 23), the
// bet box behind the text field at x 253, the owned count at x 400.
void DrawBetStrip(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x5A, 0x36, 0x18),
            QColor(0x2A, 0x16, 0x08), kGold, 5);
  TextStyle caption;
  caption.fill = kGold;
  DrawFittedText(p, QRectF(2, 4, 20, 26), QString::fromUtf8("奖\n池"), caption);
  p.setPen(QPen(kGold, 1));
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(22.5, 4.5, 130, 25), 3, 3);  // pool digits
  p.drawRoundedRect(QRectF(250.5, 6.5, 32, 19), 3, 3);  // the bet
  p.drawRoundedRect(QRectF(396.5, 6.5, 78, 21), 3, 3);  // cigarettes owned
  DrawFittedText(p, QRectF(365, 6, 30, 22), QString::fromUtf8("香烟"), caption);
}

// The purchase dialog: a title band, the count row at y 32, the total line,
// the buy button at y 107 and the payment links at y 147.
void DrawBuyBackground(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x6A, 0x40, 0x1C), QColor(0x3A, 0x20, 0x0C),
            kGold, 8, 2);
  TextStyle title;
  title.fill = kGold;
  DrawFittedText(p, QRectF(60, 5, 156, 20), QString::fromUtf8("购买香烟"), title);
  TextStyle plain;
  plain.fill = Qt::white;
  DrawFittedText(p, QRectF(20, 32, 64, 20), QString::fromUtf8("数量"), plain);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 90), 1));
  p.drawLine(QPointF(14, 140.5), QPointF(size.width() - 14, 140.5));
}

void DrawBuyClose(QPainter& p, QSize size) {
  DrawPanel(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), QColor(0xB0, 0x30, 0x20),
            QColor(0x70, 0x18, 0x10), kGold, 3);
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(4, 4), QPointF(size.width() - 4, size.height() - 4));
  p.drawLine(QPointF(size.width() - 4, 4), QPointF(4, size.height() - 4));
}

// The bet rules tip: a title band; the text starts at y 80.
void DrawChipTip(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x6A, 0x40, 0x1C), QColor(0x3A, 0x20, 0x0C),
            kGold, 10, 2);
  DrawPanel(p, box.adjusted(10, 70, -10, -10), QColor(0xFB, 0xF3, 0xDC), QColor(0xEE, 0xE0, 0xB8),
            QColor(0x8A, 0x60, 0x2A), 4);
  TextStyle title;
  title.fill = kGold;
  DrawFittedText(p, QRectF(40, 16, size.width() - 80, 40), QString::fromUtf8("香烟下注规则"),
                 title);
}
}  // namespace

QImage RenderDesignPicture(const pictures::DesignPicture& picture) {
  const QString name = QString::fromLatin1(picture.name);
  const QSize size(picture.width, picture.height);
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  if (name.startsWith(QLatin1String("table_bg"))) {
    p.scale(size.width() / 1024.0, size.height() / 768.0);
    DrawTable(p);
  } else if (name == QLatin1String("skin.argb32")) {
    DrawSkin(p, size);
  } else if (name == QLatin1String("exit_bg.png")) {
    DrawExitBackground(p, size);
  } else if (name == QLatin1String("location_strip.argb32")) {
    DrawLocationStrip(p, size);
  } else if (name == QLatin1String("clock.png")) {
    DrawClock(p, size);
  } else if (name == QLatin1String("dealer.png")) {
    DrawDealer(p, size);
  } else if (name == QLatin1String("ready.png")) {
    DrawReady(p, size);
  } else if (name.startsWith(QLatin1String("start_ani_"))) {
    // Frames 1, 2, 3 count down 3, 2, 1.
    DrawStartFrame(p, size, 4 - name.mid(10, 1).toInt());
  } else if (name == QLatin1String("brand.argb32")) {
    DrawBrand(p, size);
  } else if (name == QLatin1String("dice_double.png")) {
    DrawPlate(p, size, QString::fromUtf8("骰倍"), 52);
  } else if (name == QLatin1String("wealth_double.png")) {
    DrawPlate(p, size, QString::fromUtf8("财倍"), 46);
  } else if (name.startsWith(QLatin1String("other_exit_"))) {
    ButtonStyle style;
    style.base =
        name.contains(QLatin1String("ok")) ? QColor(0x2E, 0x8B, 0x3A) : QColor(0x8A, 0x5A, 0x2E);
    DrawButton(
        p, QRectF(0, 0, size.width(), size.height()),
        name.contains(QLatin1String("ok")) ? QString::fromUtf8("确定") : QString::fromUtf8("取消"),
        Look::Normal, style);
  } else if (name.startsWith(QLatin1String("title_"))) {
    const Look look = name.contains(QLatin1String("hover"))     ? Look::Hover
                      : name.contains(QLatin1String("pressed")) ? Look::Pressed
                                                                : Look::Normal;
    DrawTitleButton(p, size, name.contains(QLatin1String("close")), look);
  } else if (name == QLatin1String("sound_settings_bg.png")) {
    DrawSoundSettingsBackground(p, size);
  } else if (name.startsWith(QLatin1String("sound_row_"))) {
    const char* caption = name.contains(QLatin1String("music"))     ? "背景音乐"
                          : name.contains(QLatin1String("effects")) ? "音效"
                          : name.contains(QLatin1String("set"))     ? "语音类型"
                                                                    : "语音";
    DrawSoundRow(p, size, QString::fromUtf8(caption));
  } else if (name == QLatin1String("rule_bg.png")) {
    DrawRuleBackground(p, size);
  } else if (name == QLatin1String("card_bg.png")) {
    DrawCard(p, size);
  } else if (name == QLatin1String("bet_strip.argb32")) {
    DrawBetStrip(p, size);
  } else if (name == QLatin1String("buy_bg.png")) {
    DrawBuyBackground(p, size);
  } else if (name == QLatin1String("buy_close.png")) {
    DrawBuyClose(p, size);
  } else if (name == QLatin1String("chip_tip_bg.png")) {
    DrawChipTip(p, size);
  } else if (RenderShopWindowPicture(name, p, size)) {
  } else if (RenderMatchPanelPicture(name, p, size)) {
  } else if (RenderChatWindowPicture(name, p, size)) {
  } else if (name == QLatin1String("icon.argb32")) {
    DrawEmoji(p, QRectF(0, 0, size.width(), size.height()), QStringLiteral("🀄"));
  }
  return image;
}

}  // namespace qv::picgen

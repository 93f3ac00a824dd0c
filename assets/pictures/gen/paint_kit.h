// Drawing helpers shared by the picture families: fonts, fitted captions,
// button faces, panels and emoji.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace qv::picgen {

inline constexpr char kCjkFamily[] = "WenQuanYi Micro Hei";
inline constexpr char kEmojiFamily[] = "Noto Color Emoji";

// False (with a message on stderr) when a font the pictures need is missing;
// the build must not quietly draw boxes instead of characters.
bool CheckFonts();

QImage Canvas(QSize size, QColor fill = Qt::transparent);
void Prepare(QPainter& p);  // antialiasing and smooth scaling

QFont CjkFont(qreal pixelSize, bool bold = true);

struct TextStyle {
  QBrush fill = Qt::white;           // a gradient works too
  QColor outline = Qt::transparent;  // transparent: no outline
  qreal outlineWidth = 0;
  QColor shadow = Qt::transparent;  // 1 px drop shadow when set
  bool bold = true;
  qreal maxPixelSize = 0;  // 0: as large as the box allows
};

// Draws `text` centred in `box`, shrunk until it fits; "\n" splits lines.
void DrawFittedText(QPainter& p, const QRectF& box, const QString& text, const TextStyle& style);

// Looks of picture buttons.
enum class Look { Normal, Hover, Pressed, Disabled };

struct ButtonStyle {
  QColor base{0xC0, 0x6A, 0x1E};
  QColor text = Qt::white;
  qreal radius = 5;
  bool vertical = false;  // one character per line
};

void DrawButton(QPainter& p, const QRectF& box, const QString& caption, Look look,
                const ButtonStyle& style);

// A rounded panel with a vertical gradient and a border.
void DrawPanel(QPainter& p, const QRectF& box, QColor top, QColor bottom, QColor border,
               qreal radius, qreal borderWidth = 1);

// A picture of `pictureSize` that a control showing it at the design's size
// (stretched pixel for pixel, without smoothing) shows as the design: each
// picture pixel the stretch samples carries the design pixel it lands on.
QImage PreStretch(const QImage& design, QSize pictureSize);

// An emoji drawn to fit `box` (kept square, centred).
void DrawEmoji(QPainter& p, const QRectF& box, const QString& emoji);
QImage EmojiImage(const QString& emoji, int side);

}  // namespace qv::picgen

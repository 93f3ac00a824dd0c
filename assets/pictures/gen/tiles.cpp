// Mahjong tiles in the five views the table uses. Faces come from an SVG tile
// set; the tile bodies are drawn here so every view shares one look: ivory
// face, and the tile's thickness (ivory over green back) on the side nearest
// the player.
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <memory>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

std::unique_ptr<QSvgRenderer> g_tileSet;

const QColor kIvory(0xF7, 0xF1, 0xDE), kIvoryShade(0xD9, 0xCF, 0xB0), kBack(0x1F, 0x8A, 0x4C),
    kBackDark(0x12, 0x5E, 0x33), kOutline(0x5A, 0x4A, 0x2A);

// SVG element of row `row` (0 honours, 1 bamboo, 2 characters, 3 dots) and
// rank 1..9. The honours run east, south, west, north, red, green, white.
QString FaceElement(int row, int rank) {
  static const char* const honours[] = {"WIND_3",   "WIND_2",   "WIND_4",  "WIND_1",
                                        "DRAGON_3", "DRAGON_2", "DRAGON_1"};
  switch (row) {
    case 0:
      return QString::fromLatin1(honours[rank - 1]);
    case 1:
      return QStringLiteral("BAMBOO_%1").arg(rank);
    case 2:
      return QStringLiteral("CHARACTER_%1").arg(rank);
    default:
      return QStringLiteral("ROD_%1").arg(rank);
  }
}

// The face art drawn into `box`, turned by `quarterTurns` clockwise. The
// tile set's own face border is cut away so it does not double ours.
void DrawFace(QPainter& p, const QRectF& box, const QString& element, int quarterTurns) {
  p.save();
  p.setClipRect(box);
  p.translate(box.center());
  p.rotate(90.0 * quarterTurns);
  QSizeF s = quarterTurns % 2 ? box.size().transposed() : box.size();
  s *= 1.10;
  g_tileSet->render(&p, element, QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height()));
  p.restore();
}

// Tile body seen from above: a top surface and, below it, the edge facing
// the player (`edge` pixels). `faceUp` picks ivory or green for the top.
QRectF DrawLyingBody(QPainter& p, QSizeF size, qreal edge, bool faceUp) {
  const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
  const qreal r = std::min(size.width(), size.height()) * 0.12;
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kBackDark);
  p.drawRoundedRect(all, r, r);  // the green lower half of the edge
  const QRectF ivoryPart(all.left(), all.top(), all.width(), all.height() - edge * 0.45);
  p.setBrush(faceUp ? kIvoryShade : kIvory);
  p.drawRoundedRect(ivoryPart, r, r);
  const QRectF top(all.left(), all.top(), all.width(), all.height() - edge);
  QLinearGradient g(top.topLeft(), top.bottomRight());
  g.setColorAt(0, faceUp ? QColor(255, 253, 245) : kBack.lighter(115));
  g.setColorAt(1, faceUp ? kIvory : kBack);
  p.setBrush(g);
  p.drawRoundedRect(top, r, r);
  return top;
}

// Standing back of a tile seen from the side or from behind: `ivoryShare` of
// the body (on the side given) is the face side, the rest the green back.
void DrawStandingBack(QPainter& p, QSizeF size, Qt::Edge ivorySide, qreal ivoryShare) {
  const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
  const qreal r = std::min(size.width(), size.height()) * 0.14;
  p.setPen(QPen(kOutline, 1));
  QLinearGradient g(all.topLeft(), all.bottomRight());
  g.setColorAt(0, kBack.lighter(120));
  g.setColorAt(1, kBackDark);
  p.setBrush(g);
  p.drawRoundedRect(all, r, r);
  QRectF ivory = all;
  switch (ivorySide) {
    case Qt::LeftEdge:
      ivory.setWidth(all.width() * ivoryShare);
      break;
    case Qt::RightEdge:
      ivory.setLeft(all.right() - all.width() * ivoryShare);
      break;
    case Qt::TopEdge:
      ivory.setHeight(all.height() * ivoryShare);
      break;
    default:
      ivory.setTop(all.bottom() - all.height() * ivoryShare);
      break;
  }
  p.setBrush(kIvory);
  p.drawRoundedRect(ivory, r, r);
}

}  // namespace

bool OpenTileSet(const QString& path) {
  g_tileSet = std::make_unique<QSvgRenderer>(path);
  return g_tileSet->isValid() && g_tileSet->elementExists(QStringLiteral("CHARACTER_1")) &&
         g_tileSet->elementExists(QStringLiteral("WIND_1")) &&
         g_tileSet->elementExists(QStringLiteral("ROD_9"));
}

Picture RenderTile(int id, QSize size) {
  const int entry = id - 201, view = entry / 36, row = (entry % 36) / 9, rank = entry % 9 + 1;
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QSizeF sz = size;
  const bool back = row == 0 && rank >= 8;
  if (back && rank == 8) {
    // Standing backs: from the side for the left and right seats, from
    // behind for the top seat and as the player's own concealed tile.
    if (view == 1)
      DrawStandingBack(p, sz, Qt::LeftEdge, 0.4);
    else if (view == 3)
      DrawStandingBack(p, sz, Qt::RightEdge, 0.4);
    else
      DrawStandingBack(p, sz, Qt::TopEdge, 0.14);
    return Still(image);
  }
  const qreal edge = std::round(sz.height() * (view == 4 ? 0.12 : 0.15));
  if (back) {
    DrawLyingBody(p, sz, edge, false);
    return Still(image);
  }
  // Faces: the own hand stands, so its thickness shows at the top instead.
  QRectF face;
  if (view == 4) {
    const QRectF all(0.5, 0.5, sz.width() - 1, sz.height() - 1);
    const qreal r = sz.width() * 0.12;
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kBackDark);
    p.drawRoundedRect(all, r, r);
    const QRectF body(all.left(), all.top() + edge * 0.55, all.width(), all.height() - edge * 0.55);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(255, 253, 245));
    g.setColorAt(1, kIvory.darker(104));
    p.setBrush(g);
    p.drawRoundedRect(body, r, r);
    face = body.adjusted(2.5, edge * 0.45 + 1.5, -2.5, -2.5);
  } else {
    face = DrawLyingBody(p, sz, edge, true).adjusted(2.5, 2.5, -2.5, -2);
  }
  // Left seat: the glyph's top points right; right seat: left; top seat: down.
  static const int turns[] = {0, 1, 2, 3, 0};
  DrawFace(p, face, FaceElement(row, rank), turns[view]);
  if (row == 0 && rank == 7) {
    // The tile set leaves the white dragon blank; a blue frame keeps it from
    // looking like a missing picture.
    const qreal inset = std::min(face.width(), face.height()) * 0.16;
    p.setPen(QPen(QColor(0x2A, 0x5C, 0xB8), std::max(1.5, inset * 0.35)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(inset, inset, -inset, -inset), inset * 0.4, inset * 0.4);
  }
  return Still(image);
}

}  // namespace qv::picgen

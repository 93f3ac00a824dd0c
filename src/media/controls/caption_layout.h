#pragma once
// A caption fitted into a small box: broken into lines where a reader allows
// (between CJK characters, at blanks; latin runs stay whole) and made smaller
// step by step from the set size until every line fits, never below a size
// that still reads.
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <vector>

namespace qv {

struct CaptionLine {
  QString text;
  QPointF baseline;  // where the line's text starts, on its baseline
};

struct CaptionLayout {
  QFont font;
  std::vector<CaptionLine> lines;
  bool fits = false;  // false: even the smallest size overflows the box
};

// The smallest pixel size a caption is drawn at.
inline constexpr double kCaptionFloorPx = 9;

// Lines centred in a box of the given size, measured for the target image.
CaptionLayout LayOutCaption(const QString& caption, const QFont& font, QSize box,
                            const QImage& target);

}  // namespace qv

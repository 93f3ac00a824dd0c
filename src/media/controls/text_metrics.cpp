#include "media/controls/text_metrics.h"

#include <QStringList>
#include <algorithm>

namespace qv {

QFontMetricsF MetricsFor(const QFont& font, const QImage& target) {
  if (!target.isNull()) return QFontMetricsF(font, &target);
  // A control of no size still measures at the resolution images get.
  static const QImage kProbe(1, 1, QImage::Format_ARGB32_Premultiplied);
  return QFontMetricsF(font, &kProbe);
}

double TextWidth(const QFont& font, const QImage& target, const QString& text) {
  const QFontMetricsF fm = MetricsFor(font, target);
  double widest = 0;
  for (const QString& line : text.split(u'\n'))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

}  // namespace qv

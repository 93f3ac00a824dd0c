// The match panels' backgrounds: the match panel, the ranking panel, the
// match card and the match room's score strip. Flat for now.
#include <QPainter>

#include "picture.h"

namespace qv::picgen {

bool RenderMatchPanelPicture(const QString& name, QPainter& p, QSize size) {
  QColor fill;
  if (name == QLatin1String("match_panel_bg.png") || name == QLatin1String("sort_panel_bg.png"))
    fill = QColor(0x3A, 0x1E, 0x0A);
  else if (name == QLatin1String("match_card_bg.png"))
    fill = QColor(0x5A, 0x32, 0x14);
  else if (name == QLatin1String("match_strip_bg.png"))
    fill = QColor(0x20, 0x10, 0x04);
  else
    return false;
  p.fillRect(QRect(QPoint(0, 0), size), fill);
  return true;
}

}  // namespace qv::picgen

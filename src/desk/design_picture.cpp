#include "desk/design_picture.h"

#include <QPixmapCache>

namespace qv {

QPixmap DesignPicture(const QString& name) {
  const QString path = QStringLiteral(":/res/design/") + name;
  QPixmap pm;
  if (QPixmapCache::find(path, &pm)) return pm;
  if (pm.load(path)) QPixmapCache::insert(path, pm);
  return pm;
}

}  // namespace qv

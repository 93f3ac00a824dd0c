// The picture-id tables and the resource loader.
#include <QImage>
#include <QPixmapCache>
#include <utility>

#include "media/image_format.h"
#include "media/media.h"
#include "platform/controls.h"

namespace qv {

namespace {
QString CacheKey(int id, const QString& type) {
  return QStringLiteral("res:%1/%2").arg(type.toUpper()).arg(id);
}
}  // namespace

void Media::InitImageRes(bool small) {
  for (int i = 0; i <= 19; ++i) AnNiuPic[i] = (small && i >= 2) ? 379 + i : 101 + i;
  for (int i = 0; i <= 179; ++i) MJPic[i] = 201 + i;
  for (int i = 0; i <= 17; ++i) OperationPic[i] = 141 + i;
  for (int i = 0; i <= 15; ++i) SaiZiPic[i] = 161 + i;
  for (int i = 0; i <= 19; ++i) TouPic[i] = i <= 9 ? 191 + i : 391 + i;
  for (int i = 0; i <= 7; ++i) DialogPic[i] = 130 + i;
  for (int i = 0; i <= 3; ++i) ZhiNanPic[i] = 126 + i;
  for (int i = 0; i <= 5; ++i) SZPic[i] = 601 + i;
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 8; ++j) WordsPic[i][j] = 940 + 10 * i + j;
}

QByteArray Media::ResourceBytes(int id, const QString& type) {
  return ResourceData(QStringLiteral(":/res/%1/%2").arg(type.toUpper()).arg(id));
}

QPixmap Media::GetPictureFromRes(int id, const QString& type) {
  // Read straight from the embedded resources: no temporary file is needed,
  // and pictures are cached by id, as tile faces change all the time.
  const QString key = CacheKey(id, type);
  QPixmap pm;
  if (QPixmapCache::find(key, &pm)) return pm;
  const QByteArray bytes = ResourceBytes(id, type);
  if (bytes.isEmpty()) return {};
  QImage image = ReadImage(bytes);  // the format is decided by content
  if (image.isNull()) return {};
  // Handed over, the decoded pixels are converted where they lie, not copied.
  pm = QPixmap::fromImage(std::move(image));
  QPixmapCache::insert(key, pm);
  return pm;
}

int Media::SetPictureFromRes(int id, const QString& type, PictureCtl& target) {
  // Most controls are hidden at start-up: their pictures wait for their
  // first show, decoded only if it comes.
  if (QPixmap cached; !target.isVisible() && !QPixmapCache::find(CacheKey(id, type), &cached)) {
    const QSize size = PictureSize(ResourceBytes(id, type));
    if (size.isEmpty()) return 0;
    target.SetPictureWhenShown(
        size, [id, type] { return GetPictureFromRes(id, type); }, id);
    return 1;
  }
  const QPixmap pm = GetPictureFromRes(id, type);
  if (pm.isNull()) return 0;
  target.SetPicture(pm, id);
  return 1;
}

int Media::SetPictureFromRes2(int id, const QString& type, PictureCtl& target) {
  return SetPictureFromRes(id, type, target);
}

}  // namespace qv

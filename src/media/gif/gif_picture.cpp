/*
 * Wraps GIF bytes as a shared picture holding its own copy of them and the image Qt decodes.
 */
#include "media/gif/gif_picture.h"

#include <QBuffer>
#include <QImageReader>

namespace qv {

GifPicturePtr BytesToPicture(const QByteArray& bytes, qsizetype length) {
  // A length of 0, a negative one or one past the array gives null.
  if (length < 1 || length > bytes.size()) return nullptr;
  auto pic = std::make_shared<GifPicture>();
  pic->gif = bytes.left(length);
  QBuffer buffer(&pic->gif);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  if (!reader.read(&pic->image) || pic->image.isNull()) return nullptr;
  return pic;
}

}  // namespace qv

#pragma once
// A picture object as the animated GIF control takes it in and hands it out:
// the GIF file it is made from and the image Qt's own reader decodes from it.
#include <QByteArray>
#include <QImage>
#include <memory>

namespace qv {

struct GifPicture {
  QByteArray gif;
  QImage image;
};

using GifPicturePtr = std::shared_ptr<const GifPicture>;

// The first length bytes as a picture; null when the reader refuses them.
GifPicturePtr BytesToPicture(const QByteArray& bytes, qsizetype length);

}  // namespace qv

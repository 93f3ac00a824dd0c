#include "media/image_format.h"

#include <QBuffer>
#include <QImageReader>

namespace qv {

const char* ImageFormatOf(const QByteArray& bytes) {
  if (bytes.startsWith("GIF8")) return "gif";
  if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return "png";
  return nullptr;
}

void ReadAs(QImageReader& reader, const char* format) {
  reader.setFormat(format);
  reader.setAutoDetectImageFormat(format == nullptr);
}

QImage ReadImage(QIODevice& from, const char* format) {
  QImageReader reader(&from);
  ReadAs(reader, format);
  return reader.read();
}

QImage ReadImage(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadImage(buffer, ImageFormatOf(bytes));
}

}  // namespace qv

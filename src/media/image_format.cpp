#include "media/image_format.h"

#include <QBuffer>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <cstdint>
#include <cstring>

#include "picture_catalogue.h"

namespace qv {

namespace {

// Unpacked pixels: the header's sizes must account for every byte after it.
QImage ReadPixels(const QByteArray& bytes) {
  constexpr qsizetype kHeader = pictures::kPixelsHeader;
  constexpr quint32 kMostSide = 16384;
  if (bytes.size() < kHeader) return {};
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const quint32 w = qFromLittleEndian<quint32>(data + 4);
  const quint32 h = qFromLittleEndian<quint32>(data + 8);
  if (w == 0 || h == 0 || w > kMostSide || h > kMostSide ||
      bytes.size() - kHeader != qsizetype(w) * qsizetype(h) * 4)
    return {};
  const uchar* bits = data + kHeader;
  const QImage view(bits, int(w), int(h), qsizetype(w) * 4, QImage::Format_RGB32);
  // A picture's rows must start on 32-bit boundaries; elsewhere it is copied.
  if (reinterpret_cast<std::uintptr_t>(bits) % alignof(quint32) != 0) return view.copy();
  auto* keep = new QByteArray(bytes);
  return QImage(
      bits, int(w), int(h), qsizetype(w) * 4, QImage::Format_RGB32,
      [](void* held) { delete static_cast<QByteArray*>(held); }, keep);
}

}  // namespace

const char* ImageFormatOf(const QByteArray& bytes) {
  if (bytes.startsWith("GIF8")) return "gif";
  if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return "png";
  if (bytes.startsWith(QByteArrayView(pictures::kPixelsMagic, sizeof pictures::kPixelsMagic)))
    return "rgb32";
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
  const char* format = ImageFormatOf(bytes);
  if (format && std::strcmp(format, "rgb32") == 0) return ReadPixels(bytes);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadImage(buffer, format);
}

QSize PictureSize(const QByteArray& bytes) {
  const char* format = ImageFormatOf(bytes);
  if (!format) return {};
  if (std::strcmp(format, "rgb32") == 0) return ReadPixels(bytes).size();
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  ReadAs(reader, format);
  return reader.size();
}

QByteArray ResourceData(const QString& path) {
  const QResource r(path);
  if (!r.isValid()) return {};
  if (r.compressionAlgorithm() == QResource::NoCompression)
    return QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()),
                                   static_cast<qsizetype>(r.size()));
  return r.uncompressedData();
}

}  // namespace qv

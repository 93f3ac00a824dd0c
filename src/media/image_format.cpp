/*
 * Recognizes picture bytes by their leading signature and decodes them. gif, jpeg and png go
 * through a QImageReader that ReadAs pins to that one format, while the two unpacked-pixel layouts
 * are wrapped straight into a QImage. ImageFormatOf feeds both ReadImage(bytes) and PictureSize,
 * and IsPixels picks which path they take.
 */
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

constexpr qsizetype kPixelsHeader = pictures::kPixelsHeader;

// The size unpacked pixels' header gives; empty unless it accounts for every
// byte after it.
QSize PixelsSize(const QByteArray& bytes) {
  // Each side is capped here, so the byte count below is at most 16384*16384*4, which even a
  // 32-bit qsizetype holds.
  constexpr quint32 kMostSide = 16384;
  if (bytes.size() < kPixelsHeader) return {};
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const quint32 w = qFromLittleEndian<quint32>(data + 4);
  const quint32 h = qFromLittleEndian<quint32>(data + 8);
  // Width and height are little-endian words at offsets 4 and 8, and the pixels must fill exactly
  // four bytes each: a 2x3 picture needs 24 bytes after the header.
  if (w == 0 || h == 0 || w > kMostSide || h > kMostSide ||
      bytes.size() - kPixelsHeader != qsizetype(w) * qsizetype(h) * 4)
    return {};
  return QSize(int(w), int(h));
}

QImage ReadPixels(const QByteArray& bytes, QImage::Format format) {
  const QSize size = PixelsSize(bytes);
  if (size.isEmpty()) return {};
  const uchar* bits = reinterpret_cast<const uchar*>(bytes.constData()) + kPixelsHeader;
  const qsizetype row = qsizetype(size.width()) * 4;
  // A picture's rows must start on 32-bit boundaries; elsewhere it is copied.
  if (reinterpret_cast<std::uintptr_t>(bits) % alignof(quint32) != 0)
    return QImage(bits, size.width(), size.height(), row, format).copy();
  // Aligned rows are shown in place; the heap QByteArray shares the bytes, and the cleanup deletes
  // it when the image lets go, so the data outlives the caller's array.
  auto* keep = new QByteArray(bytes);
  return QImage(
      bits, size.width(), size.height(), row, format,
      [](void* held) { delete static_cast<QByteArray*>(held); }, keep);
}

// Unpacked pixels, and the layout their rows have in memory.
bool IsPixels(const char* format) {
  return format && (std::strcmp(format, "rgb32") == 0 || std::strcmp(format, "argb32") == 0);
}
// Called only for a format IsPixels accepted, never with null.
QImage::Format PixelsFormat(const char* format) {
  return std::strcmp(format, "argb32") == 0 ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32;
}

}  // namespace

// The returned names are string literals, valid for the program's life.
const char* ImageFormatOf(const QByteArray& bytes) {
  if (bytes.startsWith("GIF8")) return "gif";
  if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return "png";
  if (bytes.startsWith(QByteArrayView(pictures::kPixelsMagic, sizeof pictures::kPixelsMagic)))
    return "rgb32";
  if (bytes.startsWith(QByteArrayView(pictures::kPremultipliedPixelsMagic,
                                      sizeof pictures::kPremultipliedPixelsMagic)))
    return "argb32";
  return nullptr;
}

void ReadAs(QImageReader& reader, const char* format) {
  reader.setFormat(format);
  // Auto-detection is off exactly when a format is given.
  reader.setAutoDetectImageFormat(format == nullptr);
}

QImage ReadImage(QIODevice& from, const char* format) {
  QImageReader reader(&from);
  ReadAs(reader, format);
  return reader.read();
}

QImage ReadImage(const QByteArray& bytes) {
  const char* format = ImageFormatOf(bytes);
  // An unknown signature leaves format null, so the reader detects by content.
  if (IsPixels(format)) return ReadPixels(bytes, PixelsFormat(format));
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadImage(buffer, format);
}

QSize PictureSize(const QByteArray& bytes) {
  const char* format = ImageFormatOf(bytes);
  // Unlike ReadImage, unknown bytes reach no plug-in.
  if (!format) return {};
  if (IsPixels(format)) return PixelsSize(bytes);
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
  // Uncompressed entries are wrapped with fromRawData over the resource's memory; compressed ones
  // are unpacked into a new array.
  if (r.compressionAlgorithm() == QResource::NoCompression)
    return QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()),
                                   static_cast<qsizetype>(r.size()));
  return r.uncompressedData();
}

}  // namespace qv

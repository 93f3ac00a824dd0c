#pragma once
// Reading pictures in a format known beforehand.
#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;
class QImageReader;

namespace qv {

// The format of a picture resource by its first bytes: "gif", "jpeg", "png",
// "rgb32" or "argb32" (unpacked pixels, opaque or premultiplied); null for
// anything else.
const char* ImageFormatOf(const QByteArray& bytes);

// Reads a picture in `format` without asking any other image plug-in: asked
// by content, the reader loads every plug-in in turn, the SVG one with its
// library among them. With a null format it goes by content.
QImage ReadImage(QIODevice& from, const char* format);
// Sets `reader` to that rule.
void ReadAs(QImageReader& reader, const char* format);
// By the first bytes. Unpacked pixels are not copied: the picture keeps
// `bytes` and shows them as they lie.
QImage ReadImage(const QByteArray& bytes);

// A picture's size from its header, without decoding it; empty when the
// bytes are no picture.
QSize PictureSize(const QByteArray& bytes);

// The bytes of an embedded resource; stored as they are, they are read in
// place in the program's own image, where they stay for its life: no copy,
// and pages only touched when a picture is read. Empty when there is none.
QByteArray ResourceData(const QString& path);

}  // namespace qv

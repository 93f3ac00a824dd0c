#pragma once
// Reading pictures in a format known beforehand.
#include <QByteArray>
#include <QImage>

class QIODevice;
class QImageReader;

namespace qv {

// The format of a picture resource by its first bytes: "gif", "jpeg" or
// "png"; null for anything else.
const char* ImageFormatOf(const QByteArray& bytes);

// Reads a picture in `format` without asking any other image plug-in: asked
// by content, the reader loads every plug-in in turn, the SVG one with its
// library among them. With a null format it goes by content.
QImage ReadImage(QIODevice& from, const char* format);
// Sets `reader` to that rule.
void ReadAs(QImageReader& reader, const char* format);
QImage ReadImage(const QByteArray& bytes);

}  // namespace qv

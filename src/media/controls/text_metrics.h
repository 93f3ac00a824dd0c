#pragma once
// Text measured for the image it is drawn into, so that positions and sizes
// match the drawing whatever the screen's resolution.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

namespace qv {

QFontMetricsF MetricsFor(const QFont& font, const QImage& target);
// The width of the widest line of text.
double TextWidth(const QFont& font, const QImage& target, const QString& text);

}  // namespace qv

/*
 * Reads the number a shop text begins with by scanning a sign, digits, one point and an exponent
 * that is complete, converting only that prefix and clamping it to plus or minus 1e15; writes
 * values back as truncated digits and narrows doubles to 32 bits with saturation.
 */
#include "shop/number_text.h"

#include <cmath>
#include <limits>

#include "platform/saturating.h"

namespace qv {

namespace {
bool IsDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }
// Far beyond any count or bet; keeps every later conversion defined.
constexpr double kLargest = 1e15;
}  // namespace

NumberText ReadNumberText(const QString& text) {
  long i = 0;
  const long n = text.size();
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  long digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == QLatin1Char('.')) {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return {0, false};
  long end = i;
  // An exponent counts only with a digit after it, so "12e" and "12e+" read 12 and are not whole.
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    long j = i + 1;
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) ++j;
      end = j;
    }
  }
  double v = text.left(end).toDouble();
  if (!std::isfinite(v) || std::fabs(v) > kLargest) v = std::copysign(kLargest, v);
  return {v, end == n};
}

QString WholeNumberText(double value) {
  const double t = std::trunc(value);
  // Comparing with zero drops the sign of a negative zero, so -0.7 writes "0", not "-0".
  return QString::number(t == 0 ? 0.0 : t, 'f', 0);
}

int32_t ToInt32(double value) { return std::isfinite(value) ? SaturatedCast<int32_t>(value) : 0; }

}  // namespace qv

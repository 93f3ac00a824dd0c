// The leading-number reader. Blanks are dropped wherever they stand before the
// text is scanned, so "1 2" reads as 12.
#include "platform/val_number.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <limits>

namespace qv {
namespace {

bool Blank(QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r'; }

QString WithoutBlanks(QStringView text) {
  QString s;
  s.reserve(text.size());
  for (QChar ch : text)
    if (!Blank(ch)) s.append(ch);
  return s;
}

// &H / &O forms: digits of the base up to the first other character.
ValNumber ReadRadix(const QString& s, int base) {
  double v = 0;
  int digits = 0;
  for (qsizetype i = 2; i < s.size(); ++i) {
    const char16_t ch = s[i].toUpper().unicode();
    int d = -1;
    if (ch >= u'0' && ch <= u'9')
      d = ch - u'0';
    else if (ch >= u'A' && ch <= u'F')
      d = ch - u'A' + 10;
    if (d < 0 || d >= base) break;
    v = v * base + d;
    ++digits;
  }
  if (digits == 0) return {};
  // Read as signed words: a 16-bit pattern as an Integer, else a 32-bit one.
  if (v < 65536.0) {
    if (v >= 32768.0) v -= 65536.0;
  } else if (v < 4294967296.0) {
    if (v >= 2147483648.0) v -= 4294967296.0;
  }
  return {v, true};
}

}  // namespace

ValNumber ReadVal(QStringView text) {
  const QString s = WithoutBlanks(text);
  if (s.size() >= 2 && s[0] == u'&') {
    const QChar k = s[1].toUpper();
    if (k == u'H') return ReadRadix(s, 16);
    if (k == u'O') return ReadRadix(s, 8);
    return {};
  }
  qsizetype i = 0;
  QString num;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) num.append(s[i++]);
  bool digits = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= u'0' && s[i] <= u'9') {
      num.append(s[i]);
      digits = true;
    } else if (s[i] == u'.' && !point) {
      num.append(s[i]);
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return {};
  // An exponent counts only with at least one digit after it.
  if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
    qsizetype j = i + 1;
    QString ex = QStringLiteral("e");
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ex.append(s[j++]);
    bool exDigits = false;
    for (; j < s.size() && s[j] >= u'0' && s[j] <= u'9'; ++j) {
      ex.append(s[j]);
      exDigits = true;
    }
    if (exDigits) num += ex;
  }
  // Locale-free; a value beyond double reads as infinity, which no integer holds.
  const QByteArray latin = num.toLatin1();
  const char* first = latin.constData();
  if (*first == '+') ++first;
  double v = 0;
  const auto r = std::from_chars(first, latin.constData() + latin.size(), v);
  if (r.ec == std::errc::result_out_of_range)
    v = latin.contains("e-") ? 0.0 : (latin.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
  return {v, true};
}

bool WholeTextNumber(QStringView text, double& out) {
  out = 0;
  const QString s = text.trimmed().toString();
  if (s.isEmpty()) return false;
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::optional<int32_t> RoundInto32(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // the default rounding mode: half to even
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(r);
}

std::optional<int16_t> RoundInto16(double v) {
  const auto r = RoundInto32(v);
  if (!r || *r < -32768 || *r > 32767) return std::nullopt;
  return static_cast<int16_t>(*r);
}

}  // namespace qv

/*
 * Reads a control's stored design properties by key, answering the default when the key is missing
 * and nothing when the value has the wrong type or range. Pictures accept either a pixmap or an
 * image. The two number readers share one range-checked conversion to long long and then narrow
 * it. Text accepts anything convertible to a string.
 */
#include "media/controls/stored_props.h"

#include <QImage>
#include <limits>

namespace qv {

std::optional<QPixmap> StoredPicture(const QVariantMap& stored, const QString& key) {
  const QVariant v = stored.value(key);
  // A missing key gives an empty pixmap, not nothing, so the caller still passes it to its setter.
  if (!v.isValid()) return QPixmap();  // default: none
  if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>();
  if (v.typeId() == QMetaType::QImage) return QPixmap::fromImage(v.value<QImage>());
  return std::nullopt;
}

namespace {

std::optional<long long> StoredNumber(const QVariantMap& stored, const QString& key, long long dflt,
                                      long long lo, long long hi) {
  const QVariant v = stored.value(key);
  if (!v.isValid()) return dflt;
  bool ok = false;
  const long long n = v.toLongLong(&ok);
  // An unconvertible or out-of-range value answers nothing rather than a clamped number.
  if (!ok || n < lo || n > hi) return std::nullopt;
  return n;
}

}  // namespace

std::optional<uint32_t> StoredColor(const QVariantMap& stored, const QString& key, uint32_t dflt) {
  // Any 32-bit pattern, written signed or unsigned.
  const auto n = StoredNumber(stored, key, dflt, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<uint32_t>::max());
  if (!n) return std::nullopt;
  // The cast keeps the low 32 bits: -1 and 4294967295 both become 0xFFFFFFFF.
  return static_cast<uint32_t>(*n);
}

std::optional<int16_t> StoredInt16(const QVariantMap& stored, const QString& key, int16_t dflt) {
  const auto n = StoredNumber(stored, key, dflt, std::numeric_limits<int16_t>::min(),
                              std::numeric_limits<int16_t>::max());
  if (!n) return std::nullopt;
  return static_cast<int16_t>(*n);
}

std::optional<QString> StoredText(const QVariantMap& stored, const QString& key,
                                  const QString& dflt) {
  const QVariant v = stored.value(key);
  if (!v.isValid()) return dflt;
  // Types with no string conversion answer nothing, so the control keeps its own default.
  if (!v.canConvert<QString>()) return std::nullopt;
  return v.toString();
}

}  // namespace qv

#pragma once
// A control's stored design properties, read once at creation. Each reader
// answers the key's value (or the default when the key is missing) in the form
// its setter takes, or nothing when the value cannot be converted: the
// controls pass such errors over.
#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace qv {

std::optional<QPixmap> StoredPicture(const QVariantMap& stored, const QString& key);
std::optional<uint32_t> StoredColor(const QVariantMap& stored, const QString& key, uint32_t dflt);
std::optional<int16_t> StoredInt16(const QVariantMap& stored, const QString& key, int16_t dflt);
std::optional<QString> StoredText(const QVariantMap& stored, const QString& key,
                                  const QString& dflt);

}  // namespace qv

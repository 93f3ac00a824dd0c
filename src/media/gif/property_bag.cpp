/*
 * Holds values as name and value pairs in a list, searched linearly by name; a rewrite moves the
 * name to the end.
 */
#include "media/gif/property_bag.h"

namespace qv {

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& defaultValue) {
  writes << name;
  // Removing first keeps at most one entry per name, and a write equal to its default just erases
  // it.
  items_.removeIf([&](const auto& item) { return item.first == name; });
  if (defaultValue.isValid() && value == defaultValue) return;
  items_.append({name, value});
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
  reads << name;
  for (const auto& item : items_)
    if (item.first == name) return item.second;
  return defaultValue;
}

bool PropertyBag::Contains(const QString& name) const {
  for (const auto& item : items_)
    if (item.first == name) return true;
  return false;
}

}  // namespace qv

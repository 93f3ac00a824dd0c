#pragma once
// A saved property set: values by name. A value equal to its default is not
// stored, and reading a missing name answers the default. Every write and read
// is logged by name, so the order of both can be checked.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv {

class PropertyBag {
 public:
  void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});
  QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
  bool Contains(const QString& name) const;

  QStringList writes;
  mutable QStringList reads;

 private:
  QList<QPair<QString, QVariant>> items_;
};

}  // namespace qv

#pragma once
// Reads an XML configuration file into a document. Files declared as GBK (or
// GB2312, GB18030, CP936) are decoded with the client's own GBK table, since
// Qt's reader may not know those names.
#include <QDomDocument>
#include <QString>

namespace qv {

// False, with the reason in *error, when the file cannot be read or is not
// well-formed.
bool ReadXmlFile(const QString& path, QDomDocument& doc, QString* error);
// The same for bytes already read.
bool ReadXmlBytes(const QByteArray& bytes, QDomDocument& doc, QString* error);

}  // namespace qv

#pragma once
// Reads an XML configuration file into a document. Files declared as GBK (or
// GB2312, GB18030, CP936) are decoded with the client's own GBK table, since
// Qt's reader may not know those names.
//
// A streaming pass runs before any document is built and refuses nesting and
// element counts beyond the limits: a deeply nested file would take the DOM
// minutes to build and overflow the stack when freed.
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <map>

namespace qv {

struct XmlLimits {
  int maxDepth = 16;            // the root element is depth 1
  qint64 maxElements = 100000;  // all elements of the document
  qint64 maxBytes = 4 << 20;    // the file's size
};

// False, with the reason in *error, when the file cannot be read, is not a
// regular file, is not well-formed or breaks the limits.
bool ReadXmlFile(const QString& path, QDomDocument& doc, QString* error,
                 const XmlLimits& limits = {});
// The same for bytes already read.
bool ReadXmlBytes(const QByteArray& bytes, QDomDocument& doc, QString* error,
                  const XmlLimits& limits = {});

// The child elements of section named prefix followed by an index 1..count
// in decimal without leading zeros, by index; where several have the same
// name the first counts. One walk over the children.
std::map<int, QDomElement> NumberedChildren(const QDomElement& section, const QString& prefix,
                                            int count);

}  // namespace qv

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
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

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

// An element of a configuration file as the section reader keeps it: its
// name and the attributes asked for, nothing else.
class XmlElement {
 public:
  bool isNull() const { return tag_.isEmpty(); }
  const QString& tagName() const { return tag_; }
  bool hasAttribute(const QString& name) const;
  QString attribute(const QString& name) const;  // "" when missing

 private:
  friend class XmlSectionReader;
  QString tag_;
  std::vector<std::pair<QString, QString>> attributes_;
};

// What the section reader keeps of a file: the first child of the root named
// name, with the attributes asked for, and the first of its children of each
// index named entryPrefix followed by the index (1..32767, as
// NumberedChildren reads names), with the entry attributes asked for.
struct XmlSectionSpec {
  QString name;
  QStringList attributes;
  QString entryPrefix;
  QStringList entryAttributes;
};

struct XmlSection {
  XmlElement element;  // null when the file has none
  std::map<int, XmlElement> entries;
  // The entries of index 1..count.
  std::map<int, XmlElement> Numbered(int count) const;
};

// Reads the sections of a configuration file in one streaming pass, without
// building a document: its memory stays near the file's size and what the
// readers keep. False, with the reason in *error and no sections, as
// ReadXmlFile; else one XmlSection per spec, in their order.
bool ReadXmlSections(const QString& path, const std::vector<XmlSectionSpec>& specs,
                     std::vector<XmlSection>& sections, QString* error,
                     const XmlLimits& limits = {});
bool ReadXmlSectionBytes(const QByteArray& bytes, const std::vector<XmlSectionSpec>& specs,
                         std::vector<XmlSection>& sections, QString* error,
                         const XmlLimits& limits = {});

// The child elements of section named prefix followed by an index 1..count
// in decimal without leading zeros, by index; where several have the same
// name the first counts. One walk over the children.
std::map<int, QDomElement> NumberedChildren(const QDomElement& section, const QString& prefix,
                                            int count);

}  // namespace qv

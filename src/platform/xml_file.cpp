#include "platform/xml_file.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/gbk.h"
#include "platform/regular_file.h"

namespace qv {

namespace {

// The encoding pseudo-attribute of the declaration, when there is one.
const QRegularExpression& EncodingPattern() {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*<\?xml[^>]*?(\s+encoding\s*=\s*["']([^"']*)["']))"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

bool IsGbkName(const QString& name) {
  const QString n = name.toUpper();
  return n == QLatin1String("GBK") || n == QLatin1String("GB2312") ||
         n == QLatin1String("GB18030") || n == QLatin1String("CP936");
}

// The streaming pass: a reason when the document breaks the limits. A text
// that is not well-formed is left to the document's own reader to report.
QString BeyondLimits(QXmlStreamReader& reader, const XmlLimits& limits) {
  // The document's reader takes names as they stand.
  reader.setNamespaceProcessing(false);
  int depth = 0;
  qint64 elements = 0;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (++depth > limits.maxDepth)
        return QStringLiteral("nested deeper than %1 elements").arg(limits.maxDepth);
      if (++elements > limits.maxElements)
        return QStringLiteral("more than %1 elements").arg(limits.maxElements);
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  return {};
}

template <typename Content>
bool Build(Content content, QDomDocument& doc, QString* error, const XmlLimits& limits) {
  QXmlStreamReader reader(content);
  const QString beyond = BeyondLimits(reader, limits);
  if (!beyond.isEmpty()) {
    if (error) *error = beyond;
    doc.clear();
    return false;
  }
  QString message;
  int line = 0;
  const bool ok = doc.setContent(content, &message, &line);
  if (!ok && error) *error = QStringLiteral("line %1: %2").arg(line).arg(message);
  return ok;
}

}  // namespace

bool ReadXmlBytes(const QByteArray& bytes, QDomDocument& doc, QString* error,
                  const XmlLimits& limits) {
  if (bytes.size() > limits.maxBytes) {
    if (error) *error = QStringLiteral("larger than %1 bytes").arg(limits.maxBytes);
    doc.clear();
    return false;
  }
  // The declaration is ASCII whatever the encoding, so its first bytes can be read as Latin-1.
  const QString head = QString::fromLatin1(bytes.left(200));
  const QRegularExpressionMatch m = EncodingPattern().match(head);
  if (m.hasMatch() && IsGbkName(m.captured(2))) {
    QString text = gbk::Decode(bytes);
    text.remove(m.capturedStart(1), m.capturedLength(1));
    return Build<const QString&>(text, doc, error, limits);
  }
  return Build<const QByteArray&>(bytes, doc, error, limits);
}

bool ReadXmlFile(const QString& path, QDomDocument& doc, QString* error, const XmlLimits& limits) {
  const FileBytes file = ReadRegularFile(path, limits.maxBytes);
  if (file.status != FileBytes::kRead) {
    if (error)
      *error = file.status == FileBytes::kMissing
                   ? QStringLiteral("no such file")
                   : QStringLiteral("not a regular file of at most %1 bytes").arg(limits.maxBytes);
    return false;
  }
  return ReadXmlBytes(file.bytes, doc, error, limits);
}

std::map<int, QDomElement> NumberedChildren(const QDomElement& section, const QString& prefix,
                                            int count) {
  std::map<int, QDomElement> found;
  for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    const QString name = e.tagName();
    if (name.size() <= prefix.size() || !name.startsWith(prefix)) continue;
    // As QString::number writes an index: digits, no leading zero.
    const QStringView digits = QStringView(name).mid(prefix.size());
    if (digits.size() > 10 || digits.front() == u'0') continue;
    qint64 index = 0;
    bool number = true;
    for (const QChar ch : digits) {
      if (ch < u'0' || ch > u'9') {
        number = false;
        break;
      }
      index = index * 10 + (ch.unicode() - u'0');
    }
    if (!number || index < 1 || index > count) continue;
    found.try_emplace(static_cast<int>(index), e);
  }
  return found;
}

}  // namespace qv

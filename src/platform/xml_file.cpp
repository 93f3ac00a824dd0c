#include "platform/xml_file.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/gbk.h"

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

}  // namespace

bool ReadXmlBytes(const QByteArray& bytes, QDomDocument& doc, QString* error) {
  // The declaration is ASCII whatever the encoding, so its first bytes can be read as Latin-1.
  const QString head = QString::fromLatin1(bytes.left(200));
  const QRegularExpressionMatch m = EncodingPattern().match(head);
  QString message;
  int line = 0;
  bool ok = false;
  if (m.hasMatch() && IsGbkName(m.captured(2))) {
    QString text = gbk::Decode(bytes);
    text.remove(m.capturedStart(1), m.capturedLength(1));
    ok = doc.setContent(text, &message, &line);
  } else {
    ok = doc.setContent(bytes, &message, &line);
  }
  if (!ok && error) *error = QStringLiteral("line %1: %2").arg(line).arg(message);
  return ok;
}

bool ReadXmlFile(const QString& path, QDomDocument& doc, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  return ReadXmlBytes(file.readAll(), doc, error);
}

}  // namespace qv

/*
 * Reads XML configuration text under size, nesting and element-count limits, either into a
 * QDomDocument or, in one streaming pass, into only the sections a list of specs asks for. Both
 * paths work from bytes: the file functions read at most maxBytes through ReadRegularFile and pass
 * the bytes on. WithContent then gives the reader either the raw bytes or GBK text decoded to a
 * QString. For a document, BeyondLimits walks the text once before setContent builds anything.
 * NumberedIndex is the single rule for numbered names, used by both the section reader and
 * NumberedChildren.
 */
#include "platform/xml_file.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/gbk.h"
#include "platform/regular_file.h"

namespace qv {

namespace {

// The encoding pseudo-attribute of the declaration, when there is one.
const QRegularExpression& EncodingPattern() {
  // Anchored at the start of the text, so only an encoding in the leading declaration matches.
  // Group 1 is the whole pseudo-attribute with its leading whitespace, which WithContent cuts out.
  // Group 2 is the name, e.g. gbk from encoding='gbk'.
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*<\?xml[^>]*?(\s+encoding\s*=\s*["']([^"']*)["']))"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

// Compared after upper-casing, so gb2312 and Cp936 count too. Any other name leaves the bytes to
// Qt's reader.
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
  // The root is depth 1, so with maxDepth 16 a seventeenth nested start fails. An element is
  // counted only after its depth has passed the check.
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
bool Build(const Content& content, QDomDocument& doc, QString* error, const XmlLimits& limits) {
  // The content is read twice: this reader only checks the limits, and setContent then parses the
  // same content again into doc.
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

// The index of an element named prefix followed by 1..count in decimal
// without leading zeros (as QString::number writes it); 0 for any other name.
int NumberedIndex(QStringView name, const QString& prefix, int count) {
  // A name no longer than the prefix has no digits, which also keeps digits.front() from reading
  // an empty view. With prefix Item and count 20: Item12 gives 12; Item012 and Item21 give 0;
  // Item1a gives 0 at the non-digit.
  if (name.size() <= prefix.size() || !name.startsWith(prefix)) return 0;
  const QStringView digits = name.mid(prefix.size());
  // At most 10 digits, so index stays below 10^10 and cannot overflow qint64 before the range
  // check.
  if (digits.size() > 10 || digits.front() == u'0') return 0;
  qint64 index = 0;
  for (const QChar ch : digits) {
    if (ch < u'0' || ch > u'9') return 0;
    index = index * 10 + (ch.unicode() - u'0');
  }
  return index >= 1 && index <= count ? static_cast<int>(index) : 0;
}

// Declared GBK text decoded (its declaration's encoding dropped), else the bytes.
template <typename Use>
auto WithContent(const QByteArray& bytes, Use use) {
  // The declaration is ASCII whatever the encoding, so its first bytes can be read as Latin-1.
  const QString head = QString::fromLatin1(bytes.left(200));
  // Only the first 200 bytes are searched, so the declaration must begin within them to be seen.
  const QRegularExpressionMatch m = EncodingPattern().match(head);
  if (m.hasMatch() && IsGbkName(m.captured(2))) {
    QString text = gbk::Decode(bytes);
    // The offsets come from the Latin-1 head. They hold in the decoded text because the ASCII
    // declaration decodes to the same characters at the same positions.
    text.remove(m.capturedStart(1), m.capturedLength(1));
    // Both calls must return one type for the deduced return type. The text goes in as a const
    // QString and the bytes as a QByteArray, so each content type gets its own template
    // instantiation.
    return use(static_cast<const QString&>(text));
  }
  return use(bytes);
}

}  // namespace

// The pass that keeps what the specs ask for.
class XmlSectionReader {
 public:
  // specs_ and limits_ are references, so the reader must not outlive the caller's specs and
  // limits. sections_ starts with one empty section per spec.
  XmlSectionReader(const std::vector<XmlSectionSpec>& specs, const XmlLimits& limits)
      : specs_(specs), limits_(limits), sections_(specs.size()) {}

  template <typename Content>
  bool Read(const Content& content, QString* error) {
    QXmlStreamReader reader(content);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    qint64 elements = 0;
    // Equal to specs_.size() when no section is open, which is also SectionStart's not-found
    // value.
    std::size_t current = specs_.size();  // the section being read, if any
    QString beyond;
    while (!reader.atEnd() && beyond.isEmpty()) {
      const QXmlStreamReader::TokenType token = reader.readNext();
      if (token == QXmlStreamReader::EndElement) {
        // Post-decrement: the end of a depth-2 element closes the open section, so entries are
        // only taken inside it.
        if (depth-- == 2) current = specs_.size();
        continue;
      }
      if (token != QXmlStreamReader::StartElement) continue;
      // Depth 2 is the root's children and depth 3 their children. Deeper elements are counted but
      // not kept.
      if (++depth > limits_.maxDepth)
        beyond = QStringLiteral("nested deeper than %1 elements").arg(limits_.maxDepth);
      else if (++elements > limits_.maxElements)
        beyond = QStringLiteral("more than %1 elements").arg(limits_.maxElements);
      else if (depth == 2)
        current = SectionStart(reader);
      else if (depth == 3 && current < specs_.size())
        Entry(reader, current);
    }
    // The loop also stops when the reader meets a syntax error, which hasError reports here.
    if (beyond.isEmpty() && !reader.hasError()) return true;
    if (error)
      *error =
          !beyond.isEmpty()
              ? beyond
              : QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    sections_.clear();
    return false;
  }

  std::vector<XmlSection> Take() { return std::move(sections_); }

 private:
  // Keeps the tag, plus only those asked-for attributes the element has, in the order of names.
  static XmlElement Kept(const QXmlStreamReader& reader, const QStringList& names) {
    XmlElement e;
    e.tag_ = reader.qualifiedName().toString();
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QString& name : names)
      if (attributes.hasAttribute(name))
        e.attributes_.emplace_back(name, attributes.value(name).toString());
    return e;
  }

  std::size_t SectionStart(const QXmlStreamReader& reader) {
    const QStringView name = reader.qualifiedName();
    for (std::size_t i = 0; i < specs_.size(); ++i) {
      if (specs_[i].name != name) continue;
      // A repeat of a section already found opens nothing, so its entries are ignored rather than
      // merged.
      if (!sections_[i].element.isNull()) return specs_.size();  // the first counts
      sections_[i].element = Kept(reader, specs_[i].attributes);
      return i;
    }
    return specs_.size();
  }

  void Entry(const QXmlStreamReader& reader, std::size_t section) {
    const XmlSectionSpec& spec = specs_[section];
    // Names that do not match, or whose index is above 32767, are skipped. An index seen twice
    // keeps its first element.
    const int index = NumberedIndex(reader.qualifiedName(), spec.entryPrefix, kMaxEntries);
    if (index == 0) return;
    std::map<int, XmlElement>& entries = sections_[section].entries;
    if (entries.find(index) == entries.end())
      entries.emplace(index, Kept(reader, spec.entryAttributes));
  }

  static constexpr int kMaxEntries = 32767;
  const std::vector<XmlSectionSpec>& specs_;
  const XmlLimits& limits_;
  std::vector<XmlSection> sections_;
};

bool XmlElement::hasAttribute(const QString& name) const {
  for (const auto& [n, v] : attributes_)
    if (n == name) return true;
  return false;
}

// Empty both for a missing attribute and for an empty value; hasAttribute tells the two apart.
QString XmlElement::attribute(const QString& name) const {
  for (const auto& [n, v] : attributes_)
    if (n == name) return v;
  return {};
}

std::map<int, XmlElement> XmlSection::Numbered(int count) const {
  std::map<int, XmlElement> out;
  // entries is ordered by index, so the walk stops at the first index above count and each insert
  // at end() stays in order. A count of 0 or less gives an empty map.
  for (auto it = entries.begin(); it != entries.end() && it->first <= count; ++it)
    out.insert(out.end(), *it);
  return out;
}

bool ReadXmlSectionBytes(const QByteArray& bytes, const std::vector<XmlSectionSpec>& specs,
                         std::vector<XmlSection>& sections, QString* error,
                         const XmlLimits& limits) {
  // Cleared first, so every false return leaves sections empty.
  sections.clear();
  if (bytes.size() > limits.maxBytes) {
    if (error) *error = QStringLiteral("larger than %1 bytes").arg(limits.maxBytes);
    return false;
  }
  XmlSectionReader reader(specs, limits);
  const bool ok =
      WithContent(bytes, [&](const auto& content) { return reader.Read(content, error); });
  // The caller's vector is replaced only after a successful read.
  if (ok) sections = reader.Take();
  return ok;
}

namespace {

// The file's bytes, or the reason it is not read in *error.
FileBytes ReadLimitedFile(const QString& path, QString* error, const XmlLimits& limits) {
  // Any status other than kRead and kMissing gets the one message naming the limit.
  FileBytes file = ReadRegularFile(path, limits.maxBytes);
  if (file.status != FileBytes::kRead && error)
    *error = file.status == FileBytes::kMissing
                 ? QStringLiteral("no such file")
                 : QStringLiteral("not a regular file of at most %1 bytes").arg(limits.maxBytes);
  return file;
}

}  // namespace

bool ReadXmlSections(const QString& path, const std::vector<XmlSectionSpec>& specs,
                     std::vector<XmlSection>& sections, QString* error, const XmlLimits& limits) {
  // Cleared here too, since a failed file read returns before ReadXmlSectionBytes would clear it.
  sections.clear();
  const FileBytes file = ReadLimitedFile(path, error, limits);
  return file.status == FileBytes::kRead &&
         ReadXmlSectionBytes(file.bytes, specs, sections, error, limits);
}

bool ReadXmlBytes(const QByteArray& bytes, QDomDocument& doc, QString* error,
                  const XmlLimits& limits) {
  if (bytes.size() > limits.maxBytes) {
    if (error) *error = QStringLiteral("larger than %1 bytes").arg(limits.maxBytes);
    doc.clear();
    return false;
  }
  return WithContent(bytes,
                     [&](const auto& content) { return Build(content, doc, error, limits); });
}

// When the file is not read, doc is left untouched and only *error changes.
bool ReadXmlFile(const QString& path, QDomDocument& doc, QString* error, const XmlLimits& limits) {
  const FileBytes file = ReadLimitedFile(path, error, limits);
  return file.status == FileBytes::kRead && ReadXmlBytes(file.bytes, doc, error, limits);
}

std::map<int, QDomElement> NumberedChildren(const QDomElement& section, const QString& prefix,
                                            int count) {
  std::map<int, QDomElement> found;
  // try_emplace keeps the first child of each index, the same rule the section reader uses.
  for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    if (const int index = NumberedIndex(e.tagName(), prefix, count); index > 0)
      found.try_emplace(index, e);
  return found;
}

}  // namespace qv

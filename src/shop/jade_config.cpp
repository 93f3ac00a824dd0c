// The jade levels and tasks of jadetask.xml beside the program.
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "platform/xml_file.h"
#include "shop/jade_limits.h"
#include "shop/shop.h"

namespace qv {

namespace {

// The file nests three deep (root, table, entry) and holds two tables of at
// most 32767 entries; a few levels more are allowed for ignored elements.
constexpr XmlLimits kJadeXmlLimits{/*maxDepth=*/8, /*maxElements=*/1 + 2 * (1 + 32767),
                                   /*maxBytes=*/kJadeXmlBytes};

struct BadFile {
  QString why;
};

// The leading number of a text, as the configuration's counts are read:
// blanks, a sign, digits, a fraction and an exponent; no number reads 0.
double LeadingNumber(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
  const QRegularExpressionMatch m = re.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// A whole number in decimal (a fraction allowed) or hexadecimal after &H.
std::optional<double> StrictNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    bool ok = false;
    const qlonglong v = t.mid(2).toLongLong(&ok, 16);
    if (!ok || v > 0xFFFFFFFFLL) return std::nullopt;
    // Eight hex digits read as a signed 32-bit value.
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

int64_t InRange(double v, double lo, double hi, const QString& what) {
  const double r = std::nearbyint(v);  // halves to even in the default rounding mode
  if (!(r >= lo && r <= hi)) throw BadFile{what + QStringLiteral(" out of range")};
  return static_cast<int64_t>(r);
}

QString Required(const XmlElement& e, const char* name) {
  const QString key = QString::fromLatin1(name);
  if (!e.hasAttribute(key))
    throw BadFile{e.tagName() + QStringLiteral(": attribute ") + key + QStringLiteral(" missing")};
  return e.attribute(key);
}

int64_t Counted(const XmlElement& e, const char* name, double lo, double hi) {
  return InRange(LeadingNumber(Required(e, name)), lo, hi,
                 e.tagName() + QLatin1Char('.') + QLatin1String(name));
}

int32_t Strict(const XmlElement& e, const char* name) {
  const std::optional<double> v = StrictNumber(Required(e, name));
  const QString what = e.tagName() + QLatin1Char('.') + QLatin1String(name);
  if (!v) throw BadFile{what + QStringLiteral(" is no number")};
  return static_cast<int32_t>(InRange(*v, INT32_MIN, INT32_MAX, what));
}

void ReadPrizes(const XmlElement& e, Shop::JadeTaskRec& task) {
  const QString prize = Required(e, "prize");
  const QStringList entries = prize.split(QLatin1Char(';'));
  for (const QString& entry : entries) {
    const int colon = entry.indexOf(QLatin1Char(':'));
    if (entry.isEmpty() || colon < 0)
      throw BadFile{e.tagName() + QStringLiteral(".prize entry \"") + entry + QStringLiteral("\"")};
    const QString what = e.tagName() + QStringLiteral(".prize");
    task.prizeType.push_back(static_cast<int32_t>(
        InRange(LeadingNumber(entry.left(colon)), INT32_MIN, INT32_MAX, what)));
    task.prizeValue.push_back(static_cast<int32_t>(
        InRange(LeadingNumber(entry.mid(colon + 1).section(QLatin1Char(':'), 0, 0)), INT32_MIN,
                INT32_MAX, what)));
  }
  task.prizeNum = static_cast<int16_t>(entries.size());
}

const std::vector<XmlSectionSpec>& Tables() {
  static const std::vector<XmlSectionSpec> specs{
      {QStringLiteral("rank"),
       {QStringLiteral("n")},
       QStringLiteral("lvl"),
       {QStringLiteral("color"), QStringLiteral("mutiple")}},
      {QStringLiteral("task"),
       {QStringLiteral("n")},
       QStringLiteral("task_"),
       {QStringLiteral("id"), QStringLiteral("des"), QStringLiteral("des2"),
        QStringLiteral("prize")}},
  };
  return specs;
}

void ReadTables(const XmlSection& rank, const XmlSection& task, Shop& shop) {
  if (!rank.element.isNull()) {
    const int64_t n = Counted(rank.element, "n", 0, 32767);
    shop.JadeRanks.assign(static_cast<std::size_t>(n + 1), {});
    for (const auto& [i, lvl] : rank.Numbered(static_cast<int>(n))) {
      Shop::JadeRankRec& r = shop.JadeRanks[static_cast<std::size_t>(i)];
      r.lvl = static_cast<uint8_t>(i);
      r.color = Strict(lvl, "color");
      r.mutiple = static_cast<uint8_t>(Counted(lvl, "mutiple", 0, 255));
    }
  }
  if (task.element.isNull()) return;
  const int64_t m = Counted(task.element, "n", 0, 32767);
  shop.JadeTasks.assign(static_cast<std::size_t>(m + 1), {});
  for (const auto& [i, e] : task.Numbered(static_cast<int>(m))) {
    Shop::JadeTaskRec& t = shop.JadeTasks[static_cast<std::size_t>(i)];
    t.id = Strict(e, "id");
    t.des = Required(e, "des");
    t.des2 = Required(e, "des2");
    ReadPrizes(e, t);
  }
}

}  // namespace

bool Shop::LoadJadeTaskXml(QString* why) {
  JadeRanks.assign(1, {});
  JadeTasks.assign(1, {});
  std::vector<XmlSection> tables;
  // A missing or not well-formed file loads nothing and is no error.
  if (!ReadXmlSections(c.svc.appDir + QStringLiteral("/jadetask.xml"), Tables(), tables, nullptr,
                       kJadeXmlLimits))
    return true;
  try {
    ReadTables(tables[0], tables[1], *this);
  } catch (const BadFile& bad) {
    // A file that breaks the format loads nothing; the caller reports it and goes on.
    JadeRanks.assign(1, {});
    JadeTasks.assign(1, {});
    if (why) *why = bad.why;
    return false;
  }
  return true;
}

}  // namespace qv

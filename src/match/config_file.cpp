// Reading the match configuration file: the goods catalogue, the room maximum
// bets and the configured matches. A section that breaks the format is refused
// whole; sections read before it stay.
#include <QFileInfo>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "match/config_limits.h"
#include "match/match.h"
#include "platform/val_number.h"
#include "platform/xml_file.h"

namespace qv {
namespace {

// Gives the attribute's text, or nullopt when the element lacks it. An attribute that is present
// but empty still gives a value, so callers can tell a missing field (a format break) from an
// empty one.
std::optional<QString> Text(const XmlElement& e, const QString& name) {
  if (!e.hasAttribute(name)) return std::nullopt;
  return e.attribute(name);
}

// Gives nullopt when the attribute is absent or when RoundInto32 yields nothing for ReadVal's
// value, so a number that does not fit breaks a section just as a missing one does.
std::optional<int32_t> Long(const XmlElement& e, const QString& name) {
  const auto t = Text(e, name);
  if (!t) return std::nullopt;
  return RoundInto32(ReadVal(*t).v);
}

// A section's count: a number that fits an Integer and is not negative.
std::optional<int16_t> Count(const XmlElement& section) {
  const auto t = Text(section, QStringLiteral("n"));
  if (!t) return std::nullopt;
  const auto n = RoundInto16(ReadVal(*t).v);
  // A negative count is refused along with one that does not fit. Zero passes here; only the match
  // section rejects it later.
  if (!n || *n < 0) return std::nullopt;
  return n;
}

// Ids 1..8 take the table's entries in order and ids 9..20 map by offset (id 9 gives 876, id 20
// gives 887). Every other id, 0 and negatives included, shares the last value.
int16_t GoodsPicture(int32_t id) {
  static constexpr int16_t kFirst[] = {568, 569, 567, 576, 577, 578, 570, 571};
  if (id >= 1 && id <= 8) return kFirst[id - 1];
  if (id >= 9 && id <= 20)
    return static_cast<int16_t>(867 + id);  // the twelve spare icons 876..887
  return 786;
}

// The first catalogue entry of each id, looked up by a key's number (not
// rounded); built once a file, so a long fee or prize text never rescans the
// catalogue for each of its keys.
class GoodsById {
 public:
  explicit GoodsById(const GoodsData& goods) {
    // Only entries 1..min(GoodsNum, size−1) are indexed, so a count larger than the vector, or a
    // negative one, cannot reach past its end. Slot 0 is skipped.
    const auto n = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<int16_t>(goods.GoodsNum, 0)), goods.Goods.size() - 1);
    // try_emplace keeps the first entry for a repeated id, which matches the first-match rule of
    // GoodsIndexOf.
    for (std::size_t i = 1; i <= n; ++i) first_.try_emplace(goods.Goods[i].id, &goods.Goods[i]);
  }
  const GoodsRec* Find(const QString& key) const {
    const double k = ReadVal(key).v;
    // A key whose number has a fraction (e.g. 3.5) or lies outside int32 finds nothing; it is not
    // rounded onto an id.
    if (!(k >= INT32_MIN && k <= INT32_MAX) || k != std::floor(k)) return nullptr;
    const auto it = first_.find(static_cast<int32_t>(k));
    return it == first_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<int32_t, const GoodsRec*> first_;
};

// Turns "key:amount" pairs split by ';' into one caption joined by '+'. For example, "g:100;5:2",
// where goods 5 is named X, gives "100金币+2X". Keys that are neither g nor a catalogue id are
// skipped and add no '+'.
QString EntryFeeText(const QString& ex, const GoodsById& goods) {
  QString out;
  if (ex.isEmpty()) return out;
  for (const QString& raw : ex.split(u';')) {
    const QString piece = raw.trimmed();
    // An empty piece, or one without exactly one ':', ends the scan and keeps what was built. A
    // trailing ';' therefore loses nothing, but an empty piece in the middle cuts off every later
    // piece.
    if (piece.isEmpty()) break;
    const QStringList kv = piece.split(u':');
    if (kv.size() != 2) break;
    if (kv[0] == QStringLiteral("g")) {
      if (!out.isEmpty()) out += u'+';
      out += kv[1] + QStringLiteral("金币");
    } else if (const GoodsRec* g = goods.Find(kv[0])) {
      if (!out.isEmpty()) out += u'+';
      out += kv[1] + g->na;
    }
  }
  return out;
}

// Each '|' row "place;key:amount;..." becomes one column. Row 0 holds the place caption, row 1 the
// joined prize texts, and row 2 the amount given for key 1.
PrizeTable PrizeTableOf(const QString& pz, const GoodsById& goods) {
  PrizeTable t;
  const QStringList rows = pz.split(u'|');
  // Every column is sized before parsing, so a break leaves the later columns at their default
  // contents.
  t.Resize(rows.size());
  for (long k = 0; k < rows.size(); ++k) {
    const QString piece = rows[k].trimmed();
    if (piece.isEmpty()) break;
    const QStringList parts = piece.split(u';');
    if (parts.size() < 2 || parts[0].isEmpty()) break;
    t.at(0, k) = QStringLiteral("第") + parts[0] + QStringLiteral("名");
    t.at(1, k).clear();
    // An empty first prize field ends the whole table, after this column has received its place
    // caption and an empty prize text.
    if (parts[1].isEmpty()) break;
    QString& prize = t.at(1, k);
    for (qsizetype i = 1; i < parts.size(); ++i) {
      const QStringList kv = parts[i].split(u':');
      if (kv.size() != 2) break;
      // An amount that reads as zero or negative skips only that field, not the rest of the row.
      if (ReadVal(kv[1]).v <= 0) continue;
      if (kv[0] == QStringLiteral("g")) {
        if (!prize.isEmpty()) prize += u'+';
        prize += kv[1] + QStringLiteral("金币");
      } else if (ReadVal(kv[0]).v == 1.0) {
        if (!prize.isEmpty()) prize += u'+';
        prize += QStringLiteral("翡翠奖励×") + kv[1];
        t.at(2, k) = kv[1];
      } else if (const GoodsRec* g = goods.Find(kv[0])) {
        if (!prize.isEmpty()) prize += u'+';
        prize += kv[1] + g->un + g->na;
      }
    }
  }
  return t;
}

// nullopt: the section breaks the format.
std::optional<std::vector<GoodsRec>> ReadGoods(const XmlSection& item, int16_t direction) {
  const auto n = Count(item.element);
  if (!n) return std::nullopt;
  // Slot 0 stays default so that entry i lands at index i.
  std::vector<GoodsRec> list(static_cast<std::size_t>(*n) + 1);
  // Direction 2 reads prices from pricenorth; any other direction reads price.
  const QString priceName = direction == 2 ? QStringLiteral("pricenorth") : QStringLiteral("price");
  const auto entries = item.Numbered(*n);
  // Every entry 1..n must be there.
  if (entries.size() != static_cast<std::size_t>(*n)) return std::nullopt;
  for (const auto& [i, e] : entries) {
    GoodsRec& g = list[static_cast<std::size_t>(i)];
    const auto id = Long(e, QStringLiteral("id"));
    const auto na = Text(e, QStringLiteral("na"));
    const auto des = Text(e, QStringLiteral("des"));
    const auto un = Text(e, QStringLiteral("un"));
    const auto price = Long(e, priceName);
    // One missing or unreadable attribute refuses the whole section, and the catalogue already
    // held stays untouched.
    if (!id || !na || !des || !un || !price) return std::nullopt;
    // The picture comes from the id, never from the file.
    g = {*id, *na, *des, *un, GoodsPicture(*id), *price};
  }
  return list;
}

std::optional<std::vector<RoomChipRec>> ReadRoomChips(const XmlSection& section) {
  const auto m = Count(section.element);
  if (!m) return std::nullopt;
  std::vector<RoomChipRec> list(static_cast<std::size_t>(*m) + 1);
  // A missing entry stays empty.
  for (const auto& [j, e] : section.Numbered(*m)) {
    const auto id = Text(e, QStringLiteral("id"));
    const auto num = Long(e, QStringLiteral("num"));
    // Unlike the goods, this section may have gaps. An entry that is present but lacks id or num
    // still refuses the section.
    if (!id || !num) return std::nullopt;
    list[static_cast<std::size_t>(j)] = {*id, *num};
  }
  return list;
}

std::optional<MatchRec> ReadMatch(const XmlElement& e, const GoodsById& goods) {
  MatchRec r;
  const auto id = Long(e, QStringLiteral("id"));
  const auto na = Text(e, QStringLiteral("na"));
  const auto rm = Text(e, QStringLiteral("rm"));
  const auto mtypeText = Text(e, QStringLiteral("mtype"));
  const auto ex = Text(e, QStringLiteral("ex"));
  const auto ut = Long(e, QStringLiteral("ut"));
  const auto utl = Long(e, QStringLiteral("utl"));
  const auto des = Text(e, QStringLiteral("des"));
  const auto rl = Text(e, QStringLiteral("rl"));
  const auto pz = Text(e, QStringLiteral("pz"));
  // All ten attributes must be present, and ut and utl must read as 32-bit numbers.
  if (!id || !na || !rm || !mtypeText || !ex || !ut || !utl || !des || !rl || !pz)
    return std::nullopt;
  double mt = 0;
  if (!WholeTextNumber(*mtypeText, mt)) return std::nullopt;
  const auto mtype = RoundInto16(mt);
  // mtype must pass WholeTextNumber and fit 16 bits. An empty pz refuses the match, while an empty
  // ex is accepted and gives an empty fee text.
  if (!mtype || pz->isEmpty()) return std::nullopt;
  r.MId = *id;
  r.MName = *na;
  r.rm = *rm;
  r.mtype = *mtype;
  r.ex = *ex;
  // Both captions are built against the catalogue that GetAllMatch has just stored.
  r.exText = EntryFeeText(*ex, goods);
  r.ut = *ut;
  r.utl = *utl;
  r.des = *des;
  r.rl = *rl;
  r.pz = *pz;
  r.prizeTab = PrizeTableOf(*pz, goods);
  return r;
}

// What the reader keeps of the file: the three sections and the attributes
// of their entries.
const std::vector<XmlSectionSpec>& Sections() {
  const QStringList n{QStringLiteral("n")};
  // GetAllMatch reads the sections by position, so this order (goods, room chips, matches) must
  // not change.
  static const std::vector<XmlSectionSpec> specs{
      {QStringLiteral("item"),
       n,
       QStringLiteral("g"),
       {QStringLiteral("id"), QStringLiteral("na"), QStringLiteral("des"), QStringLiteral("un"),
        QStringLiteral("price"), QStringLiteral("pricenorth")}},
      {QStringLiteral("room_chip"),
       n,
       QStringLiteral("roomchipnum"),
       {QStringLiteral("id"), QStringLiteral("num")}},
      {QStringLiteral("matchinfo"),
       n,
       QStringLiteral("m"),
       {QStringLiteral("id"), QStringLiteral("na"), QStringLiteral("rm"), QStringLiteral("mtype"),
        QStringLiteral("ex"), QStringLiteral("ut"), QStringLiteral("utl"), QStringLiteral("des"),
        QStringLiteral("rl"), QStringLiteral("pz")}},
  };
  return specs;
}

}  // namespace

bool Match::GetAllMatch() {
  // The match list is emptied before anything can fail, so every false return leaves no matches.
  // The goods tables change only when their own section is read.
  AllMatch.assign(1, MatchRec{});
  AllMatchNum = 0;
  if (MatchFileName.trimmed().isEmpty()) return false;
  const QString path = c.svc.appDir + u'/' + MatchFileName;
  if (!QFileInfo(path).isFile()) return false;
  std::vector<XmlSection> sections;
  // A read failure returns before any goods change. A section absent from the file comes back with
  // a null element and is skipped.
  if (!ReadXmlSections(path, Sections(), sections, nullptr, kConfigXmlLimits)) return false;

  bool goodsChanged = false;
  const XmlSection& item = sections[0];
  if (!item.element.isNull()) {
    auto list = ReadGoods(item, direction);
    // A broken catalogue refuses the rest of the file while nothing has been changed yet.
    if (!list) return false;
    goods.GoodsNum = static_cast<int16_t>(list->size() - 1);
    goods.Goods = std::move(*list);
    // Owned goods are pointed at the new catalogue at once.
    goods.Reindex();
    goodsChanged = true;
  }
  const XmlSection& chips = sections[1];
  bool ok = true;
  if (!chips.element.isNull()) {
    auto list = ReadRoomChips(chips);
    if (list) {
      goods.RoomChipNum = static_cast<int16_t>(list->size() - 1);
      goods.RoomChip = std::move(*list);
    } else {
      // A broken room-chip section keeps the old chips and the new catalogue, but the matches are
      // then not read.
      ok = false;
    }
  }
  if (ok) {
    const XmlSection& section = sections[2];
    const auto k = section.element.isNull() ? std::nullopt : Count(section.element);
    // The match section must exist and have a count of at least 1.
    ok = k && *k > 0;
    const auto entries = ok ? section.Numbered(*k) : std::map<int, XmlElement>{};
    // Every match 1..k must be there.
    ok = ok && entries.size() == static_cast<std::size_t>(*k);
    std::vector<MatchRec> list(ok ? static_cast<std::size_t>(*k) + 1 : 1);
    // Built from the catalogue just stored, so fee and prize texts use the new names.
    const GoodsById byId(goods);
    // The first broken match stops the loop, and AllMatch keeps only the empty slot left by the
    // first step.
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
      const auto& [i, e] = *it;
      auto rec = ReadMatch(e, byId);
      if (rec)
        list[static_cast<std::size_t>(i)] = std::move(*rec);
      else
        ok = false;
    }
    if (ok) {
      AllMatchNum = *k;
      AllMatch = std::move(list);
    }
  }
  // The callback runs whenever the catalogue was replaced, even when a later section failed.
  if (goodsChanged && onGoodsCatalogueChanged) onGoodsCatalogueChanged();
  if (ok) RecheckRoomMatchType();
  return ok;
}

}  // namespace qv

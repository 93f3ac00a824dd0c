#pragma once
// A client with a configuration read and the match panel laid out: matches
// are put in place as records, the list's controls read back.
#include <QLabel>
#include <vector>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "platform/controls.h"

namespace qv::test {

struct PrizeRow {
  const char* place;
  const char* prize;
  const char* amount;
};

inline PrizeTable Prizes(const std::vector<PrizeRow>& rows) {
  PrizeTable t;
  t.Resize(static_cast<long>(rows.size()));
  for (long k = 0; k < t.Rows(); ++k) {
    t.at(0, k) = QString::fromUtf8(rows[static_cast<std::size_t>(k)].place);
    t.at(1, k) = QString::fromUtf8(rows[static_cast<std::size_t>(k)].prize);
    t.at(2, k) = QString::fromUtf8(rows[static_cast<std::size_t>(k)].amount);
  }
  return t;
}

struct ListFixture : MatchFixture {
  ListFixture() {
    match.Md5_Server = QStringLiteral("0123456789abcdef0123456789abcdef");
    match.MatchUrl = QStringLiteral("http://h/m.xml");
    match.MatchConfigReady = true;
    match.MatchConfigParsed = true;
    match.G_MatchType = 1;
    match.initMatchUI();
  }

  MatchControls& u() { return match.Ui(); }
  MainForm& form() { return *c().mainForm; }

  // A configured match; returns its index in AllMatch.
  int16_t Configure(int32_t id, const QString& name, PrizeTable prizes = Prizes({})) {
    MatchRec r;
    r.MId = id;
    r.MName = name;
    r.utl = 4;
    r.ut = 8;
    r.exText = QStringLiteral("100金币");
    r.des = QStringLiteral("note ") + name;
    r.prizeTab = std::move(prizes);
    match.AllMatch.push_back(r);
    match.AllMatchNum = static_cast<int16_t>(match.AllMatch.size() - 1);
    return match.AllMatchNum;
  }

  // A current match, not linked yet, with a start text (empty: none).
  CurMatchRec& Current(int32_t id, const QString& start) {
    CurMatchRec r;
    r.CId = id;
    r.StratTime = start;
    r.DurationText = QStringLiteral("10分");
    r.PrizeList.Resize(1);
    r.LPrizeList.Resize(1);
    match.CurMatch.push_back(r);
    match.CurMatchNum = static_cast<int16_t>(match.CurMatch.size() - 1);
    return match.CurMatch.back();
  }

  // n current matches with ids 1..n, each configured as "M<id>".
  void Matches(int n) {
    for (int id = 1; id <= n; ++id) {
      Configure(id, QStringLiteral("M%1").arg(id));
      Current(id, QStringLiteral("10:00:%1").arg(id, 2, 10, QLatin1Char('0')));
    }
  }

  // The list drawn at a page, as the panel's opening does.
  bool Draw(int16_t& page) { return match.InitCurMatchShow(page); }
  bool Draw() {
    int16_t page = 1;
    return Draw(page);
  }

  // The frames queued for the server since the last call.
  std::vector<Frame> Queued() {
    std::vector<Frame> out;
    Frame f;
    while (s().TakeSendFrame(f)) out.push_back(f);
    return out;
  }
  std::vector<Frame> SignUps() {
    std::vector<Frame> out;
    for (const Frame& f : Queued())
      if (f[3] == CMD_MATCH_SIGNUP) out.push_back(f);
    return out;
  }
  static int32_t CIdOf(const Frame& f) {
    return static_cast<int32_t>(f[16] | f[17] << 8 | f[18] << 16 |
                                static_cast<uint32_t>(f[19]) << 24);
  }

  static QString Tag(const QWidget* w) { return w->property("Tag").toString(); }
};

}  // namespace qv::test

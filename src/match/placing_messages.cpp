// The player's place and score during a run (77) and at its end (78), and the
// ranking pages of a run (79).
#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/ranking_common.h"
#include "match/time_texts.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"
#include "platform/saturating.h"
#include "platform/val_number.h"
#include "protocol/match_frames.h"

namespace qv {

namespace {

// Ranks and places are held as 16-bit numbers.
constexpr int32_t kHighestRank = 32767;

// The places of a prize row ("第" range "名", the range "p" or "p-q") cover
// the place.
bool RangeCovers(QString range, int16_t place) {
  if (range.size() > 2) range = range.mid(1, range.size() - 2);
  if (range.isEmpty()) return false;
  const QStringList parts = range.split(QLatin1Char('-'));
  if (parts.size() == 1) return ReadVal(parts[0]).v == place;
  if (parts.size() == 2) return ReadVal(parts[0]).v <= place && place <= ReadVal(parts[1]).v;
  return false;
}

// The run a placing or ranking message speaks of, when it is the current run
// of a current match and a configuration is loaded or loading; the ranking
// panel then belongs to that match.
CurMatchRec* RunOf(Match& m, int32_t id, int32_t start) {
  if (!m.MatchConfigLoading && !m.MatchConfigReady) return nullptr;
  const int16_t i = m.FindCurMatchIndex(id);
  if (i <= 0 || static_cast<std::size_t>(i) >= m.CurMatch.size()) return nullptr;
  CurMatchRec& r = m.CurMatch[static_cast<std::size_t>(i)];
  if (TimeNumToStr(start, 1, m.G_MatchType) != r.StratTime) return nullptr;
  m.Ui().ListSort->setProperty("Tag", QString::number(id));
  return &r;
}

void ShowSortButton(MainForm& f) {
  inode_pic& b = *f.ImgShowSort;
  if (!b.isHidden()) return;
  b.show();
  b.setEnabled(true);
  b.raise();
}

}  // namespace

void Match::OnPlace77_78(const Frame& frame, bool final) {
  const MatchPlace77 msg = MatchPlace77::Decode(frame);
  // A place outside the ranks is not one the server can mean.
  if (msg.place < 0 || msg.place > kHighestRank) return;
  CurMatchRec* run = RunOf(*this, msg.id, msg.start);
  if (!run) return;
  CurMatchRec& r = *run;
  MainForm& f = *c.mainForm;
  MatchControls& u = Ui();
  if (final || msg.place > 0) r.Place = static_cast<int16_t>(msg.place);
  r.score = msg.score;
  ShowSortButton(f);
  if (final) {
    // The finished run has no more refreshes.
    RefreshStamp = 0;
    u.ImgRefresh->hide();
    u.ImgRefresh->setEnabled(false);
  }
  ranking::ShowOwnStanding(u, r, msg.score);
  if (!final) return;
  QString prize;
  for (long k = 0; k < r.PrizeList.Rows(); ++k) {
    if (!RangeCovers(r.PrizeList.at(0, k), r.Place)) continue;
    prize = r.PrizeList.at(1, k);
    break;
  }
  if (!prize.trimmed().isEmpty()) {
    c.chat.AddSysMsg(QStringLiteral("恭喜您在") + r.StratTime +
                     QStringLiteral("开始的比赛中取得第") + QString::number(r.Place) +
                     QStringLiteral("名!"));
    c.chat.AddSysMsg(QStringLiteral("获得") + prize + QStringLiteral("!"));
  }
  if (u.LblInfoLMatch[4]->text().isEmpty()) u.LblInfoLMatch[4]->setText(QStringLiteral("无"));
}

void Match::OnSortPage79(const Frame& frame) {
  const MatchSort79 msg = MatchSort79::Decode(frame);
  const auto n = static_cast<int32_t>(msg.rows.size());  // at most six
  // Rows must land on ranks 1..32767: the ranking is indexed by rank.
  if (n > 0 && (msg.first < 1 || SaturatingAdd(msg.first, n - 1) > kHighestRank)) return;
  CurMatchRec* run = RunOf(*this, msg.id, msg.start);
  if (!run || n == 0) return;
  CurMatchRec& r = *run;
  MainForm& f = *c.mainForm;
  MatchControls& u = Ui();
  const int32_t f0 = msg.first;
  r.SortRows.resize(static_cast<std::size_t>(f0 + n));
  const QString& me = c.game.Detail[0].username;
  for (int32_t j = 0; j < n; ++j) {
    const MatchSort79::Row& row = msg.rows[static_cast<std::size_t>(j)];
    r.SortRows[static_cast<std::size_t>(f0 + j)] = {row.nick, row.score};
    if (row.nick == me) {
      r.Place = static_cast<int16_t>(f0 + j);
      r.score = row.score;
    }
  }
  if (!f.Pic_sortDetail->isHidden()) {
    if (f0 <= 10) {
      QString cur, total, label;
      int16_t first = 1;
      const bool many = DrawSortList(*f.Pic_sortDetail, r.SortRows, cur, total, label, first);
      ranking::ShowPager(u, many, cur, total, label);
    } else {
      // A later page changes only the page count; the page shown stays.
      const auto highest = static_cast<long>(r.SortRows.size()) - 1;
      const QString pages = QString::number(highest / 10 + (highest % 10 != 0 ? 1 : 0));
      u.LblshowPage[1]->setProperty("Tag", pages);
      SetCaption(*u.LblshowPage[1],
                 u.LblSortInfo[0]->property("Tag").toString() + QLatin1Char('/') + pages);
    }
    ranking::ShowOwnStanding(u, r, r.score);
  }
  ShowSortButton(f);
}

}  // namespace qv

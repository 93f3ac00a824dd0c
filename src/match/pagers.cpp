// The two pagers: pager 0 pages the match list, pager 1 the ranking. They keep
// no state of their own; the page state lives in the Tags the list and the
// ranking write.
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/ranking_common.h"
#include "platform/controls.h"
#include "platform/val_number.h"

namespace qv {

namespace {

const QString kGif = QStringLiteral("GIF");

// Shows the neighbouring page of the list or the ranking: step -1 the
// previous page, +1 the next.
void TurnPage(Match& m, MainForm& f, int pager, int step) {
  MatchControls& u = m.Ui();
  if (pager == 0) {
    const double page = TagValue(*f.Pic_matchDetail);
    const double pages = TagValue(*u.LblshowPage[0]);
    if (step < 0 ? !(page > 1) : !(page < pages)) return;
    auto wanted = RoundInto16(page + step);
    if (!wanted) return;
    m.InitCurMatchShow(*wanted);
    const auto shown = RoundInto16(TagValue(*u.LblMathStart[0]));
    m.ShowMatchDetail(shown.value_or(0));
    return;
  }
  const int16_t k = ranking::RankedMatchIndex(m);
  if (k == 0) return;
  const double cur = TagValue(*u.LblSortInfo[0]);
  double firstRank = 0;
  if (step < 0) {
    if (!(cur > 1)) return;
    firstRank = (cur - 2) * 10 + 1;
  } else {
    if (!(cur < TagValue(*u.LblshowPage[1]))) return;
    firstRank = cur * 10 + 1;
  }
  auto first = RoundInto16(firstRank);
  if (!first) return;
  QString page, pages, label;
  const bool many =
      m.DrawSortList(*f.Pic_sortDetail, m.CurMatch[static_cast<std::size_t>(k)].SortRows, page,
                     pages, label, *first);
  ranking::ShowPager(u, many, page, pages, label);
}

}  // namespace

void Match::ImgUppage_Click(int i) {
  if (i == 0 || i == 1) TurnPage(*this, *c.mainForm, i, -1);
}

void Match::ImgDownpage_Click(int i) {
  if (i == 0 || i == 1) TurnPage(*this, *c.mainForm, i, +1);
}

void Match::ImgUppage_MouseMove(int i) {
  if (i != 0 && i != 1) return;
  PictureCtl& b = *Ui().ImgUppage[i];
  if (b.isHidden() || b.property("Tag").toString() == QLatin1String("1")) return;
  b.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(530 + 6 * (1 - i), kGif, b);
}

void Match::ImgDownpage_MouseMove(int i) {
  if (i != 0 && i != 1) return;
  PictureCtl& b = *Ui().ImgDownpage[i];
  if (b.property("Tag").toString() == QLatin1String("1")) return;
  b.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(533 + 6 * (1 - i), kGif, b);
}

}  // namespace qv

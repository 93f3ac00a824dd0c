/*
 * Shared steps of the match message handlers: redrawing the detail panel when the run it shows
 * belongs to a given match, making the announcement banner visible before use, and moving a run's
 * announced next start into its current slot.
 */
#include "match/message_steps.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "media/controls/move_word.h"
#include "platform/val_number.h"

namespace qv {

void RefreshShownRun(Match& m, MainForm& f, int32_t id) {
  if (f.Pic_matchDetail->isHidden() || m.CurMatchShowNum <= 0) return;
  MatchControls& u = m.Ui();
  const QString name = u.LblShowName->text();
  if (name.isEmpty()) return;
  const QString start = u.LblShowInfo[0]->text();
  // Rows run from 1 to the shown count, capped by the list size less its unused entry 0; a count
  // of 7 in a 5-entry list reads rows 1 to 4.
  const int rows = std::min<int>(m.CurMatchShowNum, static_cast<int>(m.CurMatchShow.size()) - 1);
  for (int j = 1; j <= rows; ++j) {
    const CurMatchRec& e = m.CurMatchShow[static_cast<std::size_t>(j)];
    const int k = e.MatchIndex;
    if (k < 1 || k >= static_cast<int>(m.AllMatch.size())) continue;
    if (name != QStringLiteral("Tesk") + m.AllMatch[static_cast<std::size_t>(k)].MName) continue;
    if (start != e.StratTime || e.CLastFlg) continue;
    // The first row that looks like the shown run decides.
    if (e.CId == id) m.ShowMatchDetail(static_cast<int16_t>(j));
    return;
  }
}

moveWord& Banner(Match& m) {
  moveWord& banner = *m.Ui().moveWord1;
  if (banner.isHidden()) banner.show();
  return banner;
}

void PromoteNextRun(Match& m, CurMatchRec& r) {
  r.StratTime = r.NextTime;
  r.StratSec = r.NextSec;
  r.Duration = r.NextDuration;
  r.DurationText = r.NextStrDuration;
  r.NextTime.clear();
  r.NextStrDuration.clear();
  r.NextDuration = 0;
  r.CMstate = 0;
  r.CPstate = 0;
  r.SignTick = 0;
  m.GetMatchPrizeText(r.CId, 0, QString());
}

}  // namespace qv

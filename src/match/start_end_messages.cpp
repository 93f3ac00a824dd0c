// A run of a current match begins or ends (75).
#include <QLabel>
#include <QListWidget>

#include "chat/chat.h"
#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/message_steps.h"
#include "match/panel_tags.h"
#include "match/time_texts.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"
#include "protocol/match_frames.h"

namespace qv {

namespace {

// These values are compared with the frame's kind. kOver is a CMstate value, not a kind, although
// it equals kEndedRanked.
constexpr uint8_t kBegun = 1;
constexpr uint8_t kEndedRanked = 2;
constexpr uint8_t kEnded = 3;
constexpr uint8_t kOver = 2;  // CMstate of a run that has ended

}  // namespace

void Match::OnStartEnd75(const Frame& frame) {
  // Without a configuration loading or ready, the frame is dropped without closing the match
  // entry.
  if (!MatchConfigLoading && !MatchConfigReady) return;
  const MatchState75 m = MatchState75::Decode(frame);
  const int16_t i = FindCurMatchIndex(m.id);
  const QString startText = TimeNumToStr(m.start, 1, G_MatchType);
  MainForm& f = *c.mainForm;
  // Records change only when the frame names the run already current. The server text, the
  // re-split and the redraw at the end happen in any case.
  if (i > 0 && startText == CurMatch.at(static_cast<std::size_t>(i)).StratTime) {
    CurMatchRec& r = CurMatch[static_cast<std::size_t>(i)];
    MatchControls& u = Ui();
    const QString cid = QString::number(r.CId);
    r.CMstate = m.kind;
    // Mirroring the kind lets the next 83 frame see that a run has just begun.
    getCmd75_3 = m.kind;
    if (m.kind == kBegun) {
      c.chat.AddSysMsg(startText + QStringLiteral("比赛开始了！"));
      r.CLastFlg = false;
      r.LFirstPri.clear();
      r.LFirstName.clear();
      r.LStratTime.clear();
      // A run the player did not sign up for is dropped at once. getCmd75_3 is reset so the
      // following 83 promotes the announced run.
      if (r.CPstate == 0) {
        r.StratTime.clear();
        r.SignTick = 0;
        getCmd75_3 = 0;
      } else {
        // A signed-up player gets a fresh ranking: one empty row and a one-entry prize table under
        // this match's id.
        r.CMstate = 1;
        ShowInFront(f.ImgShowSort);
        r.SortTime.clear();
        r.LPrizeList = PrizeTable{};
        r.LPrizeList.Resize(1);
        u.ListSort->setProperty("Tag", cid);
        r.SortRows.assign(1, MatchSortRow{});
        // An open ranking panel is reset and hidden. The refresh picture (resource 552, GIF) is
        // shown, and the start time is left captioned on the label.
        if (!f.Pic_sortDetail->isHidden()) {
          u.ImgRefresh->setProperty("Tag", QStringLiteral("0"));
          c.media.SetPictureFromRes(552, QStringLiteral("GIF"), *u.ImgRefresh);
          ShowInFront(u.ImgRefresh);
          RefreshStamp = 0;
          u.sortPaint.clear();
          f.Pic_sortDetail->update();
          SetCaption(u.LblSortTime, r.StratTime);
          u.LblSortTime->adjustSize();
          u.LblSortTime->show();
          u.LblSortTime->raise();
          f.Pic_sortDetail->hide();
        }
      }
    } else if (m.kind == kEndedRanked || m.kind == kEnded) {
      r.CPstate = 0;
      r.CMstate = 0;
      RefreshStamp = 0;
      HideAndDisable(u.ImgRefresh);
      r.CLastFlg = false;
      // A ranked end keeps the ended run as the ranking's run. Its start and prize list move to
      // SortTime, SortSec and LPrizeList before StratTime is cleared.
      if (m.kind == kEndedRanked) {
        c.chat.AddSysMsg(startText + QStringLiteral("比赛结束了！"));
        ShowInFront(f.ImgShowSort);
        u.ListSort->setProperty("Tag", cid);
        r.SortTime = r.StratTime;
        r.SortSec = r.StratSec;
        r.SignNum = 0;
        r.StratTime.clear();
        r.LPrizeList = r.PrizeList;
      } else {
        r.SignNum = 0;
        HideAndDisable(f.ImgShowSort);
        if (!f.Pic_sortDetail->isHidden()) f.Pic_sortDetail->hide();
        r.SortTime.clear();
        r.SortRows.assign(1, MatchSortRow{});
      }
      // A known next run is promoted after either end. A ranked end with no next run leaves
      // CMstate at 0.
      if (!r.NextTime.isEmpty()) {
        PromoteNextRun(*this, r);
      } else if (m.kind == kEnded) {
        // The ended run stays listed: it must read as over, not as open for
        // sign-up again.
        r.CMstate = kOver;
      }
      // This fourth sort-info label is hidden only while the ranking panel is open.
      if (!f.Pic_sortDetail->isHidden() && !u.LblSortInfo[3]->isHidden()) u.LblSortInfo[3]->hide();
    }
  }
  c.chat.AddSysMsg(m.text);
  splitMatchInfo();
  RefreshMatchDetail(m.id);
}

}  // namespace qv

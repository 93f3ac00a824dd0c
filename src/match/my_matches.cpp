// The player's sign-ups (74): the runs the player is signed up for, and the
// opening of the match entry on the table once the configuration is read.
#include <QListWidget>

#include "desk/main_form.h"
#include "match/clock_order.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/panel_tags.h"
#include "match/time_texts.h"
#include "media/controls/inode_pic.h"
#include "media/media.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "protocol/match_frames.h"

namespace qv {

void Match::OnMyMatches74(const Frame& frame) {
  if (!MatchConfigLoading && !MatchConfigReady) return;
  if (Md5_Server.isEmpty() || MatchUrl.isEmpty()) {
    CloseMatchEntry();
    return;
  }
  MatchListReceived = true;
  MainForm& f = *c.mainForm;
  // Dated starts carry no year: they are read in this year of the
  // computer's calendar, known before the server's clock is.
  const int year = c.svc.clock->CalendarYear();
  for (const MatchMine74::Entry& entry : MatchMine74::Decode(frame).entries) {
    const int16_t i = FindCurMatchIndex(entry.id);
    if (i == 0) continue;
    CurMatchRec& r = CurMatch[static_cast<std::size_t>(i)];
    r.CPstate = 1;
    r.SignTick = c.svc.clock->NowMs();
    r.CMstate = entry.state == 2 ? 1 : 0;
    const QString text = TimeNumToStr(entry.start, 1, G_MatchType);
    if (r.StratTime.isEmpty()) {
      r.StratTime = text;
      r.StratSec = entry.start;
    } else if (text != r.StratTime) {
      // The earlier of the two runs is the current one.
      const auto ahead = ClockTextDistance(r.StratTime, text, year);
      if (ahead && *ahead > 0) {
        r.NextTime = r.StratTime;
        r.NextSec = r.StratSec;
        r.StratTime = text;
        r.StratSec = entry.start;
      } else if (ahead) {
        r.NextTime = text;
        r.NextSec = entry.start;
      }
      if (ahead) {
        r.NextDuration = r.Duration;
        r.NextStrDuration = r.DurationText;
      }
    }
    if (f.ImgShowSort->isHidden() && r.CMstate == 1) {
      ShowInFront(f.ImgShowSort);
      PutTag(Ui().ListSort, QString::number(r.CId));
    }
  }
  // During a download its end builds the list.
  if (MatchConfigLoading || !MatchConfigParsed) return;
  OpenMatchList();
}

bool Match::OpenMatchList() {
  splitMatchInfo();
  int16_t page = 1;
  if (!InitCurMatchShow(page)) {
    MatchConfigReady = false;
    MatchListShown = false;
    return false;
  }
  MatchListShown = true;
  MainForm& f = *c.mainForm;
  ShowInFront(f.ImgShowMatch);
  PutTag(f.ImgOpenMatchBtn, QStringLiteral("0"));
  ShowInFront(f.ImgOpenMatchBtn);
  c.media.SetPictureFromRes(564, QStringLiteral("GIF"), *f.ImgOpenMatchBtn);
  return true;
}

}  // namespace qv

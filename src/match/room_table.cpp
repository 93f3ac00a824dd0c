// The match room: the room's match type, the table laid out for it, and the
// seats' match data (47).
#include <QLabel>

#include "desk/design_picture.h"
#include "desk/dialog_window.h"
#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/time_texts.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "protocol/match_frames.h"

namespace qv {

namespace {

// The strip stands where the cigarette bet strip stands in an ordinary room.
constexpr int kStripLeft = 105;
constexpr int kStripTop = 654;
constexpr int kStripWidth = 526;
constexpr int kStripHeight = 28;

// The strip's four fields: the match time, the time left, the entrants and
// the table's value.
void LayStrip(MainForm& f, QWidget& strip) {
  strip.resize(kStripWidth, kStripHeight);
  strip.setAutoFillBackground(true);
  const QPixmap picture = DesignPicture(QStringLiteral("match_strip_bg.png"));
  if (!picture.isNull())
    SetWindowPicture(strip, picture.scaled(kStripWidth, kStripHeight, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
  QLabel* fields[] = {f.lbl_matchtime, f.lbl_matchinfo[0], f.lbl_matchinfo[1], f.lbl_matchinfo[2]};
  const int w = kStripWidth / 4;
  for (int k = 0; k < 4; ++k) {
    QLabel& l = *fields[k];
    const bool shown = k > 0 || !l.isHidden();
    l.setParent(&strip);
    l.setGeometry(k * w + 4, 2, w - 8, kStripHeight - 4);
    l.setAlignment(Qt::AlignCenter);
    QPalette pal = l.palette();
    pal.setColor(QPalette::WindowText, QColor(255, 255, 255));
    l.setPalette(pal);
    l.setVisible(shown);
  }
}

// Writes each clock text that is set again, in the form of the match type.
void RewriteClockTexts(std::vector<CurMatchRec>& records, int16_t type) {
  auto rewrite = [type](QString& text, int32_t seconds) {
    if (!text.isEmpty()) text = TimeNumToStr(seconds, 1, type);
  };
  for (CurMatchRec& r : records) {
    rewrite(r.StratTime, r.StratSec);
    rewrite(r.NextTime, r.NextSec);
    rewrite(r.LStratTime, r.LStratSec);
    rewrite(r.SortTime, r.SortSec);
  }
}

}  // namespace

int16_t Match::GetMatchType(int32_t id) {
  const int16_t i = FindAllMatchIndex(id);
  return i > 0 ? AllMatch[static_cast<std::size_t>(i)].mtype : int16_t{1};
}

void Match::ShowMainFormByMatchType() {
  MainForm& f = *c.mainForm;
  QWidget& strip = *Ui().pic_matchinfo;
  if (G_MatchType > 1) {
    if (f.lbl_matchinfo[0]->parentWidget() != &strip) LayStrip(f, strip);
    // No match-room picture ships: the table keeps its own when it is missing.
    c.media.SetPictureFromRes(777, QStringLiteral("GIF"), *f.Pic1);
    f.Pic_prize->hide();
    strip.move(kStripLeft, kStripTop);
    strip.show();
    strip.raise();
    for (long s = 0; s <= 3; ++s) {
      f.lbl_score[s]->show();
      f.lbl_sort[s]->show();
      f.Cash[s]->hide();
      f.Level[s]->hide();
    }
    return;
  }
  f.Pic_prize->show();
  strip.hide();
  for (long s = 0; s <= 3; ++s) {
    f.lbl_score[s]->hide();
    f.lbl_sort[s]->hide();
    f.Cash[s]->show();
    f.Level[s]->show();
  }
  f.lbl_matchtime->clear();
  f.lbl_matchtime->hide();
}

void Match::MsgDecode_47(Frame& frame) {
  // Match rooms keep no keep-alive of their own between hands.
  if (G_MatchType >= 2) {
    c.game.PulseOn = false;
    c.session.TimerKeepAlive->SetEnabled(false);
  }
  const MatchTable47 table = MatchTable47::Decode(frame);
  for (std::size_t k = 0; k < table.seats.size() && k <= 3; ++k) {
    MatchSeatRec& seat = SeatMatchInfo[static_cast<long>(k)];
    seat.username = table.seats[k].name;
    seat.match_score = table.seats[k].score;
    seat.match_sort = table.seats[k].sort;
  }
  c.mainForm->lbl_matchinfo[2]->setText(QString::number(table.v));
  // The seats are drawn again from the next seat messages.
  if (onSeatsRedraw) onSeatsRedraw();
  for (long s = 0; s <= 3; ++s) {
    c.game.custom[s].seat = 0;
    c.game.SeatName[s].clear();
  }
}

void Match::RecheckRoomMatchType() {
  if (G_MatchID == 0) return;
  const int16_t type = GetMatchType(G_MatchID);
  if (type == G_MatchType) return;
  G_MatchType = type;
  // Records taken while the configuration loaded hold texts of the old form;
  // every later message and the countdown compare texts of the new one.
  RewriteClockTexts(CurMatch, type);
  RewriteClockTexts(CurMatchShow, type);
  ShowMainFormByMatchType();
}

}  // namespace qv

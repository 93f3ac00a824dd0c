// The detail half of the match panel: one run of a match with its sign-up
// button or stamp, the panel's drag and close buttons, and the redraw of the
// list and the detail after the current matches change.
#include <QLabel>
#include <algorithm>
#include <cstdlib>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/panel_tags.h"
#include "media/controls/inode_pic.h"
#include "media/media.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

namespace {

const QString kGif = QStringLiteral("GIF");
const QString kZero = QStringLiteral("0");
const QString kOne = QStringLiteral("1");
const QString kTitle = QStringLiteral("Tesk");

int ShowCount(const Match& m) {
  return std::min<int>(m.CurMatchShowNum, static_cast<int>(m.CurMatchShow.size()) - 1);
}

// The configured match of a displayed entry, when it is linked to one.
const MatchRec* ConfiguredMatch(const Match& m, const CurMatchRec& e) {
  const int k = e.MatchIndex;
  if (k < 1 || k > m.AllMatchNum || k >= static_cast<int>(m.AllMatch.size())) return nullptr;
  return &m.AllMatch[static_cast<std::size_t>(k)];
}

// The first ordinary entry with this title and start, 0 when none.
int16_t EntryShowing(const Match& m, const QString& title, const QString& start) {
  const int n = ShowCount(m);
  for (int j = 1; j <= n; ++j) {
    const CurMatchRec& e = m.CurMatchShow[static_cast<std::size_t>(j)];
    const MatchRec* a = ConfiguredMatch(m, e);
    const QString name = kTitle + (a ? a->MName : QString());
    if (name == title && e.StratTime == start && !e.CLastFlg) return static_cast<int16_t>(j);
  }
  return 0;
}

// Prize line i, made below line i-1 when the panel has none yet.
QLabel* PrizeLine(MatchControls& u, std::size_t i) {
  std::vector<QLabel*>& lines = u.LblPrizeInfo;
  while (lines.size() <= i) {
    const QLabel& first = *lines.front();
    const QLabel& above = *lines.back();
    auto* line = new PlainLabel(first.parentWidget());
    line->setFont(first.font());
    line->setPalette(first.palette());
    line->setAlignment(first.alignment());
    line->setProperty("AutoSize", first.property("AutoSize"));
    line->setAutoFillBackground(false);
    line->setAttribute(Qt::WA_TranslucentBackground);
    line->resize(first.size());
    line->hide();
    line->move(first.x(), above.y() + above.height() + 2);
    lines.push_back(line);
  }
  return lines[i];
}

// The match panel's height: it is never scaled and never scrolls, so a line
// whose top lies at or below it can never be seen.
constexpr int kPanelHeight = 400;

// Where the next prize line to be made would stand.
int NextLineTop(const MatchControls& u) {
  const QLabel& above = *u.LblPrizeInfo.back();
  return above.y() + above.height() + 2;
}

// Lists a prize table; stops at the first blank place text when asked to.
// A configuration can list some hundred thousand rows: lines are made only
// as far as the panel shows them.
void ListPrizes(MatchControls& u, const PrizeTable& t, bool stopAtBlank) {
  for (long i = 0; i < t.Rows(); ++i) {
    const QString& place = t.col[0][static_cast<std::size_t>(i)];
    if (stopAtBlank && place.trimmed().isEmpty()) break;
    if (static_cast<std::size_t>(i) >= u.LblPrizeInfo.size() && NextLineTop(u) >= kPanelHeight)
      break;
    QLabel* line = PrizeLine(u, static_cast<std::size_t>(i));
    SetCaption(line, place + QStringLiteral(": ") + t.col[1][static_cast<std::size_t>(i)]);
    line->show();
  }
}

}  // namespace

void Match::ShowMatchDetail(int16_t idx) {
  MatchControls& u = Ui();
  u.ImgShowSign->hide();
  u.ImgSign->hide();
  u.ImgSign->setEnabled(true);
  SetCaption(u.LblShowName, QString());
  for (long k = 0; k <= 3; ++k) SetCaption(u.LblShowInfo[k], QString());
  for (QLabel* l : u.LblPrizeInfo) SetCaption(l, QString());
  SetCaption(u.LblNote, QString());
  PutTag(u.LblShowName, QString());
  SetCaption(u.LblShowLeftTime, QString());
  u.LblShowLeftTime->hide();

  if (idx < 1 || idx > ShowCount(*this)) return;
  const CurMatchRec& e = CurMatchShow[static_cast<std::size_t>(idx)];
  const MatchRec* found = ConfiguredMatch(*this, e);
  if (!found || e.CLastFlg) return;
  const MatchRec& m = *found;

  PutTag(u.LblShowName, QString::number(idx));
  SetCaption(u.LblShowName, kTitle + m.MName);
  SetCaption(u.LblShowInfo[0], e.StratTime);
  SetCaption(u.LblShowInfo[1], QString::number(m.utl) + u'-' + QString::number(m.ut));
  SetCaption(u.LblShowInfo[2], e.DurationText);
  SetCaption(u.LblShowInfo[3], m.exText);
  SetCaption(u.LblNote, m.des);
  u.LblNote->show();
  u.LblNote->raise();
  for (long i = 0; i <= 3; ++i) {
    u.LblShowTip[i]->raise();
    u.LblShowTip[i]->show();
    u.LblShowInfo[i]->raise();
    u.LblShowInfo[i]->show();
  }

  int stamp = 0;
  if (e.CPstate == 1) {
    stamp = 526;
  } else if (e.CPstate == 0) {
    if (e.CMstate == 0) {
      c.media.SetPictureFromRes(527, kGif, *u.ImgSign);
      PutTag(u.ImgSign, kZero);
      u.ImgSign->show();
    } else if (e.CMstate == 1) {
      stamp = 542;
    } else if (e.CMstate == 2) {
      stamp = 543;
    }
  }
  if (stamp != 0) {
    c.media.SetPictureFromRes(stamp, kGif, *u.ImgShowSign);
    u.ImgShowSign->show();
  }

  ListPrizes(u, e.PrizeList, true);
  if (u.LblPrizeInfo.front()->text().isEmpty()) ListPrizes(u, m.prizeTab, false);
}

void Match::ImgSign_Click() {
  MatchControls& u = Ui();
  const int16_t n = TagInt(u.LblShowName);
  if (n < 1) return;
  // The list may have been rebuilt since the panel was filled: only the entry
  // the panel still shows is signed up for.
  if (n > ShowCount(*this)) return;
  const CurMatchRec& e = CurMatchShow[static_cast<std::size_t>(n)];
  const MatchRec* m = ConfiguredMatch(*this, e);
  if (!m || e.CLastFlg || u.LblShowName->text() != kTitle + m->MName ||
      u.LblShowInfo[0]->text() != e.StratTime)
    return;
  u.ImgSign->setEnabled(false);
  SendMatchSignUp(e);
  c.media.SetPictureFromRes(544, kGif, *u.ImgSign);
  PutTag(u.ImgSign, QStringLiteral("2"));
}

void Match::ImgSign_MouseMove() {
  PictureCtl* sign = Ui().ImgSign;
  if (TagText(sign) == kOne) return;
  c.media.SetPictureFromRes(528, kGif, *sign);
  PutTag(sign, kOne);
}

void Match::Pic_matchDetail_MouseDown(int button, int x, int y) {
  if (button != 1) return;
  PutTag(Ui().ImgShowSign, kOne);
  PanelDragX = static_cast<float>(x);
  PanelDragY = static_cast<float>(y);
}

void Match::Pic_matchDetail_MouseMove(int button, int x, int y) {
  MatchControls& u = Ui();
  auto picture = [this](int id, PictureCtl* w) { c.media.SetPictureFromRes(id, kGif, *w); };
  u.ImgMatchListName->MouseOut();
  for (long i = 0; i <= 4; ++i) {
    PictureCtl* row = u.ImgMatch[i];
    if (ReadVal(TagText(row)).v == 0) continue;
    PutTag(row, kZero);
    picture(522, row);
  }
  PictureCtl* sign = u.ImgSign;
  if (TagText(sign) != kZero && !sign->isHidden() && sign->isEnabled()) {
    picture(527, sign);
    PutTag(sign, kZero);
  }
  for (auto [w, id] : {std::pair{u.ImgUppage[0], 535}, std::pair{u.ImgDownpage[0], 538}}) {
    if (!w->isEnabled() || w->isHidden() || TagText(w) == kZero) continue;
    PutTag(w, kZero);
    picture(id, w);
  }
  if (TagText(u.ImgCloseList[0]) != kZero) {
    PutTag(u.ImgCloseList[0], kZero);
    picture(514, u.ImgCloseList[0]);
  }
  if (TagText(u.ImgShowSign) != kOne || button != 1) return;
  const float dx = static_cast<float>(x) - PanelDragX;
  const float dy = static_cast<float>(y) - PanelDragY;
  if (std::abs(dx) < 5 && std::abs(dy) < 5) return;
  QWidget& panel = *c.mainForm->Pic_matchDetail;
  panel.move(panel.x() + static_cast<int>(dx), panel.y() + static_cast<int>(dy));
}

void Match::Pic_matchDetail_MouseUp(int button, int x, int y) {
  if (button != 1) return;
  PutTag(Ui().ImgShowSign, QString());
  QWidget& panel = *c.mainForm->Pic_matchDetail;
  panel.move(panel.x() + static_cast<int>(static_cast<float>(x) - PanelDragX),
             panel.y() + static_cast<int>(static_cast<float>(y) - PanelDragY));
}

void Match::ImgCloseList_Click(int i) {
  MainForm& f = *c.mainForm;
  if (i == 0) f.Pic_matchDetail->hide();
  if (i == 1) f.Pic_sortDetail->hide();
}

void Match::ImgCloseList_MouseMove(int i) {
  if (i < 0 || i > 1) return;
  PictureCtl* close = Ui().ImgCloseList[i];
  if (TagText(close) == kOne) return;
  PutTag(close, kOne);
  c.media.SetPictureFromRes(515, kGif, *close);
}

void Match::RefreshMatchDetail(int32_t id) {
  splitMatchInfo();
  MainForm& f = *c.mainForm;
  if (f.Pic_matchDetail->isHidden() || CurMatchShowNum == 0) return;
  MatchControls& u = Ui();
  const QString name = u.LblShowName->text();
  const QString start = u.LblShowInfo[0]->text();
  int16_t page = TagInt(f.Pic_matchDetail);
  InitCurMatchShow(page);
  if (TagInt(u.LblShowName) > 0 && !start.isEmpty() && !name.isEmpty()) {
    const int16_t j = EntryShowing(*this, name, start);
    if (j > 0) {
      if (CurMatchShow[static_cast<std::size_t>(j)].CId == id) ShowMatchDetail(j);
      return;
    }
  }
  ShowMatchDetail(TagInt(u.LblMathStart[0]));
}

}  // namespace qv

// The match list: the displayed entries built from the current matches, a
// page of five rows (a finished run shown as the match card), and the prize
// table of a current match.
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/panel_tags.h"
#include "match/time_texts.h"
#include "media/controls/inode_pic.h"
#include "media/media.h"
#include "platform/controls.h"

namespace qv {

namespace {

const QString kGif = QStringLiteral("GIF");
const QString kZero = QStringLiteral("0");

// Rows on one list page. The row controls 0..4 match it.
constexpr int kRowsPerPage = 5;

// The configured match an entry links to; an unlinked entry (index 0) or one
// whose configuration has since shrunk reads as an empty match.
const MatchRec& LinkedMatch(const Match& m, int16_t index) {
  // A static empty record stands in for a missing link, so callers always get a reference and need
  // no null check.
  static const MatchRec kNone;
  if (index < 1 || index >= static_cast<int>(m.AllMatch.size())) return kNone;
  return m.AllMatch[static_cast<std::size_t>(index)];
}

QString Num(long v) { return QString::number(v); }

// The prize of a place in a finished run: the first row whose place text
// ("第3名", "第4-10名") covers the place.
QString PrizeOfPlace(const CurMatchRec& e) {
  // Example: "第4-10名" is stripped of its first and last characters to "4-10", which splits into 4
  // and 10, so place 7 matches. "第3名" gives "3", which must equal the place. Texts of two
  // characters or fewer are skipped, and no match gives an empty string.
  const PrizeTable& t = e.LPrizeList;
  for (long k = 0; k < t.Rows(); ++k) {
    const QString& place = t.col[0][static_cast<std::size_t>(k)];
    if (place.size() <= 2) continue;
    const QStringList parts = place.mid(1, place.size() - 2).split(u'-');
    bool match = false;
    if (parts.size() == 1)
      match = ReadVal(parts[0]).v == e.Place;
    else if (parts.size() == 2)
      match = ReadVal(parts[0]).v <= e.Place && ReadVal(parts[1]).v >= e.Place;
    if (match) return t.col[1][static_cast<std::size_t>(k)];
  }
  return QString();
}

void ShowFront(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}

}  // namespace

// Rebuilds CurMatchShow from scratch with element 0 as a placeholder. Each current match with a
// start time gives an ordinary entry. Each with a last start and CLastFlg also gives a finished
// entry, which carries the last start time.
void Match::splitMatchInfo() {
  CurMatchShow.assign(1, CurMatchRec{});
  const int n = std::min<int>(CurMatchNum, static_cast<int>(CurMatch.size()) - 1);
  // A finished run's card is taller than a row and lies over the rows after
  // its own: the finished runs come after every coming or running match, so
  // the card never hides one.
  std::vector<CurMatchRec> finished;
  for (int i = 1; i <= n; ++i) {
    const CurMatchRec& cur = CurMatch[static_cast<std::size_t>(i)];
    if (!cur.StratTime.isEmpty()) {
      CurMatchShow.push_back(cur);
      // The copy's flag is cleared, so an ordinary entry is never read as finished even when its
      // source record has CLastFlg set.
      CurMatchShow.back().CLastFlg = false;
    }
    if (!cur.LStratTime.isEmpty() && cur.CLastFlg) {
      CurMatchRec last = cur;
      last.StratTime = cur.LStratTime;
      last.StratSec = cur.LStratSec;
      last.CLastFlg = true;
      // Sign-up state is zeroed, so a finished entry shows no sign-up count or stamp.
      last.CPstate = 0;
      last.CMstate = 0;
      last.SignNum = 0;
      finished.push_back(std::move(last));
    }
  }
  for (CurMatchRec& r : finished) CurMatchShow.push_back(std::move(r));
  // The count excludes the placeholder.
  CurMatchShowNum = static_cast<int16_t>(CurMatchShow.size() - 1);
}

// Returns false when there are no current matches, a link fails or no entry is left to show.
// Otherwise it fills one page and writes the corrected page back through the parameter.
bool Match::InitCurMatchShow(int16_t& page) {
  const int curNum = std::min<int>(CurMatchNum, static_cast<int>(CurMatch.size()) - 1);
  if (curNum < 1) return false;
  MainForm& f = *c.mainForm;
  MatchControls& u = Ui();

  // Linking the current matches to the configuration, once per new list.
  if (CurMatch[1].MatchIndex <= 0) {
    // A first record with MatchIndex at zero or below marks a list not yet linked. Each record is
    // looked up by CId, and a failed lookup returns false before the entries are rebuilt.
    for (int i = 1; i <= curNum; ++i) {
      CurMatchRec& cur = CurMatch[static_cast<std::size_t>(i)];
      const int16_t m = FindAllMatchIndex(cur.CId);
      cur.MatchIndex = m;
      if (m < 1) return false;
      const MatchRec& rec = AllMatch[static_cast<std::size_t>(m)];
      // CurMatchName ends as the name of the last record linked.
      CurMatchName = rec.MName;
      f.ImgShowMatch->SetiCaption(QStringLiteral("Tesk") + CurMatchName);
      u.ImgMatchListName->SetiCaption(CurMatchName);
      f.ImgShowMatch->refresh();
      u.ImgMatchListName->refresh();
      cur.LPrizeList = PrizeTable{};
      // The finished run's prize list starts blank, with as many rows as the configured table.
      cur.LPrizeList.Resize(rec.prizeTab.Rows());
      // Factor 0 makes the record's own PrizeRate scale the amounts.
      GetMatchPrizeText(cur.CId, 0, QString());
    }
    splitMatchInfo();
  }

  // Both halves of the panel start empty.
  auto picture = [this](int id, PictureCtl* w) { c.media.SetPictureFromRes(id, kGif, *w); };
  for (PictureCtl* w : {u.ImgUppage[0], u.ImgDownpage[0]}) w->hide();
  u.LblshowPage[0]->hide();
  SetCaption(u.LblshowPage[0], QStringLiteral("1/1"));
  for (PictureCtl* w : {u.ImgUppage[0], u.ImgDownpage[0]}) {
    w->setEnabled(false);
    PutTag(w, kZero);
  }
  picture(537, u.ImgUppage[0]);
  picture(540, u.ImgDownpage[0]);
  u.LMatchShow->hide();
  for (long k = 0; k <= 6; ++k) {
    u.LblInfoLMatch[k]->clear();
    u.LblInfoLMatch[k]->hide();
  }
  for (long j = 0; j <= 4; ++j) {
    PutTag(u.LblMathName[j], QString());
    for (QLabel* l : {u.LblMathName[j], u.LblMathStart[j], u.LblMathLeft[j], u.LblMathNum[j]})
      SetCaption(l, QString());
    PutTag(u.LblMathStart[j], QString());
    picture(522, u.ImgMatch[j]);
    PutTag(u.ImgMatch[j], kZero);
    u.ImgMatch[j]->hide();
  }
  u.ImgShowSign->hide();
  u.ImgSign->hide();
  SetCaption(u.LblShowName, QString());
  for (long k = 0; k <= 3; ++k) SetCaption(u.LblShowInfo[k], QString());
  for (QLabel* l : u.LblPrizeInfo) SetCaption(l, QString());
  SetCaption(u.LblNote, QString());
  SetCaption(u.LblShowLeftTime, QString());
  u.LblShowLeftTime->hide();

  const int showNum = std::min<int>(CurMatchShowNum, static_cast<int>(CurMatchShow.size()) - 1);
  // With no entries the page tag is cleared and every row stays hidden.
  if (showNum < 1) {
    PutTag(f.Pic_matchDetail, QString());
    return false;
  }

  // The page, corrected into 1..pages.
  if (page < 1) page = 1;
  // Example: with 7 entries, page 3 starts at 11, which is past 7, so it drops to page 2. Page 2
  // starts at 6 and shows entries 6 and 7.
  while ((page - 1) * kRowsPerPage + 1 > showNum) {
    if (page < 2) {
      page = 1;
      break;
    }
    --page;
  }
  const int s = (page - 1) * kRowsPerPage + 1;
  PutTag(f.Pic_matchDetail, Num(page));

  for (int j = 0; j < kRowsPerPage; ++j) {
    const CurMatchRec& e = CurMatchShow[static_cast<std::size_t>(s + j)];
    const MatchRec& a = LinkedMatch(*this, e.MatchIndex);
    u.ImgMatch[j]->show();
    if (!e.CLastFlg) {
      PutTag(u.LblMathName[j], Num(a.MId));
      SetCaption(u.LblMathName[j], QStringLiteral("Tesk") + a.MName);
      SetCaption(u.LblMathStart[j], e.StratTime);
      PutTag(u.LblMathStart[j], Num(s + j));
      // Time left and sign-up count are shown only for a coming or running entry with at least one
      // second left. The prefix is chosen by CMstate.
      QString left;
      QString num;
      if (e.LeftTime >= 1 && (e.CMstate == 0 || e.CMstate == 1)) {
        left =
            (e.CMstate == 0 ? QStringLiteral("距离开赛时间：") : QStringLiteral("距离结束时间：")) +
            TimeNumToStr(e.LeftTime, 0, G_MatchType);
        num = Num(e.SignNum) + QStringLiteral("人已报名");
      }
      SetCaption(u.LblMathLeft[j], left);
      SetCaption(u.LblMathNum[j], num);
      for (QLabel* l : {u.LblMathName[j], u.LblMathStart[j], u.LblMathLeft[j], u.LblMathNum[j]})
        ShowFront(l);
    } else {
      QWidget& card = *u.LMatchShow;
      // The card takes the row's place and covers the rows below it. It is one shared widget, so a
      // page holds at most one visible card.
      card.move(u.ImgMatch[j]->pos());
      CheckedArray<QLabel*, 0, 6>& line = u.LblInfoLMatch;
      PutTag(line[0], Num(a.MId));
      SetCaption(line[0], QStringLiteral("Tesk") + a.MName);
      SetCaption(line[1], e.SortTime);
      PutTag(line[1], Num(s + j));
      SetCaption(line[2], QStringLiteral("已结束"));
      // When SortTime is not the last start, the ranking belongs to another run. The line then
      // shows the last start, and the place and prize lines get a fixed text.
      if (e.SortTime != e.LStratTime) {
        SetCaption(line[1], e.LStratTime);
        SetCaption(line[3], QStringLiteral("未参赛"));
        SetCaption(line[4], QStringLiteral("未参赛"));
      } else {
        SetCaption(line[3], QStringLiteral("第") + Num(e.Place) + QStringLiteral("名"));
        // An empty prize reads as the fallback text instead of a blank line.
        const QString prize = PrizeOfPlace(e);
        SetCaption(line[4], prize.isEmpty() ? QStringLiteral("无") : prize);
      }
      SetCaption(line[5], e.LFirstName);
      SetCaption(line[6], e.LFirstPri);
      for (long k = 0; k <= 6; ++k) ShowFront(line[k]);
      ShowFront(&card);
    }
    // Stops at the last entry, so s + j never passes showNum on a short final page.
    if (s + j >= showNum) break;
  }
  // The card is a window of its own on the panel: it lies over every row
  // label, the rows drawn after it included.
  if (!u.LMatchShow->isHidden()) u.LMatchShow->raise();

  // The pager.
  const int pages = showNum / kRowsPerPage + (showNum % kRowsPerPage != 0 ? 1 : 0);
  // pages is a ceiling division, so 7 entries give 1 + 1 = 2. The value is stored in the tag and
  // read back for the test and the caption.
  PutTag(u.LblshowPage[0], Num(pages));
  if (TagInt(u.LblshowPage[0]) > 1) {
    for (PictureCtl* w : {u.ImgUppage[0], u.ImgDownpage[0]}) {
      w->show();
      w->setEnabled(true);
      PutTag(w, kZero);
    }
    picture(535, u.ImgUppage[0]);
    picture(538, u.ImgDownpage[0]);
    u.LblshowPage[0]->show();
  } else {
    for (PictureCtl* w : {u.ImgUppage[0], u.ImgDownpage[0]}) {
      w->hide();
      w->setEnabled(false);
    }
    u.LblshowPage[0]->hide();
  }
  // Example: page 2 of 2 reads "2/2". A single page reads "1/1" but stays hidden.
  SetCaption(u.LblshowPage[0], Num(page) + u'/' + TagText(u.LblshowPage[0]));
  return true;
}

// Copies the configured prize table into the current record's PrizeList, then rewrites each row's
// text in column 1 with the scaled count.
bool Match::GetMatchPrizeText(int32_t id, int32_t factor, const QString& start) {
  if (id < 1) return false;
  const int16_t i = FindCurMatchIndex(id);
  if (i < 1) return false;
  CurMatchRec& cur = CurMatch[static_cast<std::size_t>(i)];
  // A non-empty start must equal the record's start time, so a call for another run changes
  // nothing.
  if (!start.isEmpty() && start != cur.StratTime) return false;
  const int16_t m = cur.MatchIndex;
  if (m < 1 || m >= static_cast<int>(AllMatch.size())) return false;
  cur.PrizeList = AllMatch[static_cast<std::size_t>(m)].prizeTab;
  // Factor 0 takes the record's PrizeRate.
  const double f = factor != 0 ? factor : cur.PrizeRate;
  PrizeTable& t = cur.PrizeList;
  for (long k = 0; k < t.Rows(); ++k) {
    const QString& amount = t.at(2, k);
    const double per = ReadVal(amount).v;
    // Zero, negative and unreadable amounts are left unchanged.
    if (!(per > 0)) continue;
    const double pieces = std::trunc(f * per);
    // A count no Long holds is left as the configuration wrote it.
    if (!(std::fabs(pieces) <= std::numeric_limits<int32_t>::max())) continue;
    // Example: factor 1.5 and amount 3 give trunc(4.5) = 4. The phrase containing "3" is replaced
    // with a text of 4 pieces. A row whose text lacks the phrase stays as it is.
    t.at(1, k).replace(QStringLiteral("翡翠奖励×") + amount,
                       Num(static_cast<long>(pieces)) + QStringLiteral("个翡翠"),
                       Qt::CaseInsensitive);
  }
  return true;
}

// Tag 1 marks a row already showing its hover picture, so the picture is not reloaded on every
// move.
void Match::ImgMatch_MouseMove(int i) {
  MatchControls& u = Ui();
  if (i < 0 || i > 4) return;
  PictureCtl* row = u.ImgMatch[i];
  if (ReadVal(TagText(row)).v == 1) return;
  PutTag(row, QStringLiteral("1"));
  c.media.SetPictureFromRes(523, kGif, *row);
}

// The row's start label holds the entry index. It is checked against the shown entries and the
// configured matches before the detail is filled.
void Match::LblMathStart_Click(int i) {
  if (i < 0 || i > 4) return;
  const int16_t n = TagInt(Ui().LblMathStart[i]);
  const int showNum = std::min<int>(CurMatchShowNum, static_cast<int>(CurMatchShow.size()) - 1);
  if (n < 1 || n > showNum) return;
  const int16_t m = CurMatchShow[static_cast<std::size_t>(n)].MatchIndex;
  if (m < 1 || m > AllMatchNum) return;
  ShowMatchDetail(n);
}

}  // namespace qv

/*
 * Creates the controls of the match panel, the ranking panel, the match card and the banner strip.
 * Each is a hidden child of a main form widget, so Qt deletes it with that parent. Only the list
 * title is given a size here. Positions and pictures are left to the layout code.
 */
#include "match/match_controls.h"

#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

namespace {

// Hides a freshly made widget and returns it, so each creation stays a single expression.
template <typename T>
T* Hidden(T* w) {
  w->hide();
  return w;
}

}  // namespace

MatchControls::MatchControls(MainForm& f, Clock& clock) {
  QWidget* list = f.Pic_matchDetail;
  QWidget* sort = f.Pic_sortDetail;
  ImgMatchListName = Hidden(new inode_pic(list));
  ImgMatchListName->resize(81, 89);  // its picture is stretched over it
  // Five list rows, indexes 0..4, matching the bounds of the row arrays.
  for (long i = 0; i <= 4; ++i) {
    ImgMatch[i] = Hidden(new PictureCtl(list));
    LblMathName[i] = Hidden(new PlainLabel(list));
    LblMathStart[i] = Hidden(new PlainLabel(list));
    LblMathLeft[i] = Hidden(new PlainLabel(list));
    LblMathNum[i] = Hidden(new PlainLabel(list));
  }
  // Index 0 goes into the match panel, index 1 into the ranking panel.
  for (long i = 0; i <= 1; ++i) {
    QWidget* panel = i == 0 ? list : sort;
    ImgUppage[i] = Hidden(new PictureCtl(panel));
    ImgDownpage[i] = Hidden(new PictureCtl(panel));
    LblshowPage[i] = Hidden(new PlainLabel(panel));
    ImgCloseList[i] = Hidden(new PictureCtl(panel));
  }
  // The sign-up stamp stands at the title's right end: made before the title,
  // it lies behind it, so a long title stays whole in front of the stamp.
  ImgSign = Hidden(new PictureCtl(list));
  ImgShowSign = Hidden(new PictureCtl(list));
  LblServerTime = Hidden(new PlainLabel(list));
  LblShowName = Hidden(new PlainLabel(list));
  for (long k = 0; k <= 3; ++k) {
    LblShowTip[k] = Hidden(new PlainLabel(list));
    LblShowInfo[k] = Hidden(new PlainLabel(list));
  }
  LblNote = Hidden(new PlainLabel(list));
  LblPrizeTip = Hidden(new PlainLabel(list));
  // Only the first prize line is made here. Further lines are added below it as a prize table
  // needs them.
  LblPrizeInfo.push_back(Hidden(new PlainLabel(list)));
  LblShowLeftTime = Hidden(new PlainLabel(list));
  LMatchShow = Hidden(new QWidget(list));
  // The card's labels are children of LMatchShow, so they move and hide with the card.
  for (long k = 0; k <= 6; ++k) LblInfoLMatch[k] = Hidden(new PlainLabel(LMatchShow));
  ListSort = Hidden(new QListWidget(sort));
  LblSortTime = Hidden(new PlainLabel(sort));
  for (long k = 0; k <= 4; ++k) LblSortInfo[k] = Hidden(new PlainLabel(sort));
  ImgRefresh = Hidden(new PictureCtl(sort));
  moveWord1 = Hidden(new moveWord(clock, f.Pic1));
  pic_matchinfo = Hidden(new QWidget(f.Pic1));
}

}  // namespace qv

#pragma once
// The controls of the match panel, the ranking panel, the match card and the
// banner. They are created hidden and unplaced; the panel layout places them.
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/checked.h"

class QLabel;
class QListWidget;
class QWidget;

namespace qv {

class Clock;
class MainForm;
class PictureCtl;
class inode_pic;
class moveWord;

// One drawn text of the ranking list: the panel paints these.
struct SortPaintItem {
  QString text;
  int x = 0;
  int y = 0;
  uint32_t color = 0;  // 0x00BBGGRR
  int points = 12;     // font size
};

struct MatchControls {
  MatchControls(MainForm& f, Clock& clock);
  MatchControls(const MatchControls&) = delete;
  MatchControls& operator=(const MatchControls&) = delete;

  bool laidOut = false;  // the one-time layout has run

  // In Pic_matchDetail: the list.
  inode_pic* ImgMatchListName = nullptr;
  CheckedArray<PictureCtl*, 0, 4> ImgMatch{};
  CheckedArray<QLabel*, 0, 4> LblMathName{};
  CheckedArray<QLabel*, 0, 4> LblMathStart{};
  CheckedArray<QLabel*, 0, 4> LblMathLeft{};
  CheckedArray<QLabel*, 0, 4> LblMathNum{};
  // Element 0 in the match panel, element 1 in the ranking panel.
  CheckedArray<PictureCtl*, 0, 1> ImgUppage{};
  CheckedArray<PictureCtl*, 0, 1> ImgDownpage{};
  CheckedArray<QLabel*, 0, 1> LblshowPage{};
  CheckedArray<PictureCtl*, 0, 1> ImgCloseList{};
  // In Pic_matchDetail: the detail.
  QLabel* LblServerTime = nullptr;
  QLabel* LblShowName = nullptr;
  CheckedArray<QLabel*, 0, 3> LblShowTip{};
  CheckedArray<QLabel*, 0, 3> LblShowInfo{};
  QLabel* LblNote = nullptr;
  QLabel* LblPrizeTip = nullptr;
  std::vector<QLabel*> LblPrizeInfo;  // grows with the prize lines
  QLabel* LblShowLeftTime = nullptr;
  PictureCtl* ImgSign = nullptr;
  PictureCtl* ImgShowSign = nullptr;
  // The match card, in Pic_matchDetail.
  QWidget* LMatchShow = nullptr;
  CheckedArray<QLabel*, 0, 6> LblInfoLMatch{};
  // In Pic_sortDetail.
  QListWidget* ListSort = nullptr;
  QLabel* LblSortTime = nullptr;
  CheckedArray<QLabel*, 0, 4> LblSortInfo{};
  PictureCtl* ImgRefresh = nullptr;
  std::vector<SortPaintItem> sortPaint;  // the ranking page as drawn
  // On Pic1.
  moveWord* moveWord1 = nullptr;
  QWidget* pic_matchinfo = nullptr;  // the match room's score strip
};

}  // namespace qv

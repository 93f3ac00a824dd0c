#pragma once
// The emoticon picker `frmBiaoqing`: eight of the eighteen animated
// emoticons per page on three pages, a fee notice and the page buttons.
#include <QWidget>

#include "platform/checked.h"

class QLabel;

namespace qv {

class Clock;
class PictureCtl;
class ucAniGIF;

class frmBiaoqing : public QWidget {
  Q_OBJECT
 public:
  explicit frmBiaoqing(Clock& clock);
  QWidget* Pic_dynamicBQ = nullptr;
  QLabel* Label_tishi = nullptr;
  PictureCtl* Cmd_Dpp = nullptr;  // previous page
  QLabel* Lbl_Dcp = nullptr;      // page number
  PictureCtl* Cmd_Dnp = nullptr;  // next page
  CheckedArray<ucAniGIF*, 0, 7> ucAni_DBQ{};

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// Emoticon n (1..18) is GIF resource kDbqGifBase + n.
constexpr int kDbqGifBase = 667;
constexpr int kEmoticonCount = 18;

}  // namespace qv

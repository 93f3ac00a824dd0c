#pragma once
// The borderless main window and its controls. It holds controls only; the
// procedures that drive them live in the subsystem objects, and the table
// layout code places them.
#include <QWidget>
#include <functional>

#include "platform/checked.h"
#include "platform/windowed_layer.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace qv {

class PictureCtl;
class inode_pic;
class WebPane;

class MainForm : public QWidget {
  Q_OBJECT
 public:
  MainForm();

  // Window size and place in twips (15 to a pixel), as the layout code sets them.
  void SetTwipsGeometry(int left, int top, int width, int height);
  int TwipsWidth() const { return width() * 15; }
  int TwipsHeight() const { return height() * 15; }

  PictureCtl* Pic1 = nullptr;  // the table picture, on the table background
  PictureCtl* Pic2 = nullptr;  // the small-screen table background, never shown
  // The frame: the skin it is painted from, and the title-bar controls.
  QPixmap Skin;
  PictureCtl* ImgIcon = nullptr;
  CheckedArray<PictureCtl*, 0, 3> ImgClose{};  // 0 shows; 1..3 hold normal, hover, pressed
  CheckedArray<PictureCtl*, 0, 3> ImgMin{};
  QLabel* lcaption = nullptr;
  QLabel* LbMove = nullptr;  // drag bar
  // Frames the window from the skin at its current size and places the
  // title-bar controls.
  void DrawSkin();
  bool Framed() const { return framed_; }
  CheckedArray<PictureCtl*, 0, 135> MJ_Image{};
  PictureCtl* Host = nullptr;  // dealer marker
  QLabel* Zhuang = nullptr;    // dealer wind label
  CheckedArray<QListWidget*, 0, 1> Sysmsg{};
  QLineEdit* Chat = nullptr;
  WebPane* WebBrowser1 = nullptr;  // advertisement page
  WebPane* WebBrowser2 = nullptr;  // seat-change page
  QLabel* Location = nullptr;      // room caption
  CheckedArray<PictureCtl*, 0, 3> Tou{};
  PictureCtl* Time_Img = nullptr;
  QLabel* Number = nullptr;
  CheckedArray<PictureCtl*, 0, 4> Operation{};
  CheckedArray<PictureCtl*, 0, 8> AnNiu{};
  QLabel* LblShuffle = nullptr;
  PictureCtl* ImgShuffle = nullptr;
  CheckedArray<PictureCtl*, 0, 3> img_vip{};
  CheckedArray<PictureCtl*, 0, 3> Speak{};
  PictureCtl* Words = nullptr;
  QWidget* Pic_matchDetail = nullptr;
  QWidget* Pic_sortDetail = nullptr;
  // The shop's panels on the table: buying, the bet rules, the prize ranking.
  QWidget* Pic_buy = nullptr;
  QWidget* Pic_chipinfo = nullptr;
  QWidget* Pic_prizesort = nullptr;
  QWidget* Pic_prize = nullptr;  // the cigarette bet strip
  // The panels opened over the table (the five above, the VIP panel and the
  // props label) stay over the tiles and pictures raised after them.
  WindowedLayer tablePanels;
  PictureCtl* bt_prizesort = nullptr;  // opens the prize ranking
  // The props plug-in's chest and prize images, and its message label.
  CheckedArray<PictureCtl*, 0, 14> ImgProp{};
  QLabel* LbProp = nullptr;
  inode_pic* ImgShowMatch = nullptr;
  inode_pic* ImgShowSort = nullptr;
  CheckedArray<PictureCtl*, 0, 3> ucAni_BBQS{};
  CheckedArray<QLabel*, 0, 3> Nid{};     // seat names
  CheckedArray<QLabel*, 0, 3> Cash{};    // seat gold
  CheckedArray<QLabel*, 0, 3> Level{};   // seat level titles
  CheckedArray<PictureCtl*, 0, 3> OK{};  // ready marks
  PictureCtl* Vundo = nullptr;           // wild-tile frame
  PictureCtl* VundoImg = nullptr;        // its resting picture, never shown
  PictureCtl* QV_Image = nullptr;        // the wild tile
  QLabel* lbwealth = nullptr;
  PictureCtl* Imgwealth = nullptr;
  PictureCtl* ImgOpenMatchBtn = nullptr;
  QLabel* lbl_matchtime = nullptr;
  CheckedArray<PictureCtl*, 1, 3> Picture_ani{};  // the game-start animation's pictures
  // Player side of the table.
  PictureCtl* img_vipshow = nullptr;
  PictureCtl* img_buyvip = nullptr;
  PictureCtl* img_vipclose = nullptr;
  PictureCtl* ImgJadeExch = nullptr;
  PictureCtl* ImgJadeTask = nullptr;
  PictureCtl* Bank = nullptr;         // props warehouse
  PictureCtl* Img_chip_bt = nullptr;  // cigarette bet confirm; its "Tag" property "0" = not pressed
  CheckedArray<QLabel*, 0, 3> lbl_score{};
  CheckedArray<QLabel*, 0, 3> lbl_sort{};
  CheckedArray<QLabel*, 0, 2> lbl_matchinfo{};
  PictureCtl* Img_bg = nullptr;
  PictureCtl* bombPlayer = nullptr;
  PictureCtl* imgLocation = nullptr;
  PictureCtl* imgword1 = nullptr;  // emoticon button
  PictureCtl* imgword2 = nullptr;  // quick-phrase button
  // Play controls.
  PictureCtl* ZhiNan = nullptr;                 // compass
  CheckedArray<PictureCtl*, 0, 15> SZ_Image{};  // dice picture store
  CheckedArray<PictureCtl*, 0, 1> Sai_Image{};  // the two thrown dice
  CheckedArray<PictureCtl*, 0, 3> img_TeskOne{};
  CheckedArray<PictureCtl*, 0, 3> img_TeskTwo{};
  CheckedArray<PictureCtl*, 0, 3> img_TeskThree{};
  CheckedArray<PictureCtl*, 0, 3> pic_TeskFact{};
  CheckedArray<PictureCtl*, 0, 3> pic_TeskDummy{};
  CheckedArray<PictureCtl*, 0, 3> pic_peng{};
  CheckedArray<PictureCtl*, 0, 5> Chi{};
  CheckedArray<PictureCtl*, 0, 4> Gang{};
  QLabel* Lbchat = nullptr;
  PictureCtl* Bird = nullptr;     // brand picture
  QLabel* Proponeself = nullptr;  // props hot area over the own avatar
  PictureCtl* imgBeishu = nullptr;
  QLabel* lblDifen = nullptr;
  CheckedArray<PictureCtl*, 0, 1> imgsezi{};
  CheckedArray<QLabel*, 0, 2> lbfont{};

  // Asked at each minimise; when false the window is hidden instead, since
  // nothing would take a minimised window off the screen.
  std::function<bool()> canIconify;
  void setVisible(bool visible) override;

 Q_SIGNALS:
  void resized();
  void closing();

 private:
  void CreatePlayerSideControls();
  void CreatePlayControls();
  void CreateTitleControls();
  bool MinimizeHides() const;
  // The frame is painted from the skin's slices as the window paints: a
  // whole-window picture of it would cost megabytes for a thin border.
  bool framed_ = false;

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace qv

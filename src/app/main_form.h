#pragma once
// The borderless main window and its controls. It holds controls only; the
// procedures that drive them live in the subsystem objects, and the table
// layout code places them.
#include <QWidget>

#include "platform/checked.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace qv {

class PictureCtl;
class WebPane;

class MainForm : public QWidget {
  Q_OBJECT
 public:
  MainForm();

  // Window size and place in twips (15 to a pixel), as the layout code sets them.
  void SetTwipsGeometry(int left, int top, int width, int height);
  int TwipsWidth() const { return width() * 15; }
  int TwipsHeight() const { return height() * 15; }

  PictureCtl* Pic1 = nullptr;  // the table picture
  PictureCtl* Pic2 = nullptr;  // the small-screen table background, never shown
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
  PictureCtl* ImgShowMatch = nullptr;
  PictureCtl* ImgShowSort = nullptr;
  CheckedArray<PictureCtl*, 0, 3> ucAni_BBQS{};
  CheckedArray<QLabel*, 0, 3> Nid{};    // seat names
  CheckedArray<QLabel*, 0, 3> Cash{};   // seat gold
  CheckedArray<QLabel*, 0, 3> Level{};  // seat level titles
  CheckedArray<PictureCtl*, 0, 3> OK{};  // ready marks
  PictureCtl* Vundo = nullptr;     // wild-tile frame
  PictureCtl* VundoImg = nullptr;  // its resting picture, never shown
  PictureCtl* QV_Image = nullptr;  // the wild tile
  QLabel* lbwealth = nullptr;
  PictureCtl* Imgwealth = nullptr;
  PictureCtl* ImgOpenMatchBtn = nullptr;
  QLabel* lbl_matchtime = nullptr;
  CheckedArray<PictureCtl*, 1, 3> Picture_ani{};  // the game-start animation's pictures

 Q_SIGNALS:
  void resized();
  void closing();

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};

}  // namespace qv

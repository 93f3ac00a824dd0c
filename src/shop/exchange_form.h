#pragma once
// The jade-exchange catalogue: a topmost window listing twenty prizes eight
// a page, with a pager, an exchange button that opens the platform's exchange
// page and a member button that opens the signed member page. It is moved by
// dragging its background and closed by a hotspot in its top right corner.
#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/checked.h"

class QLabel;

namespace qv {

class Media;
class PictureCtl;

class ExchangeForm : public QWidget {
 public:
  // What the buttons open: the exchange page, the member page (empty when the
  // own account has no name), and how an address is opened.
  struct Links {
    std::function<QUrl()> exchangePage;
    std::function<QUrl()> memberPage;
    std::function<void(const QUrl&)> open;
  };
  struct ExchangeItem {
    QStringList lines;  // the name, then the detail lines
    int16_t picId = 0;
  };
  static constexpr int kPageSize = 8;

  ExchangeForm(QWidget* owner, Media& media, Links links);

  PictureCtl* background = nullptr;
  CheckedArray<PictureCtl*, 0, 8> imglist{};       // cell frames; 0 the hidden template
  CheckedArray<PictureCtl*, 0, 8> exchangelist{};  // prize pictures
  CheckedArray<QLabel*, 0, 8> title1{};            // prize names
  CheckedArray<QLabel*, 0, 8> title2{};            // detail lines
  PictureCtl* scroll = nullptr;
  PictureCtl* pageDown = nullptr;
  PictureCtl* pageUp = nullptr;
  QLabel* page = nullptr;
  QLabel* help = nullptr;
  PictureCtl* exchange = nullptr;
  PictureCtl* img_buyvip = nullptr;
  QLabel* Label_close = nullptr;

  std::vector<ExchangeItem> exchangeItems;
  int32_t maxItemIndex = -1;
  int16_t pageCount = 0;
  int16_t curPage = 0;

  // Centres the window over its owner.
  void CentreOverOwner();
  void ShowExchangePage(int16_t pageNo);
  void pageDown_Click();
  void pageUp_Click();
  void exchange_MouseDown();
  void exchange_MouseUp();
  void img_buyvip_MouseDown();
  void img_buyvip_MouseUp();
  void Label_close_Click() { hide(); }
  // Dragging by hand: positions in the window's pixels at the press, global
  // pointer positions while moving.
  void Form_MouseDown(const QPoint& local);
  void Form_MouseMove(const QPoint& global);
  void Form_MouseUp() { isMoving = false; }
  bool Moving() const { return isMoving; }

 private:
  void InitExchangeLayout();
  void InitExchangeItems();
  // A caption centred under cell k, its top at top.
  void PlaceCaption(QLabel* caption, int k, int top);

  Media& media_;
  Links links_;
  bool isMoving = false;
  QPoint move_;  // the press point, window pixels
  int layoutTop = 0, layoutLeft = 0, layoutGapY = 0, layoutGapX = 0;
};

}  // namespace qv

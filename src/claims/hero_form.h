#pragma once
// The session record window "英雄榜": one row per finished hand with each
// seat's score change, the seats' avatars and names above and running totals
// below. Double-clicking a row asks the owner to show that hand again.
#include <QWidget>
#include <functional>

#include "platform/checked.h"

class QLabel;
class QListWidget;

namespace qv {

class PictureCtl;

class HeroForm : public QWidget {
  Q_OBJECT
 public:
  HeroForm();  // created hidden; 655 x 454 client pixels

  QListWidget* Num = nullptr;                // hand numbers
  CheckedArray<QListWidget*, 0, 3> Grade{};  // per-seat score changes
  CheckedArray<PictureCtl*, 0, 3> Tou{};
  CheckedArray<QLabel*, 0, 3> ID{};
  QLabel* Label1 = nullptr;  // "点击查看明细"
  QLabel* Label2 = nullptr;  // "输赢总分："
  CheckedArray<QLabel*, 0, 3> sumScore{};
  CheckedArray<PictureCtl*, 0, 1> Image1{};  // both hide the window

  // Double-click on a row of Num or any Grade list: n = the selected row + 1,
  // 0 when no row is selected. Set by the owner; runs at its event boundary.
  std::function<void(int n)> onShowHand;
};

}  // namespace qv

/*
 * Builds the hand-record window: a painted background, five record lists kept in step, avatars,
 * names and totals, and two signs that hide the window. Design draws a header cell, panel and
 * total cell behind each list from the same kListRects that place the lists, so the picture and
 * the widgets line up. Each RecordList reports a press after Qt has updated its selection, and the
 * handler copies that row to the other four lists so the columns act as one table. A double-click
 * passes the row + 1 to onShowHand.
 */
#include "claims/hero_form.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "claims/form_window.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

namespace {
constexpr int kWidth = 655;
constexpr int kHeight = 454;
const QColor kTotalText(255, 0, 0);

// The window was laid out in twips; 15 to a pixel.
constexpr QRect Twips(int left, int top, int width, int height) {
  // Integer division truncates. For example, Twips(90, 1140, 1845, 4650) gives (6, 76, 123, 310).
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Num, then Grade(0..3).
constexpr QRect kListRects[5] = {
    Twips(90, 1140, 1845, 4650),   Twips(2010, 1140, 1845, 4650), Twips(3930, 1140, 1875, 4650),
    Twips(5880, 1140, 1935, 4650), Twips(7920, 1140, 1815, 4650),
};
constexpr int kTouLeft[4] = {2040, 3960, 5880, 7920};
constexpr int kIdLeft[4] = {2640, 4560, 6480, 8520};
constexpr int kSumLeft[4] = {2160, 4080, 6000, 8040};
constexpr QRect kDashRect = Twips(9120, 120, 315, 255);
constexpr QRect kCrossRect = Twips(9450, 120, 285, 255);

QPixmap Design() {
  QPixmap pm = BlankDesign(kWidth, kHeight);
  QPainter p(&pm);
  for (const QRect& list : kListRects) {
    // Each cell is 2 pixels wider than its list on each side. For the first list that is x 4,
    // width 127. The panel also reaches 3 pixels above and below the list.
    const int left = list.left() - 2;
    const int width = list.width() + 4;
    DrawHeaderCell(p, QRect(left, 20, width, 52));
    DrawPanel(p, list.adjusted(-2, -3, 2, 3));
    DrawTotalCell(p, QRect(left, 400, width, 42));
  }
  DrawOrnament(p, kWidth / 2, 3);
  DrawMinimiseSign(p, kDashRect);
  DrawCloseSign(p, kCrossRect);
  return pm;
}

// Returns -1 when nothing is selected; with single selection there is at most one item.
int SelectedRow(const QListWidget* list) {
  const auto items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.front());
}

void SelectRow(QListWidget* list, int row) {
  // An out-of-range row, including -1, clears the selection, so a row that a shorter list lacks
  // leaves that list unselected.
  if (row < 0 || row >= list->count()) {
    list->clearSelection();
    return;
  }
  // ClearAndSelect replaces any earlier selection, and scrolling keeps the matching row in view.
  list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  list->scrollToItem(list->item(row));
}

// A record column: reports presses and double-clicks after the list itself
// has updated its selection.
class RecordList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void()> onPress;
  std::function<void()> onDoubleClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The base handler runs first, so onPress reads the selection the click just made.
    QListWidget::mousePressEvent(e);
    if (onPress) onPress();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QListWidget::mouseDoubleClickEvent(e);
    // Only a left double-click reports; the base handler still runs for every button.
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
  }
};

RecordList* NewList(QWidget* parent, const QRect& r) {
  auto* list = new RecordList(parent);
  list->setGeometry(r);
  list->setFont(FormFont(10.5, true));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  QPalette pal = list->palette();
  pal.setColor(QPalette::Base, FormListBack());
  list->setPalette(pal);
  return list;
}

QLabel* NewLabel(QWidget* parent, const QRect& r, const QColor& text, double pointSize,
                 const QString& caption = {}) {
  auto* label = new PlainLabel(caption, parent);
  label->setGeometry(r);
  StyleFormLabel(label, text, pointSize);
  return label;
}
}  // namespace

HeroForm::HeroForm() {
  MakeFormWindow(*this, kWidth, kHeight);
  setWindowTitle(QStringLiteral("英雄榜"));
  SetDesign(*this, &Design);
  // The lists are children but not handles, so pressing them selects rows without moving the
  // window.
  auto* drag = new WindowDrag(this);

  RecordList* lists[5];
  for (int i = 0; i < 5; ++i) lists[i] = NewList(this, kListRects[i]);
  Num = lists[0];
  for (long i = 0; i <= 3; ++i) Grade[i] = lists[i + 1];
  for (RecordList* list : lists) {
    // The pressed list is skipped, and Num is handled apart because it is not in Grade. For
    // example, pressing row 4 of Grade[2] selects row 4 in Num and in Grade 0, 1 and 3.
    list->onPress = [this, list] {
      const int row = SelectedRow(list);
      if (list != Num) SelectRow(Num, row);
      for (QListWidget* grade : Grade)
        if (grade != list) SelectRow(grade, row);
    };
    list->onDoubleClick = [this, list] {
      // Row 0 asks for hand 1.
      if (onShowHand) onShowHand(SelectedRow(list) + 1);
    };
  }

  for (long i = 0; i <= 3; ++i) {
    Tou[i] = new PictureCtl(this);
    Tou[i]->setGeometry(Twips(kTouLeft[i], 360, 615, 615));
    Tou[i]->SetStretch(true);
    drag->AddHandle(Tou[i]);
    ID[i] = NewLabel(this, Twips(kIdLeft[i], 480, 570, 210), FormNameText(), 10.5,
                     QStringLiteral("玩家%1").arg(i));
    drag->AddHandle(ID[i]);
    // The totals and Label2 are not handles, so presses on them never move the window.
    sumScore[i] = NewLabel(this, Twips(kSumLeft[i], 6120, 1695, 375), kTotalText, 12);
  }
  Label1 = NewLabel(this, Twips(240, 480, 1350, 210), FormNameText(), 10.5,
                    QStringLiteral("点击查看明细"));
  drag->AddHandle(Label1);
  Label2 =
      NewLabel(this, Twips(480, 6120, 1455, 375), kTotalText, 12, QStringLiteral("输赢总分："));

  const QRect signs[2] = {kDashRect, kCrossRect};
  for (long i = 0; i <= 1; ++i) {
    Image1[i] = new PictureCtl(this);
    Image1[i]->setGeometry(signs[i]);
    Image1[i]->setCursor(Qt::PointingHandCursor);
    // Each sign consumes its presses, so clicking it hides the window and never drags it.
    HideOnClick(Image1[i], this);
  }
}

}  // namespace qv

/*
 * Tests two frameless Qt windows, ScoreForm and HeroForm: where their controls sit and whether
 * they start hidden, a background picture that exists only once the window has been shown, tile
 * slots created once only, list text colours, sign clicks that hide the window, and which children
 * let the user drag the window. Place shows a window at a fixed point. DragBy then presses on a
 * child, moves the mouse and releases, and measures how far the window moved. The HeroRowsTest
 * fixture fills all five HeroForm columns and records every hand number passed to onShowHand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "platform/controls.h"
#include "platform/run_time_error.h"

namespace qv::test {
namespace {

// Fixed start point: drag tests compare the window's final position against it.
const QPoint kWindowAt(100, 80);

// Shows the window at a known place with its lists laid out.
void Place(QWidget& w) {
  w.move(kWindowAt);
  w.show();
  // Lets the show and move take effect before the position is read. The ASSERT_EQ below returns
  // only from Place, so the calling test keeps running.
  QApplication::processEvents();
  ASSERT_EQ(w.pos(), kWindowAt);
}

// Presses on `source`, moves the mouse through `steps` (offsets from the press
// point) with the button held, releases; returns how far the window moved.
QPoint DragBy(QWidget& window, QWidget* source, QPoint at, Qt::MouseButton button,
              std::initializer_list<QPoint> steps) {
  const QPoint before = window.pos();
  // The window's global top-left before the drag, used to offset each step by however far the
  // window has already moved.
  const QPoint origin = window.mapToGlobal(QPoint());
  QTest::mousePress(source, button, {}, at);
  for (QPoint step : steps) {
    // Steps are from the press point on the screen, wherever the window went.
    const QPoint moved = window.mapToGlobal(QPoint()) - origin;
    // Example: press at (10,10), then steps (15,4) and (37,-21). If the window followed the first
    // step, moved is (15,4), so the second move goes to local (32,-15). That is still global
    // origin+(47,-11), the press point plus the step.
    QTest::mouseMove(source, at + step - moved);
  }
  QTest::mouseRelease(source, button, {}, at);
  // Zero when the source does not drag the window.
  return window.pos() - before;
}

// A move with a button held that belongs to no press on this window.
void StrayMove(QWidget* w, QPoint at) {
  // Reports the left button as held with no press before it, so a window that kept its drag state
  // past the release would move here.
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &e);
}

int SelectedRow(const QListWidget* list) {
  const auto items = list->selectedItems();
  // -1 when no item is selected.
  return items.isEmpty() ? -1 : list->row(items.front());
}

bool RowVisible(const QListWidget* list, int row) {
  // True only when the row's whole rectangle lies inside the viewport; a partly visible row counts
  // as hidden.
  return list->viewport()->rect().contains(list->visualItemRect(list->item(row)));
}

void Fill(QListWidget* list, int rows) {
  // Row r gets the text r*7-20, so the rows read "-20", "-13", and so on.
  for (int r = 0; r < rows; ++r) list->addItem(QString::number(r * 7 - 20));
}

QPoint RowPoint(const QListWidget* list, int row) {
  // Gives viewport coordinates, so it is only useful for a row already scrolled into view.
  return list->visualItemRect(list->item(row)).center();
}

// Whether any pixel in the area is close to the colour (text is antialiased).
bool HasInk(const QImage& image, const QRect& area, const QColor& c) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      // Each channel must lie within 24 of the target to allow for antialiasing. An empty area
      // returns false.
      if (std::abs(p.red() - c.red()) < 24 && std::abs(p.green() - c.green()) < 24 &&
          std::abs(p.blue() - c.blue()) < 24)
        return true;
    }
  return false;
}

// --- ScoreForm ---

TEST(ScoreFormTest, StartsHiddenWithItsControlsInPlace) {
  ScoreForm f;
  EXPECT_TRUE(f.isHidden());
  EXPECT_EQ(f.size(), QSize(636, 451));
  EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
  const struct {
    QWidget* w;
    QRect at;
    bool hidden;
  } cases[] = {
      {f.State[0], {6, 74, 148, 243}, false},  {f.State[3], {481, 74, 149, 243}, false},
      {f.State[4], {8, 328, 147, 26}, false},  {f.State[6], {320, 328, 151, 26}, false},
      {f.yifupai[0], {24, 376, 40, 61}, true}, {f.yifupai[1], {72, 376, 40, 61}, true},
      {f.ImageBj, {312, 376, 44, 65}, true},   {f.Tou[2], {328, 25, 45, 41}, false},
      {f.Image1[0], {584, 8, 19, 23}, false},  {f.Image1[1], {608, 8, 23, 21}, false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(k.w->geometry(), k.at) << k.w->metaObject()->className();
    // Streams the expected position so a failing case can be told apart.
    EXPECT_EQ(k.w->isHidden(), k.hidden) << k.at.x() << "," << k.at.y();
  }
  const int idLeft[] = {56, 216, 376, 536};
  // Names lie 160 pixels apart, all at y 38.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.ID[i]->pos(), QPoint(idLeft[i], 38));
  // Slots 2 to 19 stay null until CreateTileSlots is called.
  for (int i = 2; i <= 19; ++i) EXPECT_EQ(f.yifupai[i], nullptr);
  EXPECT_TRUE(f.yifupai[1]->Stretch());
  EXPECT_EQ(f.Image1[1]->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ScoreFormTest, BothWindowsDrawTheirDesignsOnlyAsTheyFirstShow) {
  ScoreForm score;
  HeroForm hero;
  // Polishing without showing must not create the background picture.
  QCoreApplication::processEvents();  // both polished, neither shown
  for (QWidget* w : {static_cast<QWidget*>(&score), static_cast<QWidget*>(&hero)}) {
    EXPECT_TRUE(w->palette().brush(QPalette::Window).texture().isNull())
        << "a window never shown holds no picture of its design";
    w->show();
    // After show the picture matches the window's size.
    EXPECT_EQ(w->palette().brush(QPalette::Window).texture().size(), w->size());
    EXPECT_TRUE(w->autoFillBackground());
  }
}

TEST(ScoreFormTest, CreateTileSlotsAddsTheRowOnce) {
  ScoreForm f;
  f.CreateTileSlots();
  std::vector<PictureCtl*> made;
  for (int k = 2; k <= 19; ++k) {
    ASSERT_NE(f.yifupai[k], nullptr) << k;
    // Slots continue the row after slot 1 at x 72, 40 pixels apart: slot 2 is at 112 and slot 19
    // at 792.
    EXPECT_EQ(f.yifupai[k]->geometry(), QRect(72 + (k - 1) * 40, 376, 40, 61)) << k;
    EXPECT_TRUE(f.yifupai[k]->isHidden()) << k;
    EXPECT_TRUE(f.yifupai[k]->Stretch()) << k;
    made.push_back(f.yifupai[k]);
  }
  f.CreateTileSlots();
  // A second call keeps the same controls instead of making new ones.
  for (int k = 2; k <= 19; ++k) EXPECT_EQ(f.yifupai[k], made[k - 2]) << k;
  // The total of 27 picture children shows the second call added none.
  EXPECT_EQ(f.findChildren<PictureCtl*>().size(), 20u + 1 + 4 + 2);
}

TEST(ScoreFormTest, ListColourKeepsTheValueAndColoursOldAndNewItems) {
  ScoreForm f;
  // Defaults: lists 0 to 3 start at 0 and lists 4 to 7 at 255.
  for (int i = 0; i <= 7; ++i) EXPECT_EQ(f.ListColor(i), i < 4 ? 0 : 255) << i;
  Place(f);
  const struct {
    int list;
    int32_t value;
    QColor shown;
  } cases[] = {
      {0, 0, Qt::black},
      {1, 0xFF00, QColor(0, 255, 0)},
      {2, 0x123456, QColor(0x56, 0x34, 0x12)},
      {7, static_cast<int32_t>(0x80000008), Qt::black},  // a system colour, was red
      {4, 0xFF, QColor(255, 0, 0)},
      {5, 0xFF0000, QColor(0, 0, 255)},
  };
  for (const auto& k : cases) {
    QListWidget* list = f.State[k.list];
    // Adding one item before and one after SetListColor checks that both existing and new items
    // take the colour.
    list->addItem(QStringLiteral("8888 WWWW"));
    f.SetListColor(k.list, k.value);
    list->addItem(QStringLiteral("8888 WWWW"));
    QApplication::processEvents();
    EXPECT_EQ(f.ListColor(k.list), k.value);
    for (int row = 0; row < 2; ++row) {
      list->scrollToItem(list->item(row));
      QApplication::processEvents();
      // Clipped to the viewport so only pixels actually drawn are searched.
      const QRect area = list->visualItemRect(list->item(row)) & list->viewport()->rect();
      ASSERT_FALSE(area.isEmpty()) << k.list << " row " << row;
      const QImage shot = list->viewport()->grab().toImage();
      EXPECT_TRUE(HasInk(shot, area, k.shown)) << k.list << " row " << row;
      // The check for no red is skipped when red is the expected colour.
      if (k.shown != QColor(255, 0, 0)) {
        EXPECT_FALSE(HasInk(shot, area, QColor(255, 0, 0))) << k.list << " row " << row;
      }
    }
  }
  // Index 8 lies past lists 0 to 7, so the call must throw.
  EXPECT_THROW(f.SetListColor(8, 0), RunTimeError);
}

TEST(ScoreFormTest, SignsHideTheWindowAndKeepItsContents) {
  for (int i = 0; i <= 1; ++i) {
    ScoreForm f;
    Place(f);
    f.State[2]->addItem(QStringLiteral("自摸 +8"));
    // A right click must leave the window open; only the left click below hides it.
    QTest::mouseClick(f.Image1[i], Qt::RightButton);
    EXPECT_TRUE(f.isVisible()) << i;
    QTest::mouseClick(f.Image1[i], Qt::LeftButton);
    EXPECT_TRUE(f.isHidden()) << i;
    EXPECT_EQ(f.State[2]->count(), 1);
  }
}

TEST(ScoreFormTest, DragsFromBackgroundListsAvatarsAndNamesOnly) {
  const struct {
    const char* name;
    std::function<QWidget*(ScoreForm&)> source;
    QPoint at;
    Qt::MouseButton button;
    bool moves;
  } cases[] = {
      {"background", [](ScoreForm& f) { return &f; }, {2, 200}, Qt::LeftButton, true},
      {"background under a hidden tile",
       [](ScoreForm& f) { return &f; },
       {30, 380},
       Qt::RightButton,
       true},
      {"score list",
       [](ScoreForm& f) { return f.State[1]->viewport(); },
       {20, 20},
       Qt::LeftButton,
       true},
      {"final line",
       [](ScoreForm& f) { return f.State[7]->viewport(); },
       {5, 5},
       Qt::MiddleButton,
       true},
      {"avatar", [](ScoreForm& f) { return f.Tou[0]; }, {10, 10}, Qt::RightButton, true},
      {"name",
       [](ScoreForm& f) {
         f.ID[3]->setText(QStringLiteral("玩家"));  // as wide as its name
         return f.ID[3];
       },
       {3, 3},
       Qt::LeftButton,
       true},
      {"tile",
       [](ScoreForm& f) {
         // Shown so the press lands on the tile rather than on the form behind it.
         f.yifupai[1]->show();
         return f.yifupai[1];
       },
       {10, 10},
       Qt::LeftButton,
       false},
      {"close sign", [](ScoreForm& f) { return f.Image1[1]; }, {5, 5}, Qt::RightButton, false},
      {"minimise sign", [](ScoreForm& f) { return f.Image1[0]; }, {5, 5}, Qt::LeftButton, false},
  };
  for (const auto& k : cases) {
    ScoreForm f;
    Place(f);
    QWidget* source = k.source(f);
    const QPoint moved = DragBy(f, source, k.at, k.button, {{15, 4}, {37, -21}});
    // A moving source carries the window by the last step.
    EXPECT_EQ(moved, k.moves ? QPoint(37, -21) : QPoint()) << k.name;
    // Sent after the release, so the window must stay where the drag left it.
    StrayMove(source, k.at);
    EXPECT_EQ(f.pos(), kWindowAt + moved) << k.name;
  }
}

// --- HeroForm ---

TEST(HeroFormTest, StartsHiddenWithItsControlsInPlace) {
  HeroForm f;
  EXPECT_TRUE(f.isHidden());
  EXPECT_EQ(f.size(), QSize(655, 454));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("英雄榜"));
  const struct {
    QWidget* w;
    QRect at;
  } cases[] = {
      {f.Num, {6, 76, 123, 310}},        {f.Grade[0], {134, 76, 123, 310}},
      {f.Grade[1], {262, 76, 125, 310}}, {f.Grade[2], {392, 76, 129, 310}},
      {f.Grade[3], {528, 76, 121, 310}}, {f.Tou[1], {264, 24, 41, 41}},
      {f.ID[2], {432, 32, 38, 14}},      {f.Label1, {16, 32, 90, 14}},
      {f.Label2, {32, 408, 97, 25}},     {f.sumScore[3], {536, 408, 113, 25}},
      {f.Image1[0], {608, 8, 21, 17}},   {f.Image1[1], {630, 8, 19, 17}},
  };
  for (const auto& k : cases)
    EXPECT_EQ(k.w->geometry(), k.at) << k.w->metaObject()->className() << " " << k.at.x();
  for (int i = 0; i < 4; ++i) {
    // Default names are "玩家0" to "玩家3".
    EXPECT_EQ(f.ID[i]->text(), QStringLiteral("玩家%1").arg(i));
    EXPECT_TRUE(f.sumScore[i]->text().isEmpty());
    EXPECT_EQ(f.Grade[i]->selectionMode(), QAbstractItemView::SingleSelection);
  }
  EXPECT_EQ(f.Label1->text(), QStringLiteral("点击查看明细"));
  EXPECT_EQ(f.Label2->text(), QStringLiteral("输赢总分："));
  EXPECT_EQ(f.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(HeroFormTest, SignsHideTheWindowAndKeepItsContents) {
  for (int i = 0; i <= 1; ++i) {
    HeroForm f;
    Place(f);
    Fill(f.Num, 3);
    f.sumScore[1]->setText(QStringLiteral("-12"));
    QTest::mouseClick(f.Image1[i], Qt::LeftButton);
    EXPECT_TRUE(f.isHidden()) << i;
    EXPECT_EQ(f.Num->count(), 3);
    EXPECT_EQ(f.sumScore[1]->text(), QStringLiteral("-12"));
  }
}

class HeroRowsTest : public ::testing::Test {
 protected:
  HeroForm f;
  std::vector<int> shown;

  void SetUp() override {
    // Forty rows make each list scroll, so rows 30 and 39 start out of view.
    for (QListWidget* list : Lists()) Fill(list, 40);
    // Records each hand the form asks for, so tests can check the count and the numbers.
    f.onShowHand = [this](int n) { shown.push_back(n); };
    Place(f);
  }
  std::vector<QListWidget*> Lists() {
    return {f.Num, f.Grade[0], f.Grade[1], f.Grade[2], f.Grade[3]};
  }
  void Press(QListWidget* list, int row) {
    // Scrolls first so RowPoint gives a point inside the viewport.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
  }
};

TEST_F(HeroRowsTest, APressInOneColumnSelectsThatRowInAllAndScrollsToIt) {
  const struct {
    QListWidget* pressed;
    int row;
  } cases[] = {{f.Grade[2], 30}, {f.Num, 30}, {f.Num, 5}, {f.Grade[0], 39}, {f.Grade[3], 0}};
  for (const auto& k : cases) {
    // Resets every column so only the press can bring the row into view elsewhere.
    for (QListWidget* list : Lists()) list->scrollToTop();
    Press(k.pressed, k.row);
    for (QListWidget* list : Lists()) {
      EXPECT_EQ(SelectedRow(list), k.row) << k.row;
      EXPECT_TRUE(RowVisible(list, k.row)) << k.row;
    }
  }
  // Single clicks never ask for a hand.
  EXPECT_TRUE(shown.empty());
}

TEST_F(HeroRowsTest, DoubleClickAsksForTheSelectedHand) {
  int row = 3;
  for (QListWidget* list : Lists()) {
    Press(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
    ASSERT_EQ(shown.size(), 1u);
    // The hand number is the row plus one: rows 3, 11, 19, 27 and 35 across the five lists ask for
    // hands 4, 12, 20, 28 and 36.
    EXPECT_EQ(shown[0], row + 1);
    shown.clear();
    row += 8;
  }
}

TEST_F(HeroRowsTest, DoubleClickWithNoRowSelectedAsksForHandZero) {
  for (QListWidget* list : Lists()) {
    list->clear();
    list->addItem(QStringLiteral("1"));
  }
  QListWidget* list = f.Grade[1];
  // Five pixels above the viewport's bottom edge, below the only row, so the double click selects
  // nothing.
  const QPoint below(10, list->viewport()->height() - 5);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
  EXPECT_EQ(shown, std::vector<int>{0});
}

TEST(HeroFormTest, DragsFromBackgroundAvatarsNamesAndTheHintButNotLists) {
  const struct {
    const char* name;
    std::function<QWidget*(HeroForm&)> source;
    QPoint at;
    Qt::MouseButton button;
    bool moves;
  } cases[] = {
      {"background", [](HeroForm& f) { return &f; }, {131, 200}, Qt::LeftButton, true},
      {"hint", [](HeroForm& f) { return f.Label1; }, {5, 5}, Qt::LeftButton, true},
      {"hint, right button", [](HeroForm& f) { return f.Label1; }, {40, 5}, Qt::RightButton, true},
      {"name", [](HeroForm& f) { return f.ID[1]; }, {5, 5}, Qt::LeftButton, true},
      {"avatar", [](HeroForm& f) { return f.Tou[3]; }, {20, 20}, Qt::LeftButton, true},
      {"hand numbers",
       [](HeroForm& f) { return f.Num->viewport(); },
       {10, 10},
       Qt::LeftButton,
       false},
      {"scores",
       [](HeroForm& f) { return f.Grade[2]->viewport(); },
       {10, 200},
       Qt::RightButton,
       false},
      {"total caption", [](HeroForm& f) { return f.Label2; }, {5, 5}, Qt::LeftButton, false},
  };
  for (const auto& k : cases) {
    HeroForm f;
    // Five rows make the press at (10,10) on Num land on a row.
    Fill(f.Num, 5);
    Place(f);
    QWidget* source = k.source(f);
    const QPoint moved = DragBy(f, source, k.at, k.button, {{-9, 30}, {-25, 12}});
    // A moving source carries the window by the last step, (-25,12).
    EXPECT_EQ(moved, k.moves ? QPoint(-25, 12) : QPoint()) << k.name;
  }
}

}  // namespace
}  // namespace qv::test

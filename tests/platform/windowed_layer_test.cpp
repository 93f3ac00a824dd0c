// Panels over the table stay above pictures raised after them.
#include "platform/windowed_layer.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "session/session.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

QWidget* Top(QWidget& parent) {
  const QObjectList& kids = parent.children();
  for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
    auto* w = qobject_cast<QWidget*>(*it);
    if (w && !w->isHidden()) return w;
  }
  return nullptr;
}

int IndexOf(QWidget& parent, QWidget* w) { return static_cast<int>(parent.children().indexOf(w)); }

TEST(WindowedLayer, PanelsGoBackAboveARaisedPictureInTheirOwnOrder) {
  QWidget parent;
  auto* lower = new QWidget(&parent);
  auto* upper = new QWidget(&parent);
  auto* tile = new QWidget(&parent);
  WindowedLayer layer;
  layer.Add(upper);  // added out of stacking order on purpose
  layer.Add(lower);
  tile->raise();
  layer.Restack();
  EXPECT_EQ(Top(parent), upper);
  EXPECT_LT(IndexOf(parent, tile), IndexOf(parent, lower));
  EXPECT_LT(IndexOf(parent, lower), IndexOf(parent, upper));
}

TEST(WindowedLayer, HiddenWidgetsMoveNothing) {
  QWidget parent;
  auto* panel = new QWidget(&parent);
  auto* tile = new QWidget(&parent);
  tile->hide();  // a hidden picture above a panel covers nothing
  WindowedLayer layer;
  layer.Add(panel);
  layer.Restack();
  EXPECT_GT(IndexOf(parent, tile), IndexOf(parent, panel));
  panel->hide();  // nor does a hidden panel need to come up
  tile->show();
  layer.Restack();
  EXPECT_GT(IndexOf(parent, tile), IndexOf(parent, panel));
}

// No caller has to restack: a picture raised, shown or made while a panel is
// open goes under it at once.
TEST(WindowedLayer, APictureRaisedShownOrMadeGoesUnderAnOpenPanelAtOnce) {
  QWidget parent;
  parent.show();  // as the table picture is: a hidden parent's children get no show events
  auto* tile = new QWidget(&parent);
  auto* panel = new QWidget(&parent);
  tile->show();
  panel->show();
  WindowedLayer layer;
  layer.Add(panel);
  auto* hiddenAbove = new QWidget(&parent);
  hiddenAbove->hide();
  tile->raise();
  EXPECT_EQ(Top(parent), panel) << "raised";
  hiddenAbove->show();
  EXPECT_EQ(Top(parent), panel) << "shown";
  auto* made = new QWidget(&parent);
  made->show();
  EXPECT_EQ(Top(parent), panel) << "made";
  panel->hide();
  tile->raise();
  EXPECT_EQ(Top(parent), tile) << "a closed panel holds nothing down";
  panel->show();
  EXPECT_EQ(Top(parent), panel) << "opened again over the tiles";
}

TEST(WindowedLayer, ATileRaisedBetweenTicksGoesUnderTheOpenRankingPanel) {
  TableFixture f;
  MainForm& m = *f.c().mainForm;
  m.Pic_prizesort->show();
  m.Pic_prizesort->raise();
  PictureCtl* tile = m.MJ_Image[7];
  tile->show();
  tile->raise();
  f.c().session.hooks.beforeTick();  // the main loop's next tick
  EXPECT_GT(IndexOf(*m.Pic1, m.Pic_prizesort), IndexOf(*m.Pic1, tile));
}

}  // namespace
}  // namespace qv::test

/*
 * Checks the table window that the client's Start lays out for a given screen size: positions,
 * sizes, picture resources, visibility and stacking of MainForm's controls. Each test builds a
 * Started, which sets the fake screen size, registers a lobby window and starts the client with a
 * '$'-separated parameter string. The test then reads the form. Stacking is the index among the
 * parent's children, with higher indexes in front.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

struct Started {
  ClientFixture fx;
  explicit Started(QSize screen) {
    fx.screen.size = screen;
    // The same window title appears as a field of the start string below.
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    fx.c().Start(QStringLiteral("alice$pw$h$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
  }
  MainForm& f() { return *fx.c().mainForm; }
};

// The nine button resources are the odd numbers 101..119 without 107. Buttons 1 and 4 share the
// row at y 699, and button 8 is on the row at y 731.
TEST(Layout, ButtonBarAndAvatarsOnTheFullTable) {
  Started t({1280, 1024});
  MainForm& f = t.f();
  const int pics[] = {101, 103, 105, 109, 111, 113, 115, 117, 119};
  for (long i = 0; i <= 8; ++i) EXPECT_EQ(f.AnNiu[i]->ResId(), pics[i]) << i;
  EXPECT_EQ(f.AnNiu[1]->pos(), QPoint(648, 699));
  EXPECT_EQ(f.AnNiu[4]->pos(), QPoint(858, 699));
  EXPECT_EQ(f.AnNiu[8]->pos(), QPoint(858, 731));
  EXPECT_EQ(f.AnNiu[1]->size(), QSize(55, 31));
  EXPECT_EQ(f.Tou[3]->geometry(), QRect(693, 15, 70, 62));
  EXPECT_EQ(f.Nid[2]->pos(), QPoint(509, 15));
  EXPECT_EQ(f.OK[3]->geometry(), QRect(865, 280, 51, 55));
  // On this screen Bank shows and Vundo stays hidden.
  EXPECT_FALSE(f.Bank->isHidden());
  EXPECT_TRUE(f.Vundo->isHidden());
  EXPECT_EQ(f.QV_Image->geometry(), QRect(952, 151, 36, 56));
  // The match labels of seats 1..3 stay where their element 0 stands.
  for (long i = 1; i <= 3; ++i) {
    EXPECT_EQ(f.lbl_score[i]->geometry(), QRect(600, 520, 161, 17)) << i;
    EXPECT_EQ(f.lbl_sort[i]->geometry(), QRect(504, 520, 161, 17)) << i;
    EXPECT_EQ(f.Nid[i]->size(), f.Nid[0]->size()) << i;
    EXPECT_EQ(f.Level[i]->size(), f.Level[0]->size()) << i;
  }
}

// The five operation buttons start at x 358, 50 px apart, hidden, with resources 141, 144, ...,
// 153.
TEST(Layout, PlayControlsOnTheFullTable) {
  Started t({1280, 1024});
  MainForm& f = t.f();
  const int lefts[] = {358, 408, 458, 508, 558};
  for (long k = 0; k <= 4; ++k) {
    EXPECT_EQ(f.Operation[k]->x(), lefts[k]) << k;
    EXPECT_TRUE(f.Operation[k]->isHidden());
    EXPECT_EQ(f.Operation[k]->ResId(), 141 + 3 * static_cast<int>(k));
  }
  EXPECT_EQ(f.Time_Img->pos(), QPoint(922, 222));
  EXPECT_EQ(f.Number->pos(), QPoint(970, 227));
  EXPECT_TRUE(f.SZ_Image[0]->isHidden());
  EXPECT_TRUE(f.SZ_Image[1]->isHidden());
  EXPECT_EQ(f.SZ_Image[15]->ResId(), 176);
  EXPECT_EQ(f.Sysmsg[1]->geometry(), QRect(312, 709, 281, 13));
  EXPECT_EQ(f.imgBeishu->pos(), QPoint(914, 221));
  EXPECT_EQ(f.lbwealth->pos(), QPoint(960, 263));
  // Image 0 above the other tiles, image 1 below them.
  const auto kids = f.Pic1->children();
  // Image 135 is the last tile image, so image 0 stands above all the others.
  EXPECT_GT(kids.indexOf(f.MJ_Image[0]), kids.indexOf(f.MJ_Image[135]));
  EXPECT_LT(kids.indexOf(f.MJ_Image[1]), kids.indexOf(f.MJ_Image[2]));
}

// Each one-line system-message list shows its line whole: the row fills the
// list, and the letters, "y" and "g" included, fit inside it.
TEST(Layout, SystemMessageLinesShowWhole) {
  Started t({1280, 1024});
  MainForm& f = t.f();
  // Mixed CJK and Latin text, with descenders, exercises both the row height and the glyph bounds.
  const QString line = QStringLiteral("阿龙说道：谢谢大家，承让了！ Qorvane www.yundo.com");
  for (long i = 0; i <= 1; ++i) {
    QListWidget& list = *f.Sysmsg[i];
    list.clear();
    list.addItem(line);
    list.show();
    // The row starts at the top of the list and ends inside the viewport.
    const QRect row = list.visualItemRect(list.item(0));
    EXPECT_EQ(row.top(), 0) << i;
    EXPECT_LE(row.bottom(), list.viewport()->rect().bottom()) << i;
    const QFontMetrics fm(list.font());
    // Ascent plus descent may exceed the row by at most 2 px; the glyphs actually drawn for this
    // line must fit fully.
    EXPECT_LE(fm.ascent() + fm.descent(), row.height() + 2) << i;
    EXPECT_LE(fm.tightBoundingRect(line).height(), row.height()) << i;
  }
}

// On an 800x600 screen the buttons take resources 379 + 2i, plus 2 from index 3 on: i=2 gives 383,
// i=3 gives 387, i=8 gives 397.
TEST(Layout, SmallScreen) {
  Started t({800, 600});
  MainForm& f = t.f();
  for (long i = 2; i <= 8; ++i)
    EXPECT_EQ(f.AnNiu[i]->ResId(), 379 + 2 * static_cast<int>(i) + (i >= 3 ? 2 : 0));
  EXPECT_EQ(f.Cash[1]->font().pointSize(), 8);
  // (26 * 600/768 + 4) / 2 = (20.3125 + 4) / 2 = 12.15625, truncated to 12.
  const int h = static_cast<int>((26 * 600.0 / 768 + 4) / 2);
  EXPECT_EQ(f.Sysmsg[0]->height(), h);
  EXPECT_EQ(f.Bank->size(), QSize(42, 24));
  // The operation button step stays 50 px, unscaled.
  EXPECT_EQ(f.Operation[1]->x() - f.Operation[0]->x(), 50);
}

// The position of w among its siblings, bottom first.
qsizetype Stacking(QWidget* w) { return w->parentWidget()->children().indexOf(w); }

// The table is offset to (8,20) only on the 1280x1024 screen. The 1024x600 screen gets a
// full-width table but the 800x600 picture. Pic2 stays hidden in every case.
TEST(Layout, TableBackgroundFollowsTheScreen) {
  const struct {
    QSize screen;
    QRect table;
    QSize picture;
  } cases[] = {
      {{1280, 1024}, {8, 20, 1024, 768}, {1024, 768}},
      {{1024, 768}, {0, 0, 1024, 768}, {1024, 768}},
      {{800, 600}, {0, 0, 800, 600}, {800, 600}},
      {{1024, 600}, {0, 0, 1024, 600}, {800, 600}},
  };
  for (const auto& k : cases) {
    Started t(k.screen);
    MainForm& f = t.f();
    EXPECT_EQ(f.Pic1->geometry(), k.table) << k.screen.width() << "x" << k.screen.height();
    EXPECT_EQ(f.Pic1->Picture().size(), k.picture) << k.screen.width() << "x" << k.screen.height();
    EXPECT_TRUE(f.Pic2->isHidden());
  }
}

// Each background control holds a picture, and the label or marker that goes with it stacks above
// it.
TEST(Layout, RoomStripClockAndDealerMarkerHoldTheirPictures) {
  Started t({1280, 1024});
  MainForm& f = t.f();
  EXPECT_FALSE(f.imgLocation->Picture().isNull());
  EXPECT_EQ(f.imgLocation->geometry(), QRect(631, 654, 394, 39));
  EXPECT_FALSE(f.imgLocation->isHidden());
  EXPECT_GT(Stacking(f.Location), Stacking(f.imgLocation));
  EXPECT_EQ(f.Time_Img->Picture().size(), QSize(80, 37));
  EXPECT_EQ(f.Time_Img->geometry(), QRect(922, 222, 80, 37));
  EXPECT_GT(Stacking(f.Number), Stacking(f.Time_Img));
  EXPECT_FALSE(f.Host->Picture().isNull());
  EXPECT_EQ(f.Host->pos(), QPoint(8, 190));
  // The dealer marker lies inside Host's rectangle and above it.
  EXPECT_TRUE(f.Host->geometry().contains(f.Zhuang->geometry()));
  EXPECT_GT(Stacking(f.Zhuang), Stacking(f.Host));
  for (long i = 0; i <= 3; ++i) EXPECT_FALSE(f.OK[i]->Picture().isNull()) << i;
  EXPECT_EQ(f.OK[3]->geometry(), QRect(865, 280, 51, 55));
  EXPECT_FALSE(f.Bird->Picture().isNull());
  EXPECT_EQ(f.Bird->geometry(), QRect(936, 680, 82, 80));
  EXPECT_EQ(f.imgBeishu->Picture().size(), QSize(80, 29));
  EXPECT_EQ(f.Imgwealth->Picture().size(), QSize(80, 29));
  EXPECT_GT(Stacking(f.lblDifen), Stacking(f.imgBeishu));
  EXPECT_GT(Stacking(f.lbwealth), Stacking(f.Imgwealth));
}

// On the small screen Host moves to x 6 (8 on the full table), and Pic1 is the bottom child.
TEST(Layout, SmallScreenMovesTheDealerMarker) {
  Started t({800, 600});
  MainForm& f = t.f();
  EXPECT_EQ(f.Host->pos(), QPoint(6, 190));
  EXPECT_EQ(f.Zhuang->pos(), QPoint(45, 190));
  EXPECT_FALSE(f.Host->Picture().isNull());
  EXPECT_EQ(Stacking(f.Pic1), 0);
}

// Above 1024 px width the compass is a 77 px square at (8,102); otherwise a 60 px square at
// (6,80). Both are stretched from resource 126.
TEST(Layout, CompassShowsWholeOnBothScreens) {
  for (QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
    Started t(screen);
    MainForm& f = t.f();
    t.fx.c().table.ShowZhiNan();
    const QRect expected = screen.width() > 1024 ? QRect(8, 102, 77, 77) : QRect(6, 80, 60, 60);
    EXPECT_EQ(f.ZhiNan->geometry(), expected) << screen.width();
    EXPECT_TRUE(f.ZhiNan->Stretch()) << "the dial is drawn into the control, not cut at its edge";
    EXPECT_EQ(f.ZhiNan->ResId(), 126);
  }
}

// Only the 1280x1024 screen frames the window: 1040x796 with an opaque border and a transparent
// middle. The close button's left edge is 1040 - 24 - 5 = 1011, the minimise button's 1011 - 24 -
// 2 = 985, and the move strip runs from 19 to 985.
TEST(Layout, SkinFramesTheWindowOnLargeScreensOnly) {
  {
    Started t({1280, 1024});
    MainForm& f = t.f();
    // The window alone, without its children: what its own painting shows.
    QImage frame(f.size(), QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    f.render(&frame, QPoint(), QRegion(), QWidget::RenderFlags());
    ASSERT_EQ(frame.size(), QSize(1040, 796));
    for (QPoint at : {QPoint(500, 10), QPoint(3, 400), QPoint(1036, 400), QPoint(500, 792)})
      EXPECT_EQ(qAlpha(frame.pixel(at)), 255) << at.x() << "," << at.y();
    EXPECT_EQ(qAlpha(frame.pixel(500, 400)), 0);  // the table shows through
    EXPECT_FALSE(f.ImgClose[0]->isHidden());
    EXPECT_EQ(f.ImgClose[0]->geometry(), QRect(1040 - 24 - 5, 2, 24, 16));
    EXPECT_EQ(f.ImgMin[0]->geometry(), QRect(1011 - 24 - 2, 2, 24, 16));
    // Both close-button states hold the same image.
    EXPECT_EQ(f.ImgClose[0]->Picture().toImage(), f.ImgClose[1]->Picture().toImage());
    EXPECT_EQ(f.LbMove->geometry(), QRect(19, 0, 985 - 19, 16 + 3));
    EXPECT_FALSE(f.ImgIcon->Picture().isNull());
    EXPECT_FALSE(f.lcaption->isHidden());
    EXPECT_GE(f.lcaption->width(), f.lcaption->sizeHint().width());  // the whole title shows
  }
  {
    // On 1024x768 the window is unframed and the close button hidden.
    Started t({1024, 768});
    EXPECT_FALSE(t.f().Framed());
    EXPECT_TRUE(t.f().ImgClose[0]->isHidden());
  }
}

}  // namespace
}  // namespace qv::test

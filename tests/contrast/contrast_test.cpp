// Every fixed text colour reads at 4.5 : 1 or better against the art behind
// its control: the pixels of our drawn pictures under each label's letters.
#include "support/contrast.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>

#include "claims/form_window.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

constexpr double kLeast = 4.5;

// The design a window shows: drawn as it first shows.
QImage WindowDesign(QWidget& w) {
  w.show();
  return w.palette().brush(QPalette::Window).texture().toImage();
}

QImage Resource(const QString& type, int id) {
  return QImage(QStringLiteral(":/res/%1/%2").arg(type).arg(id));
}

void ExpectReads(QLabel& label, const QImage& background, const char* what, QPoint origin = {}) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(background.isNull());
  ASSERT_TRUE(HasInk(label)) << label.text().toStdString();
  EXPECT_GE(WorstTextContrast(label, background, origin), kLeast) << label.text().toStdString();
}

TEST(TextContrast, RecordWindowNamesHintAndTotals) {
  HeroForm w;
  const QImage design = WindowDesign(w);
  ExpectReads(*w.Label1, design, "hint");
  ExpectReads(*w.Label2, design, "totals caption");
  for (long i = 0; i <= 3; ++i) {
    w.sumScore[i]->setText(QStringLiteral("-12345金币"));
    ExpectReads(*w.sumScore[i], design, "total");
    ExpectReads(*w.ID[i], design, "name");
  }
}

TEST(TextContrast, SettlementWindowNamesAndItemLines) {
  ScoreForm w;
  const QImage design = WindowDesign(w);
  for (long i = 0; i <= 3; ++i) {
    w.ID[i]->setText(QStringLiteral("[机器人] 老周"));
    ExpectReads(*w.ID[i], design, "name");
  }
  // After a win the winner's name turns red and the others green.
  for (long winner = 0; winner <= 3; ++winner) {
    w.MarkWinnerName(winner);
    for (long i = 0; i <= 3; ++i)
      ExpectReads(*w.ID[i], design, i == winner ? "winner's name" : "other name");
  }
  // Every list of the window has the same light orange back, with the lines
  // the end of a hand writes. The black item lines read on it; the red
  // final-score lines keep the window's own red on that orange.
  for (long i = 0; i <= 7; ++i) {
    SCOPED_TRACE(i);
    QListWidget& list = *w.State[i];
    list.addItem(i < 4 ? QStringLiteral("初始：12345") : QStringLiteral("最终分：-1234金币"));
    ASSERT_FALSE(list.item(0)->data(Qt::ForegroundRole).isValid());
    const QPalette pal = list.palette();
    EXPECT_EQ(pal.color(QPalette::Base), QColor(255, 192, 128));
    if (i < 4)
      EXPECT_GE(Contrast(pal.color(QPalette::Text), pal.color(QPalette::Base)), kLeast);
    else
      EXPECT_EQ(pal.color(QPalette::Text), QColor(255, 0, 0));
    // The list paints that background itself: below its line nothing else shows.
    const QImage shown = list.grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), pal.color(QPalette::Base));
  }
}

TEST(TextContrast, MatchListRowsAndRankingPanel) {
  MatchFixture t;
  t.match.initMatchUI();
  MatchControls& u = t.match.Ui();
  for (int id : {522, 523}) {  // a row and its hover look
    const QImage row = Resource(QStringLiteral("GIF"), id);
    for (long j = 0; j <= 4; ++j) {
      const QPoint origin = u.ImgMatch[j]->pos();
      u.LblMathName[j]->setText(QStringLiteral("新手每日积分赛"));
      u.LblMathStart[j]->setText(QStringLiteral("20:30开赛"));
      u.LblMathLeft[j]->setText(QStringLiteral("距离开赛时间：3秒"));
      u.LblMathNum[j]->setText(QStringLiteral("已报名：12人"));
      for (QLabel* l : {u.LblMathName[j], u.LblMathStart[j], u.LblMathLeft[j], u.LblMathNum[j]}) {
        l->adjustSize();
        if (l == u.LblMathName[j] || l == u.LblMathLeft[j]) l->resize(175, l->height());
        ExpectReads(*l, row, "list row", origin);
      }
    }
  }
  const QImage sort = DesignPicture(QStringLiteral("sort_panel_bg.png")).toImage();
  const QImage list = DesignPicture(QStringLiteral("match_panel_bg.png")).toImage();
  u.LblSortInfo[0]->setText(QStringLiteral("12/345"));
  u.LblSortInfo[1]->setText(QStringLiteral("1234.5"));
  u.LblSortInfo[2]->setText(QStringLiteral("249.5"));
  for (long k = 0; k <= 1; ++k) u.LblSortInfo[k]->adjustSize();
  for (long k = 0; k <= 2; ++k) ExpectReads(*u.LblSortInfo[k], sort, "own standing");
  u.LblSortInfo[4]->setText(QStringLiteral("比赛规则：每局结算积分，积分高者名次靠前。"));
  ExpectReads(*u.LblSortInfo[4], sort, "rules");
  u.LblSortTime->setText(QStringLiteral("2024-05-01 20:30"));
  u.LblSortTime->adjustSize();
  ExpectReads(*u.LblSortTime, sort, "ranking time");
  u.LblServerTime->setText(QStringLiteral("2024-05-01 20:30"));
  u.LblServerTime->adjustSize();
  ExpectReads(*u.LblServerTime, list, "server time");
}

// The ranking pager's page count stands between its arrows, not over one.
TEST(TextContrast, RankingPageCountClearsItsArrows) {
  MatchFixture t;
  t.match.initMatchUI();
  MatchControls& u = t.match.Ui();
  QLabel& page = *u.LblshowPage[1];
  page.setText(QStringLiteral("1/2"));
  QImage ink(page.size(), QImage::Format_ARGB32);
  ink.fill(Qt::transparent);
  page.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
  for (QWidget* arrow :
       {static_cast<QWidget*>(u.ImgUppage[1]), static_cast<QWidget*>(u.ImgDownpage[1])}) {
    const QRect over = arrow->geometry().translated(-page.pos()).intersected(ink.rect());
    int inked = 0;
    for (int y = over.top(); y <= over.bottom(); ++y)
      for (int x = over.left(); x <= over.right(); ++x) inked += qAlpha(ink.pixel(x, y)) >= 128;
    EXPECT_EQ(inked, 0) << "ink over the arrow at " << arrow->y();
  }
}

// The prize digits over the prize banner: their fill against the ribbon's red.
TEST(TextContrast, PrizeDigitsOnTheBanner) {
  const QImage digits = Resource(QStringLiteral("CUSTOM"), 801);
  const QImage banner = Resource(QStringLiteral("CUSTOM"), 802);
  ASSERT_FALSE(digits.isNull());
  ASSERT_FALSE(banner.isNull());
  std::vector<double> fill;
  for (int y = 0; y < digits.height(); ++y)
    for (int x = 0; x < digits.width(); ++x) {
      const QColor c = digits.pixelColor(x, y);
      if (c.alpha() == 255 && Luminance(c) > 0.2) fill.push_back(Luminance(c));
    }
  ASSERT_FALSE(fill.empty());
  std::sort(fill.begin(), fill.end());
  // The letters' body; their edges blend into the dark outline.
  const double darkFill = fill[fill.size() / 2];
  double lightRed = 0;
  for (int y = 0; y < banner.height(); ++y)
    for (int x = 0; x < banner.width(); ++x) {
      const QColor c = banner.pixelColor(x, y);
      // The ribbon's body; its gold rim and the sparkles blend into it at their edges.
      if (c.alpha() == 255 && c.red() > 3 * c.green() && c.red() > 3 * c.blue())
        lightRed = std::max(lightRed, Luminance(c));
    }
  EXPECT_GE((darkFill + 0.05) / (lightRed + 0.05), kLeast) << darkFill << " on " << lightRed;
}

}  // namespace
}  // namespace qv::test

// What the jade award and the prize show draw on the table: the pictures come
// out over the table's own pixels, and each digit control draws its digit.
#include <gtest/gtest.h>

#include <QImage>

#include "shop/show_fixture.h"

namespace qv::test {
namespace {

// The table picture's pixels inside `r`, as drawn with its children.
QImage TableAt(ShowTable& t, const QRect& r) {
  return t.c().mainForm->Pic1->grab(r).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The share of pixels that differ between two grabs of one place.
double Changed(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 0;
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return static_cast<double>(n) / (a.width() * a.height());
}

// A control's own drawing: how many of its pixels are not fully see-through.
long Drawn(QWidget* w) {
  const QImage img = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  long n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
  return n;
}

QImage Own(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(ShowPixels, JadeAwardThenBannerDrawOverTheTable) {
  ShowTable t;
  Shop::ShowControls& s = t.shop.Shows();
  // Places only one of them covers: the award between the banner and the
  // frame below it, the banner left of the award.
  const QRect award = s.APNG_Jadefinish->geometry();
  const QRect banner = s.APNG_prize->geometry();
  const QRect awardOnly(award.left(), banner.bottom() + 1, award.width(),
                        s.APNG_JadeKuang->y() - banner.bottom() - 1);
  const QRect bannerOnly(banner.left(), banner.top(), award.left() - banner.left(),
                         banner.height());
  ASSERT_GT(awardOnly.height(), 20);
  ASSERT_GT(bannerOnly.width(), 20);
  const QImage awardBefore = TableAt(t, awardOnly);
  const QImage bannerBefore = TableAt(t, bannerOnly);
  t.Settle();
  t.News(7, QStringLiteral("0;1234;0;56"));
  t.clock.Advance(100);
  EXPECT_GT(Changed(awardBefore, TableAt(t, awardOnly)), 0.2);
  EXPECT_EQ(Changed(bannerBefore, TableAt(t, bannerOnly)), 0) << "no banner during the award";
  EXPECT_GT(Drawn(s.APNG_JadeKuang), 0);
  for (APNG* d : s.APNG_JadeNum) EXPECT_GT(Drawn(d), 0);
  t.clock.Advance(5000);  // the award goes, the banner comes
  EXPECT_EQ(Changed(awardBefore, TableAt(t, awardOnly)), 0);
  EXPECT_GT(Changed(bannerBefore, TableAt(t, bannerOnly)), 0.2);
  t.clock.Advance(8500);  // the show is over: the table as it was
  EXPECT_EQ(t.settlements, 1);
  EXPECT_EQ(Changed(bannerBefore, TableAt(t, bannerOnly)), 0);
  EXPECT_EQ(Changed(awardBefore, TableAt(t, awardOnly)), 0);
}

// Equal digits draw alike, different digits differ, in the prize row and in
// the jade row.
TEST(ShowPixels, DigitControlsDrawTheirDigits) {
  ShowTable t;
  Shop::ShowControls& s = t.shop.Shows();
  t.Settle();
  t.News(7, QStringLiteral("0;1221;0;5115"));
  t.clock.Advance(100);
  const std::vector<APNG*>& jade = s.APNG_JadeNum;
  ASSERT_EQ(jade.size(), 4u);
  for (APNG* d : jade) EXPECT_GT(Drawn(d), 0);
  EXPECT_EQ(Own(jade[0]), Own(jade[3]));
  EXPECT_EQ(Own(jade[1]), Own(jade[2]));
  EXPECT_NE(Own(jade[0]), Own(jade[1]));
  t.clock.Advance(5000 + 3300);  // the real prize digits stand
  ASSERT_EQ(t.PrizeDigits(), QStringLiteral("1221"));
  auto digit = [&](long i) { return s.APNG_prizenum[i]; };
  for (long i = 7; i <= 10; ++i) EXPECT_GT(Drawn(digit(i)), 0) << i;
  EXPECT_EQ(Own(digit(7)), Own(digit(10)));
  EXPECT_EQ(Own(digit(8)), Own(digit(9)));
  EXPECT_NE(Own(digit(7)), Own(digit(8)));
  // The banner's digits sit inside its dark field, drawn over the banner.
  const QRect field = digit(7)->geometry().united(digit(10)->geometry());
  EXPECT_TRUE(s.APNG_prize->geometry().contains(field));
}

}  // namespace
}  // namespace qv::test

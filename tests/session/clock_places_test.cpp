// Where an offer puts the turn clock and its seconds: beside the seat whose
// turn it is, on the full table and scaled down on a small screen.
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// The control the clock stands by, at the corner the clock is measured from.
enum class Anchor { WealthPicture, UnderLeftSeat, TopSeat, UnderRightSeat };

QPoint AnchorPoint(const MainForm& f, Anchor a) {
  switch (a) {
    case Anchor::WealthPicture:
      return f.Imgwealth->pos();
    case Anchor::UnderLeftSeat:
      return {f.Host->x(), f.Host->y() + f.Host->height()};
    case Anchor::TopSeat:
      return {f.Tou[2]->x(), f.Host->y()};
    case Anchor::UnderRightSeat:
      return {f.Vundo->x(), f.Vundo->y() + f.Vundo->height()};
  }
  return {};
}

TEST(ClockPlaces, TheClockStandsBesideTheSeatWhoseTurnItIs) {
  struct Screen {
    QSize size;
    QPoint number;  // the seconds from the clock's corner
  };
  // Full table: scale 1; 800x600: scale 0.78125, whole pixels cut off.
  const Screen screens[] = {{{1280, 1024}, {48, 5}}, {{800, 600}, {37, 3}}};
  struct Case {
    int seatBit;  // own seat bit 4: 2 left, 1 top, 8 right
    Anchor anchor;
    QPoint full, small;  // the clock from its anchor on either screen
  };
  const Case cases[] = {
      {4, Anchor::WealthPicture, {0, 50}, {0, 39}}, {2, Anchor::UnderLeftSeat, {0, 20}, {0, 15}},
      {1, Anchor::TopSeat, {-20, -40}, {-15, -31}}, {8, Anchor::UnderRightSeat, {0, 0}, {0, 0}},
      {4, Anchor::WealthPicture, {0, 50}, {0, 39}},
  };
  for (const Screen& screen : screens) {
    TableFixture fx(screen.size);
    fx.SeatFourPlayers();
    MainForm& f = *fx.c().mainForm;
    const bool small = screen.size.width() < 1024;
    ASSERT_EQ(fx.s().ScaleX < 1.0f, small);
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << screen.size.width() << " seat bit " << k.seatBit);
      QByteArray offer = ServerFrame(CMD_OFFER, k.seatBit, 0x21, {0x01});
      offer[100] = 12;
      fx.Dispatch(offer);
      ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
      const QPoint clock = AnchorPoint(f, k.anchor) + (small ? k.small : k.full);
      EXPECT_EQ(f.Time_Img->pos(), clock);
      EXPECT_EQ(f.Number->pos(), clock + screen.number);
      EXPECT_FALSE(f.Time_Img->isHidden());
      EXPECT_FALSE(f.Number->isHidden());
      EXPECT_EQ(f.Number->text(), QStringLiteral("12"));
    }
  }
}

}  // namespace
}  // namespace qv::test

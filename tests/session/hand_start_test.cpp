// What a player's name, the dealer and the start of a hand change on the
// table, as frames from the server: ready marks, the exit window, the dice
// and wealth doubling plates and the first three buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "desk/windows.h"
#include "media/media.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

constexpr int kOwnBit = 4;

// Names for seat bits 1, 2, 4, 8 (own account "alice" at bit 4), then the
// four records: the ready flag for bits 1 and 8, and each seat's wealth
// multiplier (bytes 234..237).
void SeatFour(TableFixture& fx, uint8_t wealth = 0) {
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) fx.Dispatch(NameFrame(1 << i, names[i]));
  const struct {
    int nibble;
    QByteArray account;
    bool ready;
  } seats[] = {{1, "bob", true}, {2, "carol", false}, {15, "alice", false}, {8, "dave", true}};
  for (const auto& k : seats) {
    QByteArray fr = UserInfoFrame(k.nibble, k.account, QString::fromLatin1(k.account), "m1", 900, 0,
                                  1, k.ready);
    fr[234] = static_cast<char>(wealth);
    fx.Dispatch(fr);
  }
}

QByteArray NewHand(int diceDouble, int v2 = 1, int v3 = 1) {
  QByteArray fr = ServerFrame(CMD_NEW_HAND, kOwnBit, 0, {1, 1, v2, v3});
  fr[18] = static_cast<char>(diceDouble);
  return fr;
}

TEST(NameMessage, ANameHidesEveryReadyMark) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  SeatFour(fx);
  ASSERT_FALSE(f.OK[2]->isHidden()) << "bob's mark is up";
  ASSERT_FALSE(f.OK[3]->isHidden()) << "dave's mark is up";
  fx.Dispatch(NameFrame(2, "erin"));
  for (long i = 0; i <= 3; ++i) {
    EXPECT_TRUE(f.OK[i]->isHidden()) << i;
    EXPECT_FALSE(fx.g().custom[i].ready) << i;
  }
}

TEST(NewHandMessage, AnExitWindowOnScreenIsClosedOneHiddenStaysLoaded) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "loaded, hidden");
    TableFixture fx;
    SeatFour(fx);
    fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, 0, 0}));
    ExitForm& w = fx.c().windows.frmExit();
    if (shown) w.show();
    fx.Dispatch(NewHand(0));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_EQ(fx.c().windows.ExitLoaded(), !shown);
  }
}

// A hand without dice doubling after one with it: the plate and its pips go,
// and the hints, hidden, stand in front of the new walls for when a record
// shows them.
TEST(NewHandMessage, WithoutDiceDoublingThePlateGoesAndTheHintsStandInFront) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  SeatFour(fx);
  fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, 0, 0}));
  fx.Dispatch(NewHand(1, 3, 5));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  ASSERT_FALSE(f.lblDifen->isHidden());
  ASSERT_EQ(f.lblDifen->text(), QStringLiteral("8"));

  fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, 0, 0}));
  fx.Dispatch(NewHand(0));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(fx.g().DiceDouble, 0);
  for (QWidget* w : {static_cast<QWidget*>(f.lblDifen), static_cast<QWidget*>(f.imgBeishu),
                     static_cast<QWidget*>(f.imgsezi[0]), static_cast<QWidget*>(f.imgsezi[1])})
    EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
  auto z = [&](QWidget* w) { return static_cast<int>(f.Pic1->children().indexOf(w)); };
  int tiles = -1;
  for (PictureCtl* img : f.MJ_Image) tiles = std::max(tiles, z(img));
  for (long k = 0; k <= 2; ++k) {
    EXPECT_TRUE(f.lbfont[k]->isHidden()) << k;
    EXPECT_GT(z(f.lbfont[k]), tiles) << k;
  }
}

// The wealth plate stands through the hand, and the hand's settlement gives
// the multiplier that the plate showed when the hand began.
TEST(NewHandMessage, TheSettlementGivesTheWealthMultiplierTheHandBeganWith) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  SeatFour(fx, 3);
  ASSERT_EQ(f.lbwealth->text(), QStringLiteral("3"));
  fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, 0, 0}));
  fx.Dispatch(NewHand(0));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_FALSE(f.Imgwealth->isHidden());
  EXPECT_FALSE(f.lbwealth->isHidden());

  const int64_t totals[4] = {100, -100, 0, 0};
  for (int i = 0; i < 4; ++i)
    fx.Dispatch(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] < 0 ? 0 : 1));
  fx.Dispatch(RowFrame({.seatBit = 1, .score = 100, .subtotal = 100}));
  fx.Dispatch(RowFrame({.seatBit = 2, .score = -100, .subtotal = 100}));
  fx.Dispatch(RowFrame({.seatBit = 4}));
  fx.Dispatch(RowFrame({.seatBit = 8}));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  const QStringList winner = Lines(fx.c().claims.Score().State[2]);
  EXPECT_TRUE(winner.contains(QStringLiteral("财富加倍 ×3"))) << winner.join('|').toStdString();
}

TEST(DealerMessage, TheFirstThreeButtonsShowTheSecondPictureOfTheirPair) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  const Media& m = fx.c().media;
  SeatFour(fx);
  fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, 0, 0}));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  for (long k = 0; k <= 2; ++k) EXPECT_EQ(f.AnNiu[k]->ResId(), m.AnNiuPic[2 * k + 1]) << k;
}

}  // namespace
}  // namespace qv::test

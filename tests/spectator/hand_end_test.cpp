// A watched hand's end: the watched seat's tiles, shown as backs while the
// hand runs, are laid open as the seat holds them then, after its draws,
// discards and melds; the other seats' stood tiles open in their hand rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "spectator/spectator.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

// Picture of a tile code in a view: view x 36 + suit index x 9 + rank - 1.
int Face(long view, int code) {
  const int suit = (code / 16) % 16;
  const int index = suit == 1 ? 0 : suit == 2 ? 1 : suit == 4 ? 2 : 3;
  return static_cast<int>(view * 36 + index * 9 + code % 16 - 1);
}

// The watched seat's moves after its deal, and the hand it holds at the end.
struct Play {
  const char* name;
  std::vector<int> dealt;  // twelve codes, three groups of four
  std::vector<QByteArray> moves;
  std::vector<int> held;
};

void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }

QByteArray DrawFrame(int seatBit, int code) {
  return ServerFrame(CMD_DRAW, seatBit, 0, {0, 0, 0, code});
}
QByteArray DiscardFrame(int seatBit, int code) {
  return ServerFrame(CMD_DISCARD, seatBit, 0, {0, 0, 0, code});
}
QByteArray OperateFrame(int seatBit, int op, int t0, int t1, int t2) {
  return ServerFrame(CMD_OPERATE, seatBit, 0, {op, t0, t1, t2});
}

class WatchedHandEnd : public HandTest, public ::testing::WithParamInterface<Play> {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    g.isWatching = true;
  }
  // Three deal groups for every seat; the watched seat's codes in the frame.
  void Deal(const std::vector<int>& codes) {
    msg::Deal m;
    m.head.id = CMD_DEAL;
    m.head.seat = static_cast<uint8_t>(kOwnBit);
    m.head.Value[1] = 12;
    for (long i = 0; i < 12; ++i)
      m.tiles[i] = static_cast<int16_t>(codes[static_cast<std::size_t>(i)]);
    fx.Dispatch(BuildFrame(m));
  }
  // Every other seat's concealed tiles opened, four to a frame.
  void OpenOtherHands() {
    for (int bit : {kLeftBit, kTopBit, kRightBit})
      for (int frame = 0; frame < 5; ++frame)
        fx.Dispatch(ServerFrame(CMD_TESK_CARD, bit, 0, {0x19, 0x19, 0x19, 0x19}));
  }
};

TEST_P(WatchedHandEnd, TheWatchedSeatsHandIsLaidOpenAsItStandsAtTheEnd) {
  const Play& p = GetParam();
  g.TurnTileState = 0x16;  // the wild tile is known
  Deal(p.dealt);
  for (const QByteArray& frame : p.moves) fx.Dispatch(frame);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  OpenOtherHands();
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  for (long r = 1; r <= 3; ++r) ASSERT_EQ(g.custom[r].handNum, 0) << "the hands were laid open";

  const SeatInfo& me = g.custom[0];
  ASSERT_EQ(me.handNum, static_cast<int>(p.held.size()));
  std::vector<int> held = p.held;
  std::sort(held.begin(), held.end(), [](int a, int b) {
    const int sa = (a / 16) % 16, sb = (b / 16) % 16;
    return sa != sb ? sa > sb : a % 16 < b % 16;
  });
  for (long k = 0; k < me.handNum; ++k) {
    SCOPED_TRACE(k);
    const MjSlot& m = me.mj[me.handStart + k];
    EXPECT_EQ(m.pai, held[static_cast<std::size_t>(k)]);
    EXPECT_EQ(Img(m.ind)->ResId(), Res(Face(4, held[static_cast<std::size_t>(k)])));
  }
}

// Codes: suit bit x 16 + rank (1 honours, 2 bamboo, 4 characters, 8 dots).
const std::vector<int> kDealt = {0x21, 0x41, 0x42, 0x41, 0x22, 0x23,
                                 0x81, 0x85, 0x86, 0x17, 0x11, 0x43};

INSTANTIATE_TEST_SUITE_P(
    Plays, WatchedHandEnd,
    ::testing::Values(
        Play{"DrawsAndDiscards",
             kDealt,
             {DrawFrame(kOwnBit, 0x49), DrawFrame(kOwnBit, 0x88), DiscardFrame(kOwnBit, 0x42),
              DrawFrame(kOwnBit, 0x29), DiscardFrame(kOwnBit, 0x21)},
             {0x41, 0x41, 0x22, 0x23, 0x81, 0x85, 0x86, 0x17, 0x11, 0x43, 0x49, 0x88, 0x29}},
        Play{"APengOnTheLeftSeatsDiscard",
             kDealt,
             {DrawFrame(kOwnBit, 0x49), DiscardFrame(kLeftBit, 0x41),
              OperateFrame(kOwnBit, OP_PENG, 0x41, 0x41, 0x41), DiscardFrame(kOwnBit, 0x11)},
             {0x21, 0x42, 0x22, 0x23, 0x81, 0x85, 0x86, 0x17, 0x43, 0x49}},
        Play{"AChiOnTheLeftSeatsDiscard",
             kDealt,
             {DiscardFrame(kLeftBit, 0x24), OperateFrame(kOwnBit, OP_CHI, 0x22, 0x23, 0x24),
              DiscardFrame(kOwnBit, 0x86)},
             {0x21, 0x41, 0x42, 0x41, 0x81, 0x85, 0x17, 0x11, 0x43}},
        Play{"AKongOnADiscardAndAConcealedKong",
             {0x21, 0x41, 0x42, 0x41, 0x22, 0x41, 0x81, 0x85, 0x86, 0x85, 0x85, 0x43},
             {DiscardFrame(kTopBit, 0x41), OperateFrame(kOwnBit, OP_GANG, 0x41, 0x41, 0x41),
              DrawFrame(kOwnBit, 0x85), OperateFrame(kOwnBit, OP_ANGANG, 0x85, 0x85, 0x85),
              DrawFrame(kOwnBit, 0x29), DiscardFrame(kOwnBit, 0x42)},
             {0x21, 0x22, 0x81, 0x86, 0x43, 0x29}}),
    [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

// A watched table lays no stood rows: the other seats' stood tiles were dealt
// into their hand rows, and there they are laid open.
TEST_F(WatchedHandEnd, OpenedStoodTilesStayInTheirSeatsHandRow) {
  Deal(kDealt);
  const SeatInfo& left = g.custom[1];
  const long h = left.handStart;
  std::vector<QPoint> dealtAt;
  for (long k = 0; k <= 3; ++k) dealtAt.push_back(Geo(left.mj[h + k].ind).topLeft());
  // The left seat's four stood tiles, all among its first opened codes.
  QByteArray stood = ServerFrame(CMD_TESK_CARD, kLeftBit, 0, {0x81, 0x41, 0x21, 0x11});
  stood[16] = 4;
  const int listed[4] = {0x41, 0x11, 0x81, 0x21};
  for (int i = 0; i < 4; ++i) stood[17 + i] = static_cast<char>(listed[i]);
  fx.Dispatch(stood);
  ASSERT_EQ(g.firstFourNum[1], 4);
  OpenOtherHands();
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  ASSERT_EQ(left.handNum, 0) << "the hands were laid open";

  const int sorted[4] = {0x81, 0x41, 0x21, 0x11};  // suit bit descending
  for (long k = 0; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const PictureCtl* img = Img(left.mj[h + k].ind);
    EXPECT_TRUE(img->isVisible());
    EXPECT_EQ(img->ResId(), Res(Face(1, sorted[k])));
    EXPECT_EQ(img->pos(), dealtAt[static_cast<std::size_t>(k)]);
  }
  for (long i = 0; i <= 135; ++i) {
    if (Img(i)->isVisible()) {
      EXPECT_NE(Geo(i).topLeft(), QPoint(0, 0)) << "image " << i;
    }
  }
}

}  // namespace
}  // namespace qv::test

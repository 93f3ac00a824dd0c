// The restore frames of a hand in progress with a peng and a kong on the
// table: each seat's melds and concealed tiles, the discards still lying in
// its row, and how many tiles have left the wall at either end.
#include "restore.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/received_restore.h"
#include "test_walls.h"

namespace qts {
namespace {

using namespace qv;
using test::T;

std::vector<Tile> Sorted(std::vector<Tile> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Dealer 0 discards 9m, seat 1 pengs it and discards E, seat 2 kongs that,
// draws its replacement from the tail and discards S; seat 3 draws and discards F.
Game MidHand() {
  Game g(test::WallFor(0,
                       {T("1234m 5678m 9m 123p"), T("1234s 99m 5678s 9s 1z"),
                        T("4567p 111z 89p 22z 3z"), T("44z 55z 66z 77z 2345m")},
                       T("6m 7m 8m 1p 2p 3m")),
         0);
  g.Deal();
  for (int s : {0, 1, 2, 3, 0}) EXPECT_TRUE(g.Draw(s, false));
  EXPECT_TRUE(g.Discard(0, T("9m")[0], false));
  EXPECT_EQ(g.Peng(1, T("9m")[0], 0), 0);
  EXPECT_TRUE(g.Discard(1, T("1z")[0], false));
  EXPECT_EQ(g.Kong(2, T("1z")[0]), 0);
  EXPECT_TRUE(g.Draw(2, true));
  EXPECT_TRUE(g.Discard(2, T("2z")[0], false));
  EXPECT_TRUE(g.Draw(3, false));
  EXPECT_TRUE(g.Discard(3, T("6z")[0], false));
  return g;
}

TEST(Restore, EverySeatOfAHandWithAPengAndAKong) {
  const Game g = MidHand();
  struct Case {
    int seat;
    int discards;
    std::vector<Tile> exposed, concealed;
  };
  const Case cases[] = {
      // The dealer's 9m was claimed: its row is empty again.
      {0, 0, {}, T("1234m 5678m 123p 6m 2p")},
      {1, 0, T("999m"), T("1234s 5678s 9s 7m")},
      // Its replacement 9p came from the tail, where the wall's last kind lies.
      {2, 1, T("1111z"), T("4567p 89p 2z 3z 8m 9p")},
      {3, 1, {}, T("44z 55z 6z 77z 2345m 1p 3m")},
  };
  for (const Case& c : cases) {
    const Frame f = build::Restore(g, c.seat);
    const msg::TableRestore m = msg::TableRestore::Decode(ToProtocol(f));
    EXPECT_EQ(m.head.id, CMD_WALL) << c.seat;
    EXPECT_EQ(m.head.seat, SeatBit(c.seat)) << c.seat;
    EXPECT_EQ(m.discards(), c.discards) << c.seat;
    EXPECT_EQ(m.headCount(), 48 + 5 + 1) << c.seat;
    EXPECT_EQ(m.tailCount(), 1) << c.seat;
    EXPECT_EQ(m.Exposed(), c.exposed) << c.seat;
    EXPECT_EQ(Sorted(m.Concealed()), Sorted(c.concealed)) << c.seat;
    // Melds come first, so a client lays them before the standing tiles.
    if (!c.exposed.empty()) {
      EXPECT_EQ(f[16] & 0xF0, 0x20) << c.seat;
    }
  }
}

TEST(Restore, AFreshDealHasNothingLyingAndNothingFromTheTail) {
  Game g(test::WallFor(2,
                       {T("1234m 5678m 9m 123p"), T("1234s 5678s 9s 111z"),
                        T("4567p 89p 22z 33z 12s"), T("44z 55z 66z 77z 2345m")},
                       {}),
         2);
  g.Deal();
  for (int s = 0; s < 4; ++s) {
    const msg::TableRestore m = msg::TableRestore::Decode(ToProtocol(build::Restore(g, s)));
    EXPECT_EQ(m.discards(), 0);
    EXPECT_EQ(m.headCount(), 48);
    EXPECT_EQ(m.tailCount(), 0);
    EXPECT_TRUE(m.Exposed().empty());
    EXPECT_EQ(m.Concealed().size(), 12u);
  }
}

}  // namespace
}  // namespace qts

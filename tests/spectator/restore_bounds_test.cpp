// A table restore never indexes past the wall: a restore that begins with
// the seat count already past its first seat, after an earlier restore moved
// the tail on, would count its next image before the head and ends through
// the restore's trap; a watched table seated with a dealer value above 13
// still gets its wall head on the wall.
#include <gtest/gtest.h>

#include <string>

#include "protocol/received_restore.h"
#include "spectator/watcher_fixture.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

constexpr int kSeatBits[4] = {kOwnBit, kLeftBit, kTopBit, kRightBit};

QByteArray RestoreFrame(int seatBit, int discards, int head, int tail, int concealed) {
  msg::TableRestore m;
  m.head.id = CMD_WALL;
  m.head.seat = static_cast<uint8_t>(seatBit);
  m.head.token = static_cast<uint8_t>(discards);
  m.head.Value[1] = static_cast<int16_t>(head);
  m.head.Value[3] = static_cast<int16_t>(tail);
  for (long i = 0; i < concealed; ++i) {
    m.kinds[i] = msg::kRestoreConcealed;
    m.codes[i] = 0x11;
  }
  return BuildFrame(m);
}

class RestoreBounds : public HandTest {};

struct StaleCase {
  const char* name;
  int discards;   // the discards of the last seat of the second restore
  int concealed;  // the tiles its first seat holds
  const char* trap;
};

TEST_F(RestoreBounds, ARestoreCountedBeforeTheHeadEndsThroughTheTrap) {
  const StaleCase cases[] = {
      {"a discard laid from before the head", 1, 0, "restored discards error: "},
      {"a back taken from before the head", 0, 1, "dispatch error: "},
  };
  for (const StaleCase& k : cases) {
    SCOPED_TRACE(k.name);
    HandTable h;
    h.Start();
    // Four bare seats: the head moves 30 on from 110 to 4, and the tail
    // five tiles on, with no image taken.
    for (int bit : kSeatBits) h.fx.Dispatch(RestoreFrame(bit, 0, 30, 5, 0));
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    ASSERT_EQ(h.g.WallHead, 4);
    // A seat's name counts as the next restore's first seat, so the next
    // restore keeps the tail count of the last: its first image would be
    // five before the head, image -1.
    h.fx.Dispatch(NameFrame(kOwnBit, "alice"));
    h.fx.Dispatch(RestoreFrame(kLeftBit, 0, 30, 5, k.concealed));
    if (k.concealed == 0) {
      h.fx.Dispatch(RestoreFrame(kTopBit, 0, 30, 5, 0));
      h.fx.Dispatch(RestoreFrame(kRightBit, k.discards, 30, 5, 0));
    }
    ASSERT_TRUE(h.fx.ender.ended);
    EXPECT_EQ(h.fx.ender.reason.rfind(k.trap, 0), 0u) << h.fx.ender.reason;
    EXPECT_NE(h.fx.ender.reason.find("subscript -1 outside 0..135"), std::string::npos)
        << h.fx.ender.reason;
    EXPECT_FALSE(h.fx.lobby.restored.empty());
  }
}

TEST(WatchedRestoreBounds, ADealerValueAboveThirteenStillPutsTheHeadOnTheWall) {
  using namespace watched;
  Watcher w;
  w.dealerValues[0] = 16;  // the watched seat deals: 13 - 16 counts back past the first side
  w.dealerValues[1] = 0;
  w.Start();
  w.Seat(true);
  // Counted as the new hand counts it: side (0 + 13 - 16) mod 4 = 1, then
  // 16 stacks on; the tail one stack before.
  EXPECT_EQ(w.g.WallHead, (1 * 17 + 16 + 0) * 2);
  EXPECT_EQ(w.g.WallTail, (1 * 17 + 16 + 0) * 2 - 2);
  // The restore lays its images from there without leaving the wall.
  for (int bit : {1, 2, 4, 8}) w.Arrive(RestoreFrame(bit, 2, 53, 0, 13));
  ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
  EXPECT_TRUE(w.g.watchSeatDone);
}

}  // namespace
}  // namespace qv::test

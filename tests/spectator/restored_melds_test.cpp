// A spectator who joined in mid-hand sees the table as one who watched the
// deal: the restored melds and set-aside tiles stand where play laid them,
// and the next kong, chi or peng of any seat lands the same on both tables.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <tuple>
#include <vector>

#include "spectator/watcher_fixture.h"
#include "table/tile_geometry.h"

namespace qv::test {
namespace {

using namespace watched;

// Seat bits by relative seat, as the watched player (bit 1) sees them.
constexpr int kBit[4] = {1, 8, 4, 2};
constexpr int kRed = 0x15;
// The melds both tables hold before the case's moves.
constexpr int kOwnPeng = 0x13, kLeftPeng = 0x45, kRightKong = 0x89;
constexpr int kChi[3] = {0x26, 0x27, 0x28};
constexpr int kConcealed = 10;  // every seat's hand after its melds

QByteArray Draw(long rel) { return ServerFrame(CMD_DRAW, kBit[rel], 0, {0, 0, 0, 0x11}); }
QByteArray Discard(long rel, int code) {
  return ServerFrame(CMD_DISCARD, kBit[rel], 0, {0, 0, 0, code});
}
QByteArray Operate(long rel, int op, int t0, int t1, int t2) {
  return ServerFrame(CMD_OPERATE, kBit[rel], 0, {op, t0, t1, t2});
}
QByteArray Operate(long rel, int op, int tile) { return Operate(rel, op, tile, tile, tile); }

// The play that gives every seat its melds: the bottom seat sets a wild tile
// and a red dragon aside and pengs, the left seat pengs, the top seat chis,
// the right seat kongs a discard; each seat ends with ten tiles standing.
void PlayTheMelds(Watcher& w) {
  // The dealer frame names the wild tile after the new hand has cleared it.
  w.Seat(false);
  w.Arrive(ServerFrame(CMD_NEW_HAND, kWatchedBit, 0, {3, 4, 1, 1}));
  w.Arrive(ServerFrame(CMD_DEALER, kWatchedBit, 0, {3, 4, kWild, kTurned}));
  msg::Deal deal;
  deal.head.id = CMD_DEAL;
  deal.head.seat = kWatchedBit;
  deal.head.Value[1] = 12;
  for (long i = 0; i <= 11; ++i) deal.tiles[i] = static_cast<int16_t>(0x81 + i % 9);
  w.Arrive(BuildFrame(deal));
  for (int bit : {1, 2, 4, 8}) w.Arrive(Draw(bit == 1 ? 0 : bit == 8 ? 1 : bit == 4 ? 2 : 3));
  w.Arrive(Draw(0));
  const std::vector<QByteArray> moves = {Operate(0, OP_BUGANG, kWild),
                                         Draw(0),
                                         Operate(0, OP_BUGANG, kRed),
                                         Draw(0),
                                         Discard(0, kLeftPeng),
                                         Operate(1, OP_PENG, kLeftPeng),
                                         Discard(1, kChi[2]),
                                         Operate(2, OP_CHI, kChi[0], kChi[1], kChi[2]),
                                         Discard(2, kRightKong),
                                         Operate(3, OP_GANG, kRightKong),
                                         Draw(3),
                                         Discard(3, kOwnPeng),
                                         Operate(0, OP_PENG, kOwnPeng),
                                         Discard(0, 0x11)};
  for (const QByteArray& m : moves) w.Arrive(m);
}

// The same table shown to a spectator who arrives now: one restore frame a seat.
void RestoreTheMelds(Watcher& w) {
  w.Seat(true);
  const std::vector<int> exposed[4] = {{kWild, kRed, kOwnPeng, kOwnPeng, kOwnPeng},
                                       {kLeftPeng, kLeftPeng, kLeftPeng},
                                       {kChi[0], kChi[1], kChi[2]},
                                       {kRightKong, kRightKong, kRightKong, kRightKong}};
  // One discard is left in a row, the others were claimed. The players took
  // 53 tiles from the head and three replacements from the tail.
  const int discards[4] = {1, 0, 0, 0};
  for (long rel = 0; rel <= 3; ++rel) {
    msg::TableRestore m;
    m.head.id = CMD_WALL;
    m.head.seat = static_cast<uint8_t>(kBit[rel]);
    m.head.token = static_cast<uint8_t>(discards[rel]);
    m.head.Value[1] = 53;
    m.head.Value[3] = 3;
    long i = 0;
    for (int code : exposed[rel]) {
      m.kinds[i] = 0x20;
      m.codes[i++] = static_cast<uint8_t>(code);
    }
    for (int k = 0; k < kConcealed; ++k) {
      m.kinds[i] = 0x10;
      m.codes[i++] = static_cast<uint8_t>(0x81 + k % 9);
    }
    w.Arrive(BuildFrame(m));
  }
  ASSERT_TRUE(w.g.watchSeatDone);
}

// What a seat's row shows: every visible tile in the seat's view at its meld
// or hand size (discards and the wall have sizes of their own).
using Look = std::tuple<int, int, int, int, int>;  // left, top, width, height, picture
std::vector<Look> SeatRow(Watcher& w, long rel) {
  constexpr tilegeo::Size kMeld[4] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
  const QSize meld(kMeld[rel].w, kMeld[rel].h), hand(tilegeo::kHand[rel].w, tilegeo::kHand[rel].h);
  std::vector<Look> out;
  for (const PictureCtl* img : w.f.MJ_Image) {
    const int picture = img->ResId() - 201;
    if (!img->isVisible() || picture / 36 != rel) continue;
    if (img->size() != meld && img->size() != hand) continue;
    out.emplace_back(img->x(), img->y(), img->width(), img->height(), picture);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> Counters(const SeatInfo& who) {
  return {who.sum, who.handStart, who.handNum, who.redTileNum, who.wildTileNum};
}

TEST(RestoredMelds, AJoinedSpectatorSeesTheTableOfOneWhoWatchedTheDeal) {
  struct Case {
    const char* name;
    std::vector<QByteArray> moves;
  } cases[] = {
      {"as restored", {}},
      {"the left seat adds to its peng", {Draw(1), Operate(1, OP_BUGANG, kLeftPeng)}},
      {"the bottom seat adds to its peng", {Draw(0), Operate(0, OP_BUGANG, kOwnPeng)}},
      {"the top seat chis again",
       {Draw(1), Discard(1, 0x29), Operate(2, OP_CHI, 0x27, 0x28, 0x29)}},
      {"the right seat pengs", {Draw(2), Discard(2, 0x16), Operate(3, OP_PENG, 0x16)}},
      {"the right seat kongs in its hand", {Draw(3), Operate(3, OP_ANGANG, 0x17)}},
      {"the bottom seat kongs a discard", {Draw(2), Discard(2, 0x18), Operate(0, OP_GANG, 0x18)}},
      {"the bottom seat sets another wild tile aside", {Draw(0), Operate(0, OP_BUGANG, kWild)}},
      {"the left seat sets a red dragon aside", {Draw(1), Operate(1, OP_BUGANG, kRed)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Watcher saw, joined;
    saw.Start();
    joined.Start();
    PlayTheMelds(saw);
    RestoreTheMelds(joined);
    for (Watcher* w : {&saw, &joined}) {
      ASSERT_EQ(w->fx.c().session.ScaleX, 1.0f);
      ASSERT_EQ(w->g.TurnTileState, kWild);
      for (const QByteArray& m : k.moves) w->Arrive(m);
      ASSERT_FALSE(w->fx.ender.ended) << w->fx.ender.reason;
    }
    for (long rel = 0; rel <= 3; ++rel) {
      SCOPED_TRACE(rel);
      EXPECT_EQ(Counters(joined.g.custom[rel]), Counters(saw.g.custom[rel]));
      const std::vector<Look> seen = SeatRow(saw, rel);
      EXPECT_GE(seen.size(), static_cast<std::size_t>(kConcealed));
      EXPECT_EQ(SeatRow(joined, rel), seen);
    }
  }
}

}  // namespace
}  // namespace qv::test

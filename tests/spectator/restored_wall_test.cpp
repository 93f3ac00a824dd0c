// A spectator who joins mid-hand sees the table of one who watched the deal:
// the tiles in play stand at the same places, each in an image of its own,
// every discard shown, and the wall keeps the same tiles; also after
// replacement draws from the tail and with a turned tile, and through the
// draws, discards and kongs that follow.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRect>
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "spectator/watcher_fixture.h"
#include "table/tile_geometry.h"

namespace qv::test {
namespace {

using namespace watched;

// Seat bits by relative seat, as the watched player (bit 1) sees them.
constexpr int kBit[4] = {1, 8, 4, 2};
// The new hand's dice, and the dealer frame's two that put the wall head of
// a spectator who joins mid-hand on the same image.
constexpr int kDice[4] = {1, 2, 1, 1};
constexpr int kDealerDice[2] = {kDice[0] + kDice[1], kDice[2] + kDice[3]};
constexpr int kWallHead = 78;

enum class Kind { Draw, Discard, Peng, Kong, ConcealedKong };
struct Move {
  Kind kind;
  long rel;
  int tile;
};
Move Draw(long rel) { return {Kind::Draw, rel, 0x11}; }
Move Discard(long rel, int tile) { return {Kind::Discard, rel, tile}; }
Move Peng(long rel, int tile) { return {Kind::Peng, rel, tile}; }
Move Kong(long rel, int tile) { return {Kind::Kong, rel, tile}; }
Move ConcealedKong(long rel, int tile) { return {Kind::ConcealedKong, rel, tile}; }

std::vector<Move> operator+(std::vector<Move> a, const std::vector<Move>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Each seat in turn draws and discards, n times round.
std::vector<Move> Rounds(int n) {
  std::vector<Move> out;
  for (int i = 0; i < n; ++i)
    for (long rel = 0; rel <= 3; ++rel) {
      out.push_back(Draw(rel));
      out.push_back(Discard(rel, 0x41 + (i + static_cast<int>(rel)) % 9));
    }
  return out;
}

QByteArray FrameOf(const Move& m) {
  const int bit = kBit[m.rel], t = m.tile;
  switch (m.kind) {
    case Kind::Draw:
      return ServerFrame(CMD_DRAW, bit, 0, {0, 0, 0, t});
    case Kind::Discard:
      return ServerFrame(CMD_DISCARD, bit, 0, {0, 0, 0, t});
    case Kind::Peng:
      return ServerFrame(CMD_OPERATE, bit, 0, {OP_PENG, t, t, t});
    case Kind::Kong:
      return ServerFrame(CMD_OPERATE, bit, 0, {OP_GANG, t, t, t});
    default:
      return ServerFrame(CMD_OPERATE, bit, 0, {OP_ANGANG, t, t, t});
  }
}

// What the server knows of the hand: every seat's tiles, the discards lying
// in its row, and the tiles taken at either end of the wall.
struct Hand {
  int concealed[4] = {12, 12, 12, 12};
  std::vector<int> exposed[4];
  int lying[4] = {};
  int head = 48, tail = 0;
  bool replacement = false;
  long discarder = -1;

  void Play(const Move& m) {
    switch (m.kind) {
      case Kind::Draw:
        ++concealed[m.rel];
        ++(replacement ? tail : head);
        replacement = false;
        break;
      case Kind::Discard:
        --concealed[m.rel];
        ++lying[m.rel];
        discarder = m.rel;
        break;
      case Kind::Peng:
        concealed[m.rel] -= 2;
        exposed[m.rel].insert(exposed[m.rel].end(), 3, m.tile);
        --lying[discarder];
        break;
      case Kind::Kong:
        concealed[m.rel] -= 3;
        exposed[m.rel].insert(exposed[m.rel].end(), 4, m.tile);
        --lying[discarder];
        replacement = true;
        break;
      case Kind::ConcealedKong:
        concealed[m.rel] -= 4;
        exposed[m.rel].insert(exposed[m.rel].end(), 4, m.tile);
        replacement = true;
        break;
    }
  }
  int InPlay() const { return head + tail; }

  // The restore frame of one seat, as the table server builds it.
  QByteArray Restore(long rel) const {
    msg::TableRestore m;
    m.head.id = CMD_WALL;
    m.head.seat = static_cast<uint8_t>(kBit[rel]);
    m.head.token = static_cast<uint8_t>(lying[rel]);
    m.head.Value[1] = static_cast<int16_t>(head);
    m.head.Value[3] = static_cast<int16_t>(tail);
    long i = 0;
    for (int code : exposed[rel]) {
      m.kinds[i] = msg::kRestoreExposed;
      m.codes[i++] = static_cast<uint8_t>(code);
    }
    for (int k = 0; k < concealed[rel]; ++k) {
      m.kinds[i] = msg::kRestoreConcealed;
      m.codes[i++] = static_cast<uint8_t>(0x81 + k % 9);
    }
    return BuildFrame(m);
  }
};

// A table as its spectator sees it: the images standing in the wall at
// their own places, and the places of every tile in play.
struct Sight {
  std::set<long> wall;
  std::vector<std::tuple<int, int, int, int>> inPlay;  // sorted left, top, width, height
  long turned = -1;                                    // the image of the turned tile
};

struct Viewer {
  Watcher w;
  QRect wallPlace[136];

  void KeepWallPlaces() {
    for (long i = 0; i <= 135; ++i) wallPlace[i] = w.f.MJ_Image[i]->geometry();
  }
  Sight Look() {
    Sight s;
    const int turnedFace = tilegeo::Face(0, kTurned);
    for (long i = 0; i <= 135; ++i) {
      const PictureCtl* img = w.f.MJ_Image[i];
      if (img->isHidden()) continue;
      if (img->geometry() == wallPlace[i]) {
        s.wall.insert(i);
      } else if ((img->ResId() - 201) % 36 == turnedFace) {
        s.turned = i;
      } else {
        s.inPlay.emplace_back(img->x(), img->y(), img->width(), img->height());
      }
    }
    std::sort(s.inPlay.begin(), s.inPlay.end());
    return s;
  }
};

// Saw the deal: the new hand lays the wall, the deal and the hand-sort
// message follow, then every move.
void WatchFromTheDeal(Viewer& s, const std::vector<Move>& moves) {
  s.w.Start();
  s.w.Seat(false);
  s.w.Arrive(ServerFrame(CMD_NEW_HAND, kWatchedBit, 0, {kDice[0], kDice[1], kDice[2], kDice[3]}));
  ASSERT_EQ(s.w.g.WallHead, kWallHead);
  s.KeepWallPlaces();
  msg::Deal deal;
  deal.head.id = CMD_DEAL;
  deal.head.seat = kWatchedBit;
  deal.head.Value[1] = 12;
  for (long i = 0; i <= 11; ++i) deal.tiles[i] = static_cast<int16_t>(0x81 + i % 9);
  s.w.Arrive(BuildFrame(deal));
  s.w.Arrive(ServerFrame(CMD_SORT_HAND, kWatchedBit));
  for (const Move& m : moves) s.w.Arrive(FrameOf(m));
}

// Joined mid-hand: the dealer frame, the records and one restore frame a
// seat, in the table server's order (the watched seat first).
void JoinMidHand(Viewer& s, const Hand& hand, bool turned) {
  s.w.Start();
  s.w.dealerValues[0] = kDealerDice[0];
  s.w.dealerValues[1] = kDealerDice[1];
  s.w.dealerValues[3] = turned ? kTurned : 0;
  s.w.Seat(true);
  ASSERT_EQ(s.w.g.WallHead, kWallHead);
  s.KeepWallPlaces();
  for (long rel : {0L, 3L, 2L, 1L}) s.w.Arrive(hand.Restore(rel));
  ASSERT_TRUE(s.w.g.watchSeatDone);
}

TEST(RestoredWall, AJoinedSpectatorSeesTheTableOfOneWhoWatchedTheDeal) {
  const std::vector<Move> kongs = {
      Draw(1),          Discard(1, 0x16),       Kong(2, 0x16),   Draw(2),          Discard(2, 0x44),
      Draw(3),          ConcealedKong(3, 0x17), Draw(3),         Discard(3, 0x45), Draw(0),
      Discard(0, 0x18), Peng(1, 0x18),          Discard(1, 0x46)};
  // A seat's kong in the hand and its replacement draw after the join.
  const std::vector<Move> later =
      Rounds(2) + std::vector<Move>{Draw(2), ConcealedKong(2, 0x19), Draw(2), Discard(2, 0x47)} +
      Rounds(1);
  struct Case {
    const char* name;
    std::vector<Move> before;
    bool turned;
  } cases[] = {
      {"no tail draws", Rounds(2), false},
      {"many discards", Rounds(10), false},
      {"tail draws", kongs + Rounds(1), false},
      {"a turned tile", Rounds(2), true},
      {"tail draws and a turned tile", kongs + Rounds(2), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Hand hand;
    for (const Move& m : k.before) hand.Play(m);
    Viewer saw, joined;
    WatchFromTheDeal(saw, k.before);
    JoinMidHand(joined, hand, k.turned);
    if (HasFatalFailure()) return;
    for (const Move& m : later) {
      hand.Play(m);
      saw.w.Arrive(FrameOf(m));
      joined.w.Arrive(FrameOf(m));
    }
    for (Viewer* s : {&saw, &joined}) ASSERT_FALSE(s->w.fx.ender.ended) << s->w.fx.ender.reason;

    const Sight seen = saw.Look(), shown = joined.Look();
    for (long rel = 0; rel <= 3; ++rel) {
      SCOPED_TRACE(rel);
      const SeatInfo &a = saw.w.g.custom[rel], &b = joined.w.g.custom[rel];
      EXPECT_EQ(std::make_tuple(b.handStart, b.handNum, b.sum),
                std::make_tuple(a.handStart, a.handNum, a.sum));
      EXPECT_EQ(b.handNum, hand.concealed[rel]);
    }
    // Every tile in play, discards included, in an image of its own at the
    // place the watching spectator has it.
    ASSERT_EQ(seen.inPlay.size(), static_cast<std::size_t>(hand.InPlay()));
    EXPECT_EQ(shown.inPlay, seen.inPlay);
    EXPECT_EQ(std::set(shown.inPlay.begin(), shown.inPlay.end()).size(), shown.inPlay.size())
        << "two tiles in one place";
    std::set<int16_t> held;
    for (long rel = 0; rel <= 3; ++rel) {
      const SeatInfo& who = joined.w.g.custom[rel];
      for (long k = who.handStart; k < who.handStart + who.handNum; ++k)
        EXPECT_TRUE(held.insert(who.mj[k].ind).second) << "seat " << rel << " slot " << k;
    }
    // The wall keeps the same tiles; the turned tile took one of them.
    EXPECT_EQ(seen.turned, -1);
    EXPECT_EQ(shown.turned >= 0, k.turned);
    EXPECT_EQ(seen.wall.size(), static_cast<std::size_t>(136 - hand.InPlay()));
    std::set<long> wall = shown.wall;
    if (k.turned) {
      EXPECT_EQ(wall.count(shown.turned), 0u);
      const std::size_t n = wall.size();
      EXPECT_EQ(n + 1, seen.wall.size());
      wall.insert(saw.w.g.WallHead);
    }
    EXPECT_EQ(wall, seen.wall);
    EXPECT_EQ(shown.wall.count(joined.w.g.WallHead), 1u) << "the next draw's image";
    EXPECT_EQ(shown.wall.count(joined.w.g.WallTail), 1u) << "the next replacement's image";
  }
}

}  // namespace
}  // namespace qv::test

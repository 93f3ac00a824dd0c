// One hand of claims as the server plays it, over the socket: the other seats'
// claims show their words one after another, each for its full time on the
// main loop's tick; the player answers the offers with real clicks on the
// claim buttons and the peng and kong choices, and the frames the server gets
// are read byte by byte.
#include <gtest/gtest.h>

#include <QLabel>
#include <iterator>
#include <vector>

#include "desk/main_form.h"
#include "interaction/loopback_table.h"
#include "platform/controls.h"
#include "session/protocol.h"

namespace qv::test {
namespace {

// Seat bits as the own client sees them: own 4, right 8, top 1, left 2.
constexpr int kTop = 1, kLeft = 2, kOwn = 4, kRight = 8;

// Twelve tiles of the own seat (suit bit x 16 + rank); the other seats get backs.
QByteArray Deal(const std::vector<int>& twelve) {
  QByteArray fr = ServerFrame(CMD_DEAL, kOwn, 0, {0, 12});
  for (int i = 0; i < 12; ++i) {
    fr[16 + 2 * i] = static_cast<char>(twelve[static_cast<std::size_t>(i)] & 0xF);
    fr[17 + 2 * i] = static_cast<char>(twelve[static_cast<std::size_t>(i)] >> 4);
  }
  return fr;
}
QByteArray Draw(int seat, int tile = 0) { return ServerFrame(CMD_DRAW, seat, 0, {0, 0, 0, tile}); }
QByteArray Discarded(int seat, int tile) {
  return ServerFrame(CMD_DISCARD, seat, 0, {0, 0, 0, tile});
}
// An offer of ops to a seat; the kong tiles in `withheld` are not offered.
QByteArray Offer(int seat, int token, int ops, const std::vector<int>& withheld = {}) {
  QByteArray fr = ServerFrame(CMD_OFFER, seat, token, {ops});
  fr[36] = static_cast<char>(withheld.size());
  for (std::size_t i = 0; i < withheld.size(); ++i)
    fr[37 + static_cast<int>(i)] = static_cast<char>(withheld[i]);
  fr[100] = 10;
  return fr;
}
QByteArray Operated(int seat, int op, std::initializer_list<int> tiles, int stoodUsed) {
  std::vector<int> v{op};
  v.insert(v.end(), tiles);
  QByteArray fr = ServerFrame(CMD_OPERATE, seat, 0, {v[0], v[1], v[2], v[3]});
  fr[17] = static_cast<char>(stoodUsed);
  return fr;
}

// The words 碰, 杠 and 胡 as the claim pictures number them.
constexpr int kPengWord = 1, kKongWord = 2, kWinWord = 7;

class ClaimsHand : public ::testing::Test {
 protected:
  LoopbackTable t;
  MainForm& f = t.f();
  GameState& g = t.g();

  // The own tile image holding code, for a click.
  PictureCtl* OwnTile(int code) {
    const SeatInfo& me = g.custom[0];
    for (long k = me.handStart; k <= me.handStart + me.handNum - 1; ++k)
      if (me.mj[k].pai == code) return f.MJ_Image[me.mj[k].ind];
    ADD_FAILURE() << "no tile " << code << " in the hand";
    return f.MJ_Image[0];
  }

  // The claim word of the seat at rel shows beside it, alone.
  void ExpectWord(int rel, int kind) {
    SCOPED_TRACE(::testing::Message() << "seat " << rel << ", word " << kind);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(f.Speak[k - 1]->isHidden(), k != rel) << k;
    EXPECT_FALSE(f.Words->isHidden());
    EXPECT_EQ(f.Words->ResId(), 940 + 10 * rel + kind);
  }
  // ... and it stays until two seconds after its claim reached the table.
  void ExpectWordLasts(int64_t at, int rel, int kind) {
    ExpectWord(rel, kind);
    t.TickUntil(at + 1900);
    ExpectWord(rel, kind);
    t.TickUntil(at + 2000);
    EXPECT_TRUE(f.Speak[rel - 1]->isHidden()) << "seat " << rel;
    EXPECT_TRUE(f.Words->isHidden()) << "seat " << rel;
  }
};

TEST_F(ClaimsHand, OtherSeatsClaimWordsLastAndThePlayersClaimsReachTheServerByteByByte) {
  t.SeatFourPlayers();
  // The right seat deals. The own seat's first four tiles stand (one of them
  // 0x21, of which it holds two more), four 0x29 and 0x45 come in play.
  t.Deliver(ServerFrame(CMD_CONTINUE, kRight, 0, {0, 0, 0, 2}));
  t.Deliver(ServerFrame(CMD_DEALER, kRight, 0, {3, 4}));
  t.Deliver(ServerFrame(CMD_NEW_HAND, kRight, 0, {3, 4, 2, 5}));
  t.Deliver(Deal({0x11, 0x12, 0x13, 0x21, 0x21, 0x21, 0x29, 0x29, 0x29, 0x45, 0x45, 0x45}));
  for (int seat : {kRight, kTop, kLeft}) t.Deliver(Draw(seat));
  t.Deliver(Draw(kOwn, 0x48));
  t.Deliver(Draw(kRight));
  t.Deliver(ServerFrame(CMD_SORT_HAND, kOwn));
  ASSERT_EQ(g.firstFourNum[0], 4);
  ASSERT_EQ(g.custom[0].handNum, 13);

  // The top seat pengs the right seat's discard; while its word still shows
  // it discards and the left seat kongs that tile: each word runs its full
  // two seconds from its own claim.
  t.Deliver(Offer(kRight, 1, 0));
  t.Deliver(Discarded(kRight, 0x31));
  const int64_t peng = t.Deliver(Operated(kTop, OP_PENG, {0x31, 0x31, 0x31}, 0));
  ExpectWord(2, kPengWord);
  t.TickUntil(peng + 700);
  t.Deliver(Offer(kTop, 2, 0));
  t.Deliver(Discarded(kTop, 0x32));
  ExpectWord(2, kPengWord);
  const int64_t kong = t.Deliver(Operated(kLeft, OP_GANG, {0x32, 0x32, 0x32}, 0));
  ASSERT_LT(kong, peng + 1900) << "the kong must come while the peng's word shows";
  ExpectWordLasts(kong, 1, kKongWord);
  t.Deliver(Draw(kLeft));
  t.Deliver(Offer(kLeft, 3, 0));
  t.Deliver(Discarded(kLeft, 0x21));

  // The player pengs 0x21 and, offered the peng with or without its stood
  // 0x21, picks the two hand tiles (the lower row).
  t.Deliver(Offer(kOwn, 21, OP_PENG | OP_GUO));
  LoopbackTable::Click(f.Operation[1]);
  ASSERT_FALSE(f.pic_peng[0]->isHidden()) << "the peng choice";
  LoopbackTable::Click(f.pic_peng[0]);
  ASSERT_EQ(t.Received(CMD_OPERATE, 1).size(), 1u);
  t.Deliver(Operated(kOwn, OP_PENG, {0x21, 0x21, 0x21}, 0));
  t.Deliver(Offer(kOwn, 22, 0));
  LoopbackTable::Click(OwnTile(0x48));
  ASSERT_EQ(t.Received(CMD_DISCARD, 1).size(), 1u);
  t.Deliver(Discarded(kOwn, 0x48));

  // The fourth 0x29 comes. The offer allows a concealed and an added kong,
  // but withholds the added kong of the stood 0x21: 杠 requests the
  // concealed kong at once.
  t.Deliver(Draw(kOwn, 0x29));
  t.Deliver(Offer(kOwn, 23, OP_ANGANG | OP_BUGANG | OP_GUO, {0x21}));
  LoopbackTable::Click(f.Operation[2]);
  ASSERT_EQ(t.Received(CMD_OPERATE, 3).size(), 3u) << "杠 requested nothing";
  for (int k = 0; k <= 4; ++k) EXPECT_TRUE(f.Gang[k]->isHidden()) << k;
  t.Deliver(Operated(kOwn, OP_ANGANG, {0x29, 0x29, 0x29}, 0));

  // The fourth 0x45 comes from the wall's tail; now both kongs are offered:
  // the player picks the added kong of the stood 0x21 from the choice.
  t.Deliver(Draw(kOwn, 0x45));
  t.Deliver(Offer(kOwn, 24, OP_ANGANG | OP_BUGANG | OP_GUO));
  LoopbackTable::Click(f.Operation[2]);
  ASSERT_FALSE(f.Gang[0]->isHidden());
  ASSERT_FALSE(f.Gang[1]->isHidden());
  EXPECT_TRUE(f.Gang[2]->isHidden());
  LoopbackTable::Click(f.Gang[0]);
  ASSERT_EQ(t.Received(CMD_OPERATE, 4).size(), 4u);
  t.Deliver(Operated(kOwn, OP_BUGANG, {0, 0, 0x21}, 1));
  t.Deliver(Draw(kOwn, 0x36));
  t.Deliver(Offer(kOwn, 25, 0));
  LoopbackTable::Click(OwnTile(0x36));
  ASSERT_EQ(t.Received(CMD_DISCARD, 2).size(), 2u);
  t.Deliver(Discarded(kOwn, 0x36));

  // The right seat wins on it: its word too lasts its time.
  const int64_t win = t.Deliver(Operated(kRight, OP_HU, {0x36, 0, 0}, 0));
  ExpectWordLasts(win, 3, kWinWord);

  // What the server got, in order: token (byte 7), operation and three tile
  // words (bytes 8..15, the tile with 0x2000), the stood tiles used (byte 17).
  struct Sent {
    const char* what;
    int id, token, op, w1, w2, w3, stood;
  };
  const Sent expected[] = {
      {"peng with the two hand tiles", CMD_OPERATE, 21, OP_PENG, 0x2021, 0x2021, 0x2021, 0},
      {"the turn after the peng passes", CMD_OPERATE, 22, OP_GUO, 0, 0, 0, 0},
      {"discard 0x48", CMD_DISCARD, 22, 0, 0, 0, -1, 0},
      {"concealed kong of 0x29", CMD_OPERATE, 23, OP_ANGANG, 0x2029, 0x2029, 0x2029, 0},
      {"added kong of the stood 0x21", CMD_OPERATE, 24, OP_BUGANG, 0, 0, 0x2021, 1},
      {"the turn after the kong passes", CMD_OPERATE, 25, OP_GUO, 0, 0, 0, 0},
      {"discard 0x36", CMD_DISCARD, 25, 0, 0, 0, -1, 0},
  };
  std::vector<QByteArray> sent;
  for (const QByteArray& fr : t.server.Frames())
    if (fr[3] == CMD_OPERATE || fr[3] == CMD_DISCARD) sent.push_back(fr);
  ASSERT_EQ(sent.size(), std::size(expected));
  for (std::size_t i = 0; i < sent.size(); ++i) {
    const Sent& e = expected[i];
    const QByteArray& fr = sent[i];
    SCOPED_TRACE(e.what);
    EXPECT_EQ(fr[3], e.id);
    EXPECT_EQ(static_cast<uint8_t>(fr[6]), kOwn);
    EXPECT_EQ(static_cast<uint8_t>(fr[7]), e.token);
    EXPECT_EQ(WordAt(fr, 8), e.op);
    EXPECT_EQ(WordAt(fr, 10), e.w1);
    EXPECT_EQ(WordAt(fr, 12), e.w2);
    if (e.w3 >= 0) {
      EXPECT_EQ(WordAt(fr, 14), e.w3);
    }
    EXPECT_EQ(fr[17], e.stood);
  }
  EXPECT_EQ(WordAt(sent[2], 14) & 0xFF, 0x48);
  EXPECT_EQ(WordAt(sent[6], 14) & 0xFF, 0x36);
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

}  // namespace
}  // namespace qv::test

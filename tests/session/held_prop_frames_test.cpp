// The send pump holds back the props plug-in's cigarette frames from the
// hand's first settlement message on, and the next hand sends them.
#include <gtest/gtest.h>

#include <vector>

#include "claims/settle_fixture.h"
#include "shop/props_table.h"

namespace qv::test {

namespace {

// A props frame (id 45) whose Value(0) is action, big-endian in bytes 8..9.
std::vector<uint8_t> PropFrame(int action, uint8_t mark) {
  std::vector<uint8_t> f(272, 0);
  f[3] = 45;
  f[8] = static_cast<uint8_t>(action >> 8);
  f[9] = static_cast<uint8_t>(action & 0xFF);
  f[100] = mark;
  return f;
}

// The marks of the props frames sent since the last look.
std::vector<int> SentMarks(PropsTable& fx, std::size_t& seen) {
  std::vector<int> out;
  for (; seen < fx.socket.sent.size(); ++seen) {
    const QByteArray& b = fx.socket.sent[seen];
    if (b.size() == 272 && b[3] == 45) out.push_back(static_cast<uint8_t>(b[100]));
  }
  return out;
}

TEST(HeldPropFrames, CigaretteFramesWaitFromTheSettlementForTheNextHand) {
  const struct {
    const char* what;
    bool inHand;    // a hand runs when the frames are queued
    bool settling;  // a settlement message 9 has come
    std::vector<int> actions;
    std::vector<int> sentAtOnce;  // indexes into actions
    std::vector<int> heldSent;    // sent by the next hand, in this order
  } cases[] = {
      {"&H81 in a settlement", true, true, {0x81 * 8}, {}, {0}},
      {"&H81 with a low bit", false, true, {0x81 * 8 + 7}, {}, {0}},
      {"&H81 before any settlement", true, false, {0x81 * 8}, {0}, {}},
      {"only the first &H81 waits", true, true, {0x81 * 8, 0x81 * 8 + 1}, {1}, {0}},
      {"&H182 outside a hand", false, true, {0x182 * 8 + 3}, {}, {0}},
      {"&H182 inside a hand", true, true, {0x182 * 8}, {0}, {}},
      {"both kinds", false, true, {0x182 * 8, 0x81 * 8}, {}, {1, 0}},
      {"another action", false, true, {0x82 * 8, 0x181 * 8}, {0, 1}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    PropsTable fx;
    fx.SeatFour();
    ASSERT_GT(fx.shop.Prop_GameDllState, 0) << "the plug-in runs";
    if (k.inHand) {
      fx.Dispatch(ServerFrame(CMD_DEALER, kOwnSeatBit, 0, {1, 1, 0, 0}));
      fx.Dispatch(ServerFrame(CMD_NEW_HAND, kOwnSeatBit, 0, {1, 1, 1, 1}));
    }
    if (k.settling) fx.Dispatch(SettleFrame(kBobBit, 0));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    fx.Ticks(4);
    std::size_t seen = fx.socket.sent.size();

    for (std::size_t i = 0; i < k.actions.size(); ++i)
      fx.plugin.QueueFrame(PropFrame(k.actions[i], static_cast<uint8_t>(i)));
    fx.Ticks(10);
    EXPECT_EQ(SentMarks(fx, seen), k.sentAtOnce);

    fx.Dispatch(ServerFrame(CMD_DEALER, kOwnSeatBit, 0, {1, 1, 0, 0}));
    fx.Dispatch(ServerFrame(CMD_NEW_HAND, kOwnSeatBit, 0, {1, 1, 1, 1}));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    fx.Ticks(10);
    std::size_t from = seen;
    EXPECT_EQ(SentMarks(fx, seen), k.heldSent);
    for (; from < fx.socket.sent.size(); ++from) {
      if (fx.socket.sent[from][3] == 45) {
        EXPECT_EQ(fx.socket.sent[from][6], kOwnSeatBit) << "the own seat is written in";
      }
    }
  }
}

}  // namespace
}  // namespace qv::test

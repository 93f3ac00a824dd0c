// What reaches the running plug-in for each event of the table: frames from
// the server played into a seated client, and the window's own events.
#include <gtest/gtest.h>

#include <functional>

#include "app/conductor.h"
#include "platform/gbk.h"
#include "protocol/received_session.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

QByteArray Leave(const QString& account) {
  msg::UserLeave m;
  m.head.id = CMD_USER_LEAVE;
  m.account = account;
  return BuildFrame(m);
}

// A chat frame from bob's seat, with the text 道具 in GBK at byte 16 and the sender at byte 217. The
// marker is written big-endian into bytes 236 to 239, so 272 becomes 00 00 01 10.
QByteArray ChatFrame(uint32_t marker) {
  QByteArray fr = ServerFrame(CMD_CHAT, kBobBit, 0, {0, 0, 0, 0});
  PutBytes(fr, 16, gbk::Encode(QStringLiteral("道具")));
  PutBytes(fr, 217, "bob");
  for (int k = 0; k < 4; ++k) fr[236 + k] = static_cast<char>((marker >> (24 - 8 * k)) & 0xFF);
  return fr;
}

// The continue message's notice of a kind; remaining = the seats that stay.
QByteArray Notice(int kind, int remaining) {
  // The notice kind goes in the fourth data byte. Callers pass 15 - kOwnSeatBit, all four seat
  // bits but their own, so their own seat is the one that does not stay.
  return ServerFrame(CMD_CONTINUE, remaining, 0, {0, 0, 0, kind});
}

QByteArray WithMemberLevel(QByteArray f) {
  // Sets byte 88 to 1, which the expected SetUserinfo call for carol reflects.
  f[88] = 1;
  return f;
}

// Each case gets a fresh table with four seats and the plug-in in state 2. The recorded calls are
// cleared, the case runs its action, and then the exact call list and the final state are
// compared.
TEST(PropEventsTest, EachEventMakesItsPlugInCalls) {
  struct Case {
    const char* name;
    std::function<void(PropsTable&)> act;
    QStringList calls;
    int16_t stateAfter;
  };
  // A record of a seated player begins by sending rec_state(2,1,n) for seats 1 to 3.
  const QStringList present = {"rec_state(2,1,1)", "rec_state(2,1,2)", "rec_state(2,1,3)"};
  const Case cases[] = {
      {"another seat's record",
       [](PropsTable& t) {
         t.Dispatch(WithMemberLevel(
             PropsTable::Info(kCarolBit, "carol", QStringLiteral("小红"), "w3", 800)));
       },
       present + QStringList{"SetUserinfo(小红,carol,2,1,1,1,,w3)", "rec_state(2,1,1)"}, 2},
      {"the own record",
       [](PropsTable& t) {
         t.Dispatch(PropsTable::Info(kOwnSeatBit, "alice", QStringLiteral("自己"), "m1", 500));
       },
       present + QStringList{"SetUserinfo(自己,alice,4,0,0,1,,m1)"}, 2},
      {"the own record before the seats are known",
       [](PropsTable& t) {
         // Mask 15 arrives on the socket before any seat is known and is handled over three ticks.
         // Only SetUserinfo and rec_state(2,1,0) follow; the three seat calls do not.
         t.socket.Arrive(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500));
         t.Ticks(3);
       },
       QStringList{"SetUserinfo(自己,alice,4,0,0,1,,m1)", "rec_state(2,1,0)"}, 2},
      {"a record without gold",
       [](PropsTable& t) {
         // With no gold, no SetUserinfo is sent, only the seat calls.
         t.Dispatch(PropsTable::Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 0));
       },
       present, 2},
      {"a marked record",
       [](PropsTable& t) {
         // A marked record first calls InitExit(0) and leaves the state at -1, yet the user info
         // still follows.
         t.Dispatch(PropsTable::Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 300, true));
       },
       QStringList{"InitExit(0)"} + present +
           QStringList{"SetUserinfo(大卫,dave,8,3,0,1,,m10)", "rec_state(2,1,3)"},
       -1},
      {"a record while the switch is off",
       [](PropsTable& t) {
         // With Prop_swicth at 0, the record gives InitExit(0), state -1 and no user info.
         t.s().Prop_swicth = 0;
         t.Dispatch(PropsTable::Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 0));
       },
       QStringList{"InitExit(0)"} + present, -1},
      {"message 44",
       [](PropsTable& t) { t.Dispatch(ServerFrame(44, kBobBit)); },
       {"Rec_MSG(44)"},
       2},
      {"message 45",
       [](PropsTable& t) { t.Dispatch(ServerFrame(45, kBobBit)); },
       {"Rec_MSG(45)"},
       2},
      {"an unknown message",
       [](PropsTable& t) { t.Dispatch(ServerFrame(60, kBobBit)); },
       {"Rec_MSG(60)"},
       2},
      {"message 46",
       [](PropsTable& t) {
         // Message 46 is passed on like the others and also sets Prop_ScoreMsg.
         t.Dispatch(ServerFrame(46, 0));
         EXPECT_TRUE(t.shop.Prop_ScoreMsg);
       },
       {"Rec_MSG(46)"},
       2},
      {"a chat frame marked 272",
       [](PropsTable& t) { t.Dispatch(ChatFrame(272)); },
       {"Rec_MSG(19)"},
       2},
      {"a chat frame marked 260",
       [](PropsTable& t) { t.Dispatch(ChatFrame(260)); },
       {"Rec_MSG(19)"},
       2},
      {"an ordinary chat frame", [](PropsTable& t) { t.Dispatch(ChatFrame(0)); }, {}, 2},
      {"a player leaves",
       [](PropsTable& t) { t.Dispatch(Leave(QStringLiteral("carol"))); },
       {"ClearUser(1)"},
       2},
      {"a player leaves after a hand start",
       [](PropsTable& t) {
         // Once a hand has started and the reset is armed, a leave also resets seats 1 to 3 with
         // rec_state(2,0,n) and reloads newqvp.xml.
         t.g().HandPlayed = 1;
         t.g().SeatResetArmed = true;
         t.Dispatch(Leave(QStringLiteral("carol")));
       },
       {"ClearUser(1)", "rec_state(2,0,1)", "rec_state(2,0,2)", "rec_state(2,0,3)",
        "Ainit(newqvp.xml)"},
       2},
      {"own gold short",
       [](PropsTable& t) { t.Dispatch(Notice(3, 15 - kOwnSeatBit)); },
       {"InitExit(0)"},
       0},
      {"own gold short with the props score pending",
       [](PropsTable& t) {
         // While the props score is pending, short gold does not exit. It sets Prop_EndWait,
         // clears the other three seats and leaves the state at 2.
         t.shop.Prop_EndState = 1;
         t.Dispatch(Notice(3, 15 - kOwnSeatBit));
         EXPECT_TRUE(t.shop.Prop_EndWait);
       },
       {"ClearUser(1)", "ClearUser(2)", "ClearUser(3)"},
       2},
      {"the own seat removed",
       [](PropsTable& t) { t.Dispatch(Notice(1, 15 - kOwnSeatBit)); },
       {"InitExit(0)"},
       0},
      {"reconnected",
       [](PropsTable& t) {
         // Data byte 1 makes the reconnect reply give rec_state(3,1,0). Byte 0 exits the plug-in.
         t.Dispatch(ServerFrame(CMD_RECONNECT_REPLY, 0, 0, {0, 0, 0, 1}));
       },
       {"rec_state(3,1,0)"},
       2},
      {"reconnect refused",
       [](PropsTable& t) {
         t.Dispatch(ServerFrame(CMD_RECONNECT_REPLY, 0, 0, {0, 0, 0, 0}));
       },
       {"InitExit(0)"},
       0},
      {"table reset",
       [](PropsTable& t) { t.c().AtBoundary([&] { t.c().conductor.ResetTable(); }); },
       {"InitExit(0)"},
       0},
      {"window unload",
       [](PropsTable& t) {
         // Unloading calls InitExit(1), not 0, and releases the plug-in once.
         t.c().AtBoundary([&] { t.c().conductor.Form_Unload(); });
         EXPECT_EQ(t.props.releases, 1);
       },
       {"InitExit(1)"},
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PropsTable t;
    t.SeatFour();
    ASSERT_EQ(t.shop.Prop_GameDllState, 2);
    t.plugin.calls.clear();
    k.act(t);
    EXPECT_EQ(t.plugin.calls, k.calls);
    EXPECT_EQ(t.shop.Prop_GameDllState, k.stateAfter);
  }
}

// The own record uses mask 15. Alice's name comes in bit 2, and the names in the other three seats
// give ClearUser for seats 1 to 3.
TEST(PropEventsTest, TheSeatDrawsNamesClearTheOtherSeats) {
  PropsTable t;
  t.Dispatch(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500));
  ASSERT_EQ(t.shop.Prop_GameDllState, 2);
  t.plugin.calls.clear();
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) t.Dispatch(NameFrame(1 << i, names[i]));
  EXPECT_EQ(t.plugin.calls, (QStringList{"ClearUser(1)", "ClearUser(2)", "ClearUser(3)"}));
}

TEST(PropEventsTest, FramesReachThePlugInWhole) {
  PropsTable t;
  t.SeatFour();
  QByteArray f = ServerFrame(44, kBobBit, 0, {1});
  // Each byte from 16 to 271 holds its own index as a char, so any shift or cut in the copy shows
  // at a known offset.
  for (int i = 16; i < 272; ++i) f[i] = static_cast<char>(i);
  t.Dispatch(f);
  ASSERT_EQ(t.plugin.frames.size(), 1u);
  // All 272 bytes, the header included, reach the plug-in unchanged.
  for (int i = 0; i < 272; ++i)
    ASSERT_EQ(t.plugin.frames[0][static_cast<std::size_t>(i)], static_cast<uint8_t>(f[i])) << i;
}

TEST(PropEventsTest, NothingButUserInfoReachesAPlugInThatIsNotRunning) {
  PropsTable t;
  t.SeatFour();
  // The plug-in is exited before the events. Five ticks then give any queued work time to run, and
  // nothing may reach it, not even the score flag from message 46.
  t.c().AtBoundary([&] { t.shop.ExitProp(0); });
  t.plugin.calls.clear();
  t.Dispatch(NameFrame(kBobBit, "bob"));
  t.Dispatch(ServerFrame(44, kBobBit));
  t.Dispatch(ServerFrame(46, 0));
  t.Dispatch(ChatFrame(272));
  t.Dispatch(Leave(QStringLiteral("carol")));
  t.Ticks(5);
  EXPECT_TRUE(t.plugin.calls.isEmpty()) << t.plugin.calls.join(" ").toStdString();
  EXPECT_FALSE(t.shop.Prop_ScoreMsg);
}

}  // namespace
}  // namespace qv::test

// Displays that take their time hold the next frame's dispatch on the main
// loop's tick while the window goes on; a hold never outlives its table.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <functional>
#include <string>

#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "platform/controls.h"
#include "platform/lobby_messages.h"
#include "support/table_fixture.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

// A frame of no meaning to the table whose sequence number shows that it
// was dispatched.
QByteArray Marker() {
  QByteArray fr = ServerFrame(100);
  PutSeq(fr, 9, 0);
  return fr;
}

QByteArray Deal(int count) {
  QByteArray fr = ServerFrame(CMD_DEAL, 4, 0, {0, count});
  for (int i = 0; i < 12; ++i) {
    fr[16 + 2 * i] = static_cast<char>(1 + i % 9);      // rank
    fr[17 + 2 * i] = static_cast<char>(i < 9 ? 2 : 4);  // suit bit
  }
  return fr;
}

int KeepAlivesSent(const FakeSocket& socket) {
  return static_cast<int>(
      std::count_if(socket.sent.begin(), socket.sent.end(),
                    [](const QByteArray& b) { return b.size() > 3 && b[3] == CMD_KEEPALIVE; }));
}

struct HeldCase {
  const char* name;
  std::function<void(TableFixture&)> before;  // dispatched as usual
  QByteArray held;                            // the frame whose display holds
  int minMs, maxMs;                           // the hold's length on the tick
  std::function<bool(TableFixture&)> shown;   // the display's rest has run
  bool markerFollows;                         // the frame after it is dispatched then
};

TEST(Holds, ADisplayHoldsTheNextFrameWhileTheWindowGoesOn) {
  auto seated = [](TableFixture& fx) { fx.SeatFourPlayers(); };
  auto dealt = [](TableFixture& fx) {
    fx.SeatFourPlayers();
    fx.Dispatch(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
    fx.Dispatch(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
    fx.Dispatch(Deal(12));
  };
  const HeldCase cases[] = {
      // A draw files the left seat's discard only after 400 ms.
      {"draw",
       [&](TableFixture& fx) {
         dealt(fx);
         fx.Dispatch(ServerFrame(CMD_DISCARD, kLeftBit, 0, {0, 0, 0, 0x11}));
       },
       ServerFrame(CMD_DRAW, kTopBit), 400, 450,
       [](TableFixture& fx) { return fx.g().custom[2].handNum == 13; }, true},
      // The discard effect sounds 50 ms before the tile comes out.
      {"discard", dealt, ServerFrame(CMD_DISCARD, kLeftBit, 0, {0, 0, 0, 0x11}), 50, 100,
       [](TableFixture& fx) { return fx.g().custom[1].handNum == 11; }, true},
      // Two faces of 0.6 s each, a tumble between them.
      {"dice",
       [&](TableFixture& fx) {
         seated(fx);
         fx.Dispatch(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
       },
       ServerFrame(CMD_NEW_HAND, 4, 0, {2, 3, 4, 5}), 1200, 1400,
       [](TableFixture& fx) {
         return fx.c().mainForm->Sai_Image[0]->isHidden() && !fx.c().mainForm->ZhiNan->isHidden();
       },
       true},
      // The session's end keeps the table on screen for two seconds.
      {"session end", seated,
       [] {
         QByteArray fr = ServerFrame(CMD_OTHER_EXIT);
         PutBytes(fr, 16, QByteArray("bye"));
         return fr;
       }(),
       2000, 2050,
       [](TableFixture& fx) {
         return fx.socket.State() == sckClosed && fx.c().windows.OtherExitLoaded() &&
                fx.c().windows.frmOtherExit().isVisible();
       },
       false},
  };
  for (const HeldCase& k : cases) {
    SCOPED_TRACE(k.name);
    TableFixture fx;
    k.before(fx);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    ASSERT_FALSE(fx.s().Holding());
    fx.socket.Arrive(k.held);
    fx.socket.Arrive(Marker());
    for (int ms = 0; ms < 200 && !fx.s().Holding(); ++ms) fx.clock.Advance(1);
    ASSERT_TRUE(fx.s().Holding()) << "the display holds instead of blocking";
    EXPECT_EQ(fx.clock.sleptMs, 0);
    const int64_t from = fx.clock.NowMs();
    // The window goes on meanwhile: a frame queued for sending leaves.
    fx.socket.sent.clear();
    CmdInfo keepAlive;
    keepAlive.id = CMD_KEEPALIVE;
    fx.s().SendCommand(keepAlive);
    while (fx.clock.NowMs() < from + k.minMs - 1) {
      fx.clock.Advance(1);
      ASSERT_FALSE(k.shown(fx)) << "at " << fx.clock.NowMs() - from << " ms";
      ASSERT_NE(fx.s().CurSeqNum[0], 9) << "the next frame waits";
    }
    // The send pump runs on the next tick: a hold of two ticks or more sees it.
    // The session's end pauses it too: nothing goes to the ended session.
    if (k.minMs >= 100) {
      const bool pausesAll = std::string(k.name) == "session end";
      EXPECT_EQ(KeepAlivesSent(fx.socket), pausesAll ? 0 : 1);
    }
    while (fx.clock.NowMs() < from + k.maxMs && !k.shown(fx)) fx.clock.Advance(1);
    EXPECT_TRUE(k.shown(fx)) << "by " << k.maxMs << " ms";
    EXPECT_GE(fx.clock.NowMs() - from, k.minMs);
    fx.clock.Advance(200);
    if (k.markerFollows) {
      EXPECT_EQ(fx.s().CurSeqNum[0], 9) << "then the next frame follows";
    }
    EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
}

// A watched seat's claim word holds the next frame for two seconds; the
// player leaves meanwhile and sits down at a new table in the same run.
TEST(Holds, LeavingDuringAClaimWordDropsItsStepAndTheNextTableRunsClean) {
  HandTable h;
  h.Start();
  h.g.isWatching = true;
  h.g.watchSeatDone = true;
  for (long r = 0; r <= 3; ++r) {
    SeatInfo& who = h.g.custom[r];
    who.handNum = 13;
    for (long k = 0; k < 13; ++k) {
      MjSlot& m = who.mj[who.handStart + k];
      m.ind = static_cast<int16_t>(20 * r + k);
      m.state = 1;
    }
  }
  h.fx.socket.Arrive(ServerFrame(CMD_OPERATE, kLeftBit, 0, {OP_PENG, 0x23, 0x23, 0x23}));
  h.fx.clock.Advance(200);
  ASSERT_TRUE(h.s.Holding()) << "the word is up";
  ASSERT_FALSE(h.f.Speak[0]->isHidden());

  h.fx.lobby.Deliver(kLobbyLeave);
  EXPECT_FALSE(h.s.Holding()) << "leaving drops the word's step";
  // Sitting down again: connect, log in, four players.
  h.fx.lobby.Deliver(kLobbyLoginPending);
  h.fx.socket.state = sckConnected;
  h.fx.clock.Advance(200);
  h.fx.Dispatch(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
  h.fx.SeatFourPlayers();
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  int hands[4];
  for (long r = 0; r <= 3; ++r) hands[r] = h.g.custom[r].handNum;
  h.fx.socket.Arrive(Marker());
  h.fx.clock.Advance(3000);
  EXPECT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  for (long r = 0; r <= 3; ++r) EXPECT_EQ(h.g.custom[r].handNum, hands[r]) << "seat " << r;
  EXPECT_EQ(h.s.CurSeqNum[0], 9) << "the new table's frames are not held";
}

}  // namespace
}  // namespace qv::test

/*
 * Runs the main loop on a fake clock in 50 ms ticks after starting the client with a full argument
 * string. The loop posts 0x16 to the lobby every fourth tick until the socket connects, then sends
 * one login frame. After that, each tick sends at most one queued frame and dispatches at most one
 * received frame from a bounded receive ring, and leave frames are held back while HoldLeave is
 * set. The same ticks drive the tile blink, the chat button, the VIP badges, the claim bubble and
 * the connection watch; TimerChat and TimerShuffle run on their own intervals.
 */
#include <gtest/gtest.h>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

// One main-loop tick in milliseconds; Ticks(n) advances the clock by n times this.
constexpr int kTick = 50;

class MainLoopTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    fx.c().Start(QStringLiteral("alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    fx.lobby.posted.clear();
  }
  void Ticks(int n) { fx.clock.Advance(static_cast<int64_t>(n) * kTick); }
  // Moves the fixture past the login: it connects, lets the fourth tick send the login frame, then
  // forgets that frame so each test counts only its own.
  void LogIn() {
    fx.socket.state = sckConnected;
    Ticks(4);
    ASSERT_EQ(fx.socket.sent.size(), 1u);
    fx.socket.sent.clear();
  }
  // Builds a frame of the given id whose low sequence byte is n; CurSeqNum[0] shows n once the
  // frame is dispatched.
  static QByteArray Seq(int id, uint8_t n) {
    QByteArray fr = ServerFrame(id);
    PutSeq(fr, n, 0);
    return fr;
  }
};

TEST_F(MainLoopTest, LoginPendingPostsEveryFourTicksUntilConnected) {
  Ticks(3);
  EXPECT_TRUE(fx.lobby.posted.empty());
  Ticks(1);
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x16});
  // Ticks 4, 8 and 12 each post 0x16, which gives three posts after twelve ticks and no frame
  // while unconnected.
  Ticks(8);
  EXPECT_EQ(fx.lobby.PostedNumbers().size(), 3u);
  EXPECT_TRUE(fx.socket.sent.empty());

  s.CurSeqNum[0] = 0x12;
  s.CurSeqNum[1] = 0x34;
  fx.socket.state = sckConnected;
  Ticks(4);
  ASSERT_EQ(fx.socket.sent.size(), 1u);
  // Byte 3 holds 18, the user name starts at byte 16 and the password at byte 32, and bytes 260
  // and 261 echo CurSeqNum[0] and CurSeqNum[1] as set before the login.
  const QByteArray login = fx.socket.sent[0];
  EXPECT_EQ(login.size(), 272);
  EXPECT_EQ(login[3], 18);
  EXPECT_EQ(login[14], 1);
  EXPECT_EQ(login.mid(16, 5), "alice");
  EXPECT_EQ(login.mid(32, 2), "pw");
  EXPECT_EQ(static_cast<uint8_t>(login[260]), 0x12);
  EXPECT_EQ(static_cast<uint8_t>(login[261]), 0x34);
  EXPECT_FALSE(s.LoginPending);
  EXPECT_TRUE(s.WatchConn);
  EXPECT_TRUE(s.loginSent);
  // The login is sent once; later ticks add nothing.
  Ticks(8);
  EXPECT_EQ(fx.socket.sent.size(), 1u);
}

TEST_F(MainLoopTest, LoginWaitsWhileReceivedBytesWait) {
  fx.socket.state = sckConnected;
  fx.socket.Arrive(QByteArray(10, 'x'));  // part of a frame
  Ticks(8);
  EXPECT_TRUE(fx.socket.sent.empty());
  EXPECT_TRUE(fx.lobby.posted.empty());
  // Ten bytes are less than one 272-byte frame, so the ring holds them without dispatching. The
  // login and the 0x16 posts both wait until the read index catches up with the write index.
  s.RecvRead = s.RecvWrite;  // the ring empties
  Ticks(4);
  EXPECT_EQ(fx.socket.sent.size(), 1u);
}

TEST_F(MainLoopTest, QueuedFramesLeaveOnePerTick) {
  LogIn();
  CmdInfo info;
  info.id = CMD_KEEPALIVE;
  s.SendCommand(info);
  s.SendCommand(info);
  Ticks(1);
  EXPECT_EQ(fx.socket.sent.size(), 1u);
  Ticks(1);
  EXPECT_EQ(fx.socket.sent.size(), 2u);
  Ticks(3);
  EXPECT_EQ(fx.socket.sent.size(), 2u);
}

TEST_F(MainLoopTest, FramesQueuedWhileDisconnectedWaitForTheNextQueuedFrame) {
  LogIn();
  fx.socket.state = sckClosed;
  CmdInfo info;
  info.id = CMD_KEEPALIVE;
  info.Value[0] = 1;
  s.SendCommand(info);
  Ticks(2);
  // A frame taken while the socket is closed drops SendPending, so reconnecting alone sends
  // nothing. The next SendCommand sets it again, and both frames then leave in queue order, one
  // per tick.
  EXPECT_FALSE(s.SendPending);
  fx.socket.state = sckConnected;
  Ticks(3);
  EXPECT_TRUE(fx.socket.sent.empty());
  info.Value[0] = 2;
  s.SendCommand(info);
  Ticks(2);
  ASSERT_EQ(fx.socket.sent.size(), 2u);
  EXPECT_EQ(WordAt(fx.socket.sent[0], 8), 1);
  EXPECT_EQ(WordAt(fx.socket.sent[1], 8), 2);
}

TEST_F(MainLoopTest, ThreeFramesInOneArrivalAreDispatchedOnTicksTwoThreeFour) {
  LogIn();
  fx.socket.Arrive(Seq(100, 1) + Seq(100, 2) + Seq(100, 3));
  std::vector<int> seen;
  for (int t = 0; t < 5; ++t) {
    Ticks(1);
    seen.push_back(s.CurSeqNum[0]);
  }
  // The first tick dispatches nothing, ticks two to four dispatch one frame each in order, and the
  // fifth finds nothing left.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 3}));
}

TEST_F(MainLoopTest, ABurstLargerThanTheRingWaitsInTheSocketAndIsReadInOrder) {
  LogIn();
  // Past the largest ring: the surplus stays in the socket, nothing ends.
  constexpr int kFrames = 4200;
  QByteArray burst;
  for (int n = 0; n < kFrames; ++n) {
    QByteArray fr = ServerFrame(100);
    PutSeq(fr, static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8));
    burst += fr;
  }
  fx.socket.Arrive(burst);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  // The ring takes at most kRecvRingLimit bytes of the 4200 frames. The rest stays in the socket's
  // waiting bytes and is read in as the ring drains.
  EXPECT_LE(s.RecvWaiting(), kRecvRingLimit);
  EXPECT_GT(fx.socket.BytesWaiting(), 0);
  // One frame a tick, each in the order sent, until the socket is drained.
  Ticks(1);
  for (int n = 0; n < kFrames; ++n) {
    Ticks(1);
    // The sequence spans two bytes, with the low byte in CurSeqNum[0]: frame 300 reads 0x2C and
    // 0x01.
    ASSERT_EQ(s.CurSeqNum[0] | s.CurSeqNum[1] << 8, n);
  }
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_EQ(fx.socket.BytesWaiting(), 0);
  EXPECT_EQ(s.RecvWaiting(), 0);
}

TEST_F(MainLoopTest, AHeldLeaveWaitsWhileTheFramesBehindItGoOn) {
  LogIn();
  g.custom[0].seat = 1;
  s.HoldLeave = true;
  s.TimerKeepAlive->SetEnabled(false);
  QByteArray leave = Seq(CMD_USER_LEAVE, 7);
  // Byte 6 names the seat, and 4 is not the own seat 1.
  leave[6] = 4;  // another seat
  fx.socket.Arrive(leave + Seq(100, 8));
  Ticks(6);
  EXPECT_EQ(s.CurSeqNum[0], 8);  // the frame behind the leave, not the leave
  // The read index has passed both frames, because the leave was moved to HeldLeaves instead of
  // staying in the ring. The keep-alive timer was switched back on.
  EXPECT_EQ(s.RecvRead, 2 * 272);
  EXPECT_EQ(s.HeldLeaves.size(), 1u);
  EXPECT_TRUE(s.TimerKeepAlive->Enabled());
  Ticks(6);
  EXPECT_EQ(s.HeldLeaves.size(), 1u) << "the leave keeps waiting for the settlement";
  s.HoldLeave = false;
  Ticks(2);
  EXPECT_TRUE(s.HeldLeaves.empty()) << "then it is dispatched";
  // Dispatching the held leave, whose sequence is 7, does not lower CurSeqNum[0] from 8.
  EXPECT_EQ(s.CurSeqNum[0], 8) << "the echoed sequence does not go back";
}

TEST_F(MainLoopTest, KeepAliveCarriesTheLastSequence) {
  LogIn();
  g.custom[0].seat = 4;
  QByteArray reconnected = Seq(CMD_RECONNECT_REPLY, 9);
  reconnected[15] = 1;
  // A reconnect reply with byte 15 set, then frames with sequences 5 and 6. The keep-alive sent
  // within five seconds carries 5 at byte 260 and seat 4 at byte 6, so the id-85 frame's sequence
  // is not the one echoed.
  fx.socket.Arrive(reconnected + Seq(100, 5) + Seq(85, 6));
  s.TimerKeepAlive->SetEnabled(true);
  fx.clock.Advance(5000);
  ASSERT_FALSE(fx.socket.sent.empty());
  const QByteArray k = fx.socket.sent.back();
  EXPECT_EQ(k[3], CMD_KEEPALIVE);
  EXPECT_EQ(k[6], 4);
  EXPECT_EQ(static_cast<uint8_t>(k[260]), 5);
}

TEST_F(MainLoopTest, BlinkingTileHidesShowsHidesThenStays) {
  g.BlinkOn = true;
  g.blinkCardInd = 10;
  g.blinkCount = 3;
  f.MJ_Image[10]->show();
  std::vector<bool> hidden;
  for (int step = 0; step < 5; ++step) {
    Ticks(8);
    hidden.push_back(f.MJ_Image[10]->isHidden());
  }
  // Each eight-tick step toggles tile 10 while blinkCount lasts. That gives three changes (hidden,
  // shown, hidden), after which the tile is shown and stays.
  EXPECT_EQ(hidden, (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(MainLoopTest, ReplacedBlinkingTileIsShownAgain) {
  g.BlinkOn = true;
  g.blinkCardInd = 10;
  g.blinkCount = 3;
  f.MJ_Image[10]->show();
  Ticks(8);
  EXPECT_TRUE(f.MJ_Image[10]->isHidden());
  // Changing blinkCardInd mid-blink restores the old tile before the new one starts hiding.
  g.blinkCardInd = 11;
  g.blinkCount = 3;
  f.MJ_Image[11]->show();
  Ticks(8);
  EXPECT_FALSE(f.MJ_Image[10]->isHidden());
  EXPECT_TRUE(f.MJ_Image[11]->isHidden());
}

TEST_F(MainLoopTest, ChatButtonAlternatesAfterAMessage) {
  g.BlinkOn = true;
  g.ChatBlink = 8;
  std::vector<int> pics;
  for (int step = 0; step < 10; ++step) {
    Ticks(8);
    pics.push_back(f.AnNiu[1]->ResId());
  }
  const int e2 = fx.c().media.AnNiuPic[2], e3 = fx.c().media.AnNiuPic[3];
  // ChatBlink 8 gives eight alternations between pictures 2 and 3, after which the button rests on
  // picture 2.
  EXPECT_EQ(pics, (std::vector<int>{e2, e3, e2, e3, e2, e3, e2, e3, e2, e2}));
}

TEST_F(MainLoopTest, LostConnectionWithoutTheLobbyEnds) {
  LogIn();
  // With the lobby window gone, a lost connection ends the program on the next tick.
  fx.lobby.windows.clear();
  fx.socket.state = sckClosed;
  Ticks(1);
  EXPECT_TRUE(fx.ender.ended);
}

TEST_F(MainLoopTest, LostConnectionBeforeTheLoginReplyKeepsWatching) {
  LogIn();
  // g_bCanRecon is still false, as it is before a login reply, so the loop keeps watching for ten
  // ticks instead of ending.
  fx.socket.state = sckClosed;
  Ticks(10);
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_TRUE(s.WatchConn);
}

TEST_F(MainLoopTest, LostConnectionAfterTheLoginReplyHandsOverToReconnect) {
  LogIn();
  g.g_bCanRecon = true;
  g.TableEnabled = true;
  fx.socket.state = sckClosed;
  Ticks(1);
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_FALSE(s.WatchConn);
  // With g_bCanRecon set, the watch stops and the table is disabled on the same tick, without
  // ending the program.
  EXPECT_FALSE(g.TableEnabled);
}

TEST_F(MainLoopTest, VipBadgeAnimatesAndAnUnknownLevelHides) {
  g.VipAniOn = true;
  g.Detail[0].vip = 1;
  g.Detail[1].vip = 7;
  g.VipAniFrame[0] = g.VipAniFrame[1] = 1;
  f.img_vip[0]->show();
  f.img_vip[1]->show();
  Ticks(10);
  // Level 1 steps its badge to picture 913 after ten ticks and to 911 ten ticks later. Level 7
  // gets no badge and is hidden.
  EXPECT_EQ(f.img_vip[0]->ResId(), 913);
  EXPECT_TRUE(f.img_vip[1]->isHidden());
  Ticks(10);
  EXPECT_EQ(f.img_vip[0]->ResId(), 911);
}

TEST_F(MainLoopTest, ClaimBubbleHidesAfterTwoSeconds) {
  g.BubbleOn = true;
  g.BubbleSeat = 2;
  g.BubbleTick = 0;
  f.Speak[2]->show();
  f.Words->show();
  // 40 ticks of 50 ms make two seconds: the bubble and Words stay up through tick 39 and hide on
  // tick 40.
  Ticks(39);
  EXPECT_FALSE(f.Speak[2]->isHidden());
  Ticks(1);
  EXPECT_TRUE(f.Speak[2]->isHidden());
  EXPECT_TRUE(f.Words->isHidden());
}

TEST_F(MainLoopTest, SmallTimers) {
  g.ChatAllowed = false;
  s.TimerChat->SetEnabled(true);
  // Within 800 ms, TimerChat allows chat again and switches itself off.
  fx.clock.Advance(800);
  EXPECT_TRUE(g.ChatAllowed);
  EXPECT_FALSE(s.TimerChat->Enabled());

  s.TimerShuffle->SetEnabled(true);
  std::vector<QString> texts;
  for (int k = 0; k < 5; ++k) {
    // Every 300 ms the shuffle label steps from ShuffleText[0] to ShuffleText[3] and then wraps,
    // so the fifth step shows ShuffleText[0] again.
    fx.clock.Advance(300);
    texts.push_back(f.LblShuffle->text());
  }
  EXPECT_EQ(texts[0], g.ShuffleText[0]);
  EXPECT_EQ(texts[3], g.ShuffleText[3]);
  EXPECT_EQ(texts[4], g.ShuffleText[0]);
}

}  // namespace
}  // namespace qv::test

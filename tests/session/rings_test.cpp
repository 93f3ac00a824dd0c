/*
 * Checks the session's two rings of 272-byte frames. Socket arrivals are written at RecvWrite, and
 * ReadRecvBuff reads one whole frame at RecvRead into Rinfo and Msg, wrapping at kRingSize. Once
 * the ring holds kRecvRingLimit − 1 bytes, the rest stays in the socket until TakeHeldBytes pulls
 * it in after reads. Bursts larger than the ring is at first are kept whole and in order,
 * DropPartialFrame cuts back to the last whole frame, and bytes that come before ProxyDone go to
 * ProxyBuf. The send ring hands frames to TakeSendFrame in order, even past 511 frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

class RingsTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    s.LobbyCaption = QStringLiteral("Vundo山庄");
    fx.socket.state = sckConnected;
  }
  // Marks byte 100 so each frame can be told apart after it is read.
  static QByteArray Numbered(int id, uint8_t mark) {
    QByteArray f = ServerFrame(id);
    f[100] = static_cast<char>(mark);
    return f;
  }
};

// The frame arrives as 100 bytes, then 172; only then are 272 waiting, and one read moves RecvRead
// by exactly 272.
TEST_F(RingsTest, FrameSplitAcrossTwoArrivalsIsWholeOnlyAfterBoth) {
  const QByteArray f = Numbered(5, 0x42);
  fx.socket.Arrive(f.left(100));
  EXPECT_TRUE(s.RecvPending);
  EXPECT_LT(s.RecvWaiting(), 272);
  fx.socket.Arrive(f.mid(100));
  ASSERT_EQ(s.RecvWaiting(), 272);
  s.ReadRecvBuff();
  EXPECT_EQ(s.Rinfo.id, 5);
  EXPECT_EQ(s.Msg[100], 0x42);
  EXPECT_EQ(s.RecvRead, 272);
}

TEST_F(RingsTest, SeveralFramesInOneArrivalAreReadInOrder) {
  QByteArray all = Numbered(1, 1) + Numbered(2, 2) + Numbered(5, 3);
  // After three reads, the 28 bytes of the partial fourth frame stay waiting.
  all += Numbered(7, 4).left(28);  // the start of a fourth frame
  fx.socket.Arrive(all);
  const int ids[] = {1, 2, 5};
  for (int k = 0; k < 3; ++k) {
    ASSERT_GE(s.RecvWaiting(), 272);
    s.ReadRecvBuff();
    EXPECT_EQ(s.Rinfo.id, ids[k]);
    EXPECT_EQ(s.Msg[100], k + 1);
  }
  EXPECT_EQ(s.RecvWaiting(), 28);
}

TEST_F(RingsTest, LastSlotIsReadWithoutWrappingAndTheNextStartsAtZero) {
  // The first frame fills the ring to its end, so the second is written from 0 and RecvWrite ends
  // at 272; reading the first wraps RecvRead to 0.
  const int32_t last = kRingSize - 272;
  s.RecvRead = s.RecvWrite = last;
  fx.socket.Arrive(Numbered(5, 9) + Numbered(6, 10));
  EXPECT_EQ(s.RecvWrite, 272);
  s.ReadRecvBuff();
  EXPECT_EQ(s.Rinfo.id, 5);
  EXPECT_EQ(s.RecvRead, 0);
  s.ReadRecvBuff();
  EXPECT_EQ(s.Rinfo.id, 6);
  EXPECT_EQ(s.Msg[100], 10);
  EXPECT_EQ(s.RecvRead, 272);
}

// Chat and user-name frames are handled inside the reader, yet each read still moves RecvRead by
// one frame: 272, then 544.
TEST_F(RingsTest, FramesTheReaderHandlesItselfStillMoveOneFrame) {
  fx.socket.Arrive(ServerFrame(CMD_USER_NAME) + ServerFrame(CMD_CHAT));
  s.ReadRecvBuff();
  EXPECT_EQ(s.RecvRead, 272);
  s.ReadRecvBuff();
  EXPECT_EQ(s.RecvRead, 544);
}

TEST_F(RingsTest, AFullRingLeavesTheRestInTheSocketUntilFramesAreRead) {
  s.RecvRead = 1000;
  s.RecvWrite = 1000;
  // Up to one byte short of the largest ring is taken; the rest waits.
  fx.socket.Arrive(QByteArray(kRecvRingLimit + 600, 'x'));
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_TRUE(fx.lobby.restored.empty());
  EXPECT_EQ(s.RecvWaiting(), kRecvRingLimit - 1);
  EXPECT_EQ(fx.socket.BytesWaiting(), 601);
  fx.socket.Arrive(QByteArray(1, 'y'));  // a new arrival into a full ring
  EXPECT_EQ(fx.socket.BytesWaiting(), 602);
  // RecvTick is set to 1 and must stay there, since taking held bytes is not an arrival.
  const int tickBefore = s.RecvTick = 1;
  // Each round's read frees 272 bytes and TakeHeldBytes refills them, so 602 held bytes become
  // 330. Three more rounds take the last 330, leaving the ring at limit − 1 − 4 × 272 + 602.
  s.ReadRecvBuff();
  s.TakeHeldBytes();
  EXPECT_EQ(s.RecvWaiting(), kRecvRingLimit - 1);
  EXPECT_EQ(fx.socket.BytesWaiting(), 602 - 272);
  EXPECT_EQ(s.RecvTick, tickBefore);  // not a new arrival: the read pace stays
  for (int k = 0; k < 3; ++k) {
    s.ReadRecvBuff();
    s.TakeHeldBytes();
  }
  EXPECT_EQ(fx.socket.BytesWaiting(), 0);
  EXPECT_EQ(s.RecvWaiting(), kRecvRingLimit - 1 - 4 * 272 + 602);
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(RingsTest, ABurstBeyondTheFirstRingIsKeptWholeAndInOrder) {
  // From the start, and from near the end so the waiting bytes wrap.
  const struct {
    int32_t start;
    int frames;
    int perArrival;
  } cases[] = {
      {0, 600, 600}, {0, 1500, 7}, {kRingSize - 2 * 272, 700, 1}, {kRingSize - 272, 1200, 13}};
  // Rows: 600 frames in one arrival from 0; 1500 in arrivals of 7; 700 single frames from two
  // frames before the end; 1200 in groups of 13 from the last slot.
  for (const auto& k : cases) {
    ClientFixture local;
    Session& ls = local.s();
    ls.RecvRead = ls.RecvWrite = k.start;
    for (int sent = 0; sent < k.frames; sent += k.perArrival) {
      QByteArray piece;
      for (int n = sent; n < std::min(k.frames, sent + k.perArrival); ++n) {
        QByteArray f = ServerFrame(5);
        // Each frame carries its 16-bit number, low byte at 100 and high byte at 101, which the
        // reads check to prove the order.
        f[100] = static_cast<char>(n & 0xFF);
        f[101] = static_cast<char>(n >> 8);
        piece += f;
      }
      // Split the piece unevenly so frames straddle arrivals.
      local.socket.Arrive(piece.left(piece.size() / 3));
      local.socket.Arrive(piece.mid(piece.size() / 3));
    }
    ASSERT_FALSE(local.ender.ended) << k.frames;
    // All frames wait at once, more than the ring first holds.
    ASSERT_EQ(ls.RecvWaiting(), k.frames * 272);
    for (int n = 0; n < k.frames; ++n) {
      ls.ReadRecvBuff();
      ASSERT_EQ(ls.Rinfo.id, 5);
      ASSERT_EQ(ls.Msg[100] | ls.Msg[101] << 8, n) << "start " << k.start;
    }
    EXPECT_EQ(ls.RecvWaiting(), 0);
  }
}

TEST_F(RingsTest, DroppingAPartialFrameKeepsTheWholeOnes) {
  const struct {
    int whole;
    int partBytes;
  } cases[] = {{0, 100}, {2, 1}, {3, 271}, {1, 0}};
  // Rows: no whole frame and 100 bytes; two whole and 1 byte; three whole and 271 bytes, one short
  // of a frame; one whole and no partial bytes, where the drop removes nothing.
  for (const auto& k : cases) {
    ClientFixture local;
    Session& ls = local.s();
    ls.RecvRead = ls.RecvWrite = kRingSize - 272;  // the partial frame wraps
    QByteArray bytes;
    for (int n = 0; n < k.whole; ++n) bytes += Numbered(6, static_cast<uint8_t>(n));
    bytes += Numbered(7, 0).left(k.partBytes);
    local.socket.Arrive(bytes);
    ls.DropPartialFrame();
    ASSERT_EQ(ls.RecvWaiting(), k.whole * 272);
    // A frame after the drop is read whole, not shifted.
    local.socket.Arrive(Numbered(9, 0x77));
    for (int n = 0; n < k.whole; ++n) ls.ReadRecvBuff();
    ls.ReadRecvBuff();
    EXPECT_EQ(ls.Rinfo.id, 9);
    EXPECT_EQ(ls.Msg[100], 0x77);
  }
}

// Before ProxyDone, arrivals fill ProxyBuf at ProxyWritePos and leave the frame ring and
// RecvPending untouched.
TEST_F(RingsTest, HandshakeBytesGoToTheProxyBuffer) {
  s.ProxyDone = false;
  fx.socket.Arrive(QByteArray::fromHex("0500"));
  EXPECT_EQ(s.RecvWrite, 0);
  EXPECT_FALSE(s.RecvPending);
  EXPECT_EQ(s.ProxyWritePos, 2);
  EXPECT_EQ(s.ProxyBuf[0], 5);
}

TEST_F(RingsTest, PeerCloseClosesTheSocket) {
  fx.socket.PeerCloses();
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_EQ(fx.socket.closes, 1);
}

class SendRingTest : public RingsTest {
 protected:
  // Value[0] of a keep-alive comes out as the big-endian 16-bit word at byte 8, which TakeMarker
  // reads back.
  void Queue(int16_t marker) {
    CmdInfo info;
    info.id = CMD_KEEPALIVE;
    info.Value[0] = marker;
    s.SendCommand(info);
  }
  int16_t TakeMarker() {
    Frame f;
    EXPECT_TRUE(s.TakeSendFrame(f));
    return ReadI16BE(f, 8);
  }
};

TEST_F(SendRingTest, ResetDropsQueuedFrames) {
  Queue(1);
  Queue(2);
  s.ResetNetBuff();
  Frame f;
  EXPECT_FALSE(s.TakeSendFrame(f));
}

TEST_F(SendRingTest, AFullRingLosesNothing) {
  // 600 frames exceed the 511 the ring holds; all must come out, in order.
  for (int k = 0; k < 600; ++k) Queue(static_cast<int16_t>(k));
  // SendWaiting counts bytes, 272 a frame.
  EXPECT_EQ(s.SendWaiting(), 600 * 272);
  for (int k = 0; k < 600; ++k) ASSERT_EQ(TakeMarker(), k);
  Frame f;
  EXPECT_FALSE(s.TakeSendFrame(f));
}

TEST_F(SendRingTest, GrowingAWrappedRingKeepsOrder) {
  // Move the indexes near the end so the waiting frames wrap, then overfill.
  for (int k = 0; k < 500; ++k) Queue(0);
  // Queuing and taking 500 frames leaves both indexes near the ring's end, so the 700 that follow
  // both wrap and pass the 511 it holds.
  for (int k = 0; k < 500; ++k) TakeMarker();
  for (int k = 0; k < 700; ++k) Queue(static_cast<int16_t>(1000 + k));
  for (int k = 0; k < 700; ++k) ASSERT_EQ(TakeMarker(), 1000 + k);
}

TEST_F(SendRingTest, FramesQueuedAsBuiltTakeTheSequenceBytesToo) {
  s.CurSeqNum[0] = 0x12;
  s.CurSeqNum[1] = 0x34;
  Frame built;
  built[3] = CMD_CHIP;
  built[16] = 3;
  // PutSendBuffMatch queues a copy of the built frame with CurSeqNum in bytes 260 and 261, and
  // PutSendBuff of an all-zero frame gets the same two bytes.
  s.PutSendBuffMatch(built);
  Frame whole;
  s.PutSendBuff(whole);
  Frame f;
  ASSERT_TRUE(s.TakeSendFrame(f));
  Frame want = built;
  want[260] = 0x12;
  want[261] = 0x34;
  EXPECT_TRUE(std::equal(f.begin(), f.end(), want.begin()));
  EXPECT_EQ(built[260], 0) << "the caller's frame is left as it was";
  ASSERT_TRUE(s.TakeSendFrame(f));
  EXPECT_EQ(f[260], 0x12);
  EXPECT_EQ(f[261], 0x34);
}

}  // namespace
}  // namespace qv::test

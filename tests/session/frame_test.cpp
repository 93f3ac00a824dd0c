/*
 * Checks the frames Session builds from a CmdInfo: header bytes, big-endian values, the
 * declaration and stood-tile bytes at 16 and 17, the chat body and the sequence echo at 260 and
 * 261. Send assumes the command queues exactly one frame and takes it back with TakeSendFrame.
 * Cases that may queue nothing call SendCommand directly and check SendWaiting instead. The last
 * tests decode a header and look up message names.
 */
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

class SendCommandTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();

  // Queues one command and returns the frame it put on the ring.
  QByteArray Send(CmdInfo info) {
    s.SendCommand(info);
    return Next();
  }
  QByteArray Next() {
    Frame f;
    EXPECT_TRUE(s.TakeSendFrame(f));
    return FromFrame(f);
  }
  // Always sets seat 4, and fills Value from index 0 in list order.
  static CmdInfo Cmd(int id, std::initializer_list<int> values = {}, int token = 0) {
    CmdInfo info;
    info.id = static_cast<int16_t>(id);
    info.seat = 4;
    info.token = static_cast<uint8_t>(token);
    int i = 0;
    for (int v : values) info.Value[i++] = static_cast<int16_t>(v);
    return info;
  }
};

// Value[1] lands in bytes 10 and 11, high byte first. For example, -2 is 0xFFFE, sent as 0xFF then
// 0xFE, and 0x4025 is sent as 0x40 then 0x25.
TEST_F(SendCommandTest, ValuesAreBigEndianTwosComplement) {
  struct Case {
    int value;
    uint8_t hi, lo;
  } cases[] = {{-2, 0xFF, 0xFE},    {0x80, 0x00, 0x80},   {-32768, 0x80, 0x00},
               {32767, 0x7F, 0xFF}, {0x4025, 0x40, 0x25}, {-1, 0xFF, 0xFF}};
  for (const Case& k : cases) {
    const QByteArray f = Send(Cmd(24, {0, k.value, 0, 0}));
    EXPECT_EQ(static_cast<uint8_t>(f[10]), k.hi) << k.value;
    EXPECT_EQ(static_cast<uint8_t>(f[11]), k.lo) << k.value;
  }
}

TEST_F(SendCommandTest, HeaderBytes) {
  const QByteArray f = Send(Cmd(24, {1, 2, 3, 4}, 9));
  EXPECT_EQ(f.size(), 272);
  EXPECT_EQ(f[0], 0);
  EXPECT_EQ(f[2], 0);
  EXPECT_EQ(f[3], 24);
  EXPECT_EQ(f[6], 4);
  EXPECT_EQ(f[7], 9);  // only messages 2 and 7 take the offer's token
  // Bytes 14 and 15 are Value[3], so Value[k] sits at 8 + 2k.
  EXPECT_EQ(WordAt(f, 14), 4);
  // This command has no body, so bytes 16 to 271 stay zero.
  for (int k = 16; k < 272; ++k) ASSERT_EQ(f[k], 0) << k;
}

TEST_F(SendCommandTest, DiscardAndOperateCarryTheOfferToken) {
  // OpToken replaces the command's own token 5 for discard and operate, while continue keeps its
  // own.
  g.OpToken = 0x33;
  EXPECT_EQ(static_cast<uint8_t>(Send(Cmd(CMD_DISCARD, {}, 5))[7]), 0x33);
  EXPECT_EQ(static_cast<uint8_t>(Send(Cmd(CMD_OPERATE, {}, 5))[7]), 0x33);
  EXPECT_EQ(static_cast<uint8_t>(Send(Cmd(CMD_CONTINUE, {}, 5))[7]), 5);
}

TEST_F(SendCommandTest, DeclarationByteGoesOutOnceOnTheNextOperation) {
  g.TeskDeclared = true;
  EXPECT_EQ(Send(Cmd(CMD_DISCARD))[16], 0);  // a discard does not carry it
  // The first operation after the declaration writes 1 and sets TeskDeclSent, which keeps the next
  // operation at 0.
  EXPECT_EQ(Send(Cmd(CMD_OPERATE, {OP_GUO}))[16], 1);
  EXPECT_TRUE(g.TeskDeclSent);
  EXPECT_EQ(Send(Cmd(CMD_OPERATE, {OP_PENG}))[16], 0);
}

TEST_F(SendCommandTest, StoodTileCountInOperations) {
  g.TeskInOpNum = 2;
  EXPECT_EQ(Send(Cmd(CMD_OPERATE, {OP_PENG}))[17], 2);
  EXPECT_EQ(Send(Cmd(CMD_DISCARD))[17], 0);
  g.TeskInOpNum = 300;  // cannot be written: left 0, frame still queued
  EXPECT_EQ(Send(Cmd(CMD_OPERATE, {OP_PENG}))[17], 0);
}

TEST_F(SendCommandTest, StoodTileDiscardMarksOneFrameOnly) {
  g.TeskPhase = true;
  // In the stood-tile phase one discard sets bytes 16 and 17 to 1 and clears TeskPhase, so the
  // identical repeat carries neither.
  QByteArray f = Send(Cmd(CMD_DISCARD, {0, 0, 0, 0x4025}));
  EXPECT_EQ(f[16], 1);
  EXPECT_EQ(f[17], 1);
  EXPECT_FALSE(g.TeskPhase);
  f = Send(Cmd(CMD_DISCARD, {0, 0, 0, 0x4025}));
  EXPECT_EQ(f[16], 0);
  EXPECT_EQ(f[17], 0);
}

TEST_F(SendCommandTest, EmptyChatQueuesNothing) {
  s.SendTick = 7;
  g.SendChatText.clear();
  CmdInfo info = Cmd(CMD_CHAT);
  // Called directly because an empty chat queues nothing. SendPending and SendTick staying
  // unchanged show nothing was scheduled either.
  s.SendCommand(info);
  EXPECT_EQ(s.SendWaiting(), 0);
  EXPECT_FALSE(s.SendPending);
  EXPECT_EQ(s.SendTick, 7);
}

TEST_F(SendCommandTest, SpectatorSendsNoDiscardOperationOrReadiness) {
  g.isWatching = true;
  for (int id : {CMD_DISCARD, CMD_OPERATE, CMD_CONTINUE}) {
    CmdInfo info = Cmd(id, {0, 0, 0, 0x4015});
    s.SendCommand(info);
    EXPECT_EQ(s.SendWaiting(), 0) << MessageName(id);
  }
  // The connection's own frames still go out.
  CmdInfo keep = Cmd(CMD_KEEPALIVE);
  s.SendCommand(keep);
  // While watching, a keepalive still queues one whole frame.
  EXPECT_EQ(s.SendWaiting(), kFrameSize);
}

TEST_F(SendCommandTest, ChatTextIsCutAtHundredCharactersAndTwoHundredBytes) {
  struct Case {
    QString text;
    int bytes;
  } cases[] = {
      {QString(150, QChar('a')), 100},
      {QString(100, QChar(u'中')), 200},
      {QString(130, QChar(u'中')), 200},
      {QStringLiteral("ab中文"), 6},
  };
  for (const Case& k : cases) {
    g.SendChatText = k.text;
    const QByteArray f = Send(Cmd(CMD_CHAT));
    // The body is the GBK encoding of the first 100 characters, cut to 200 bytes. So 150 'a' give
    // 100 bytes, 130 '中' give 200, and 'ab中文' gives 2 + 4 = 6.
    const QByteArray expect = gbk::Encode(k.text.left(100));
    EXPECT_EQ(f.mid(16, k.bytes), expect.left(k.bytes)) << k.text.size();
    // Zero padding runs up to byte 259, just before the sequence bytes.
    for (int b = 16 + k.bytes; b < 260; ++b) ASSERT_EQ(f[b], 0) << b;
    EXPECT_TRUE(g.SendChatText.isEmpty());
  }
}

TEST_F(SendCommandTest, ChatOfOneNulCharacterSendsAnEmptyBody) {
  g.SendChatText = QString(1, QChar(0));
  const QByteArray f = Send(Cmd(CMD_CHAT));
  EXPECT_EQ(f[3], CMD_CHAT);
  for (int b = 16; b < 260; ++b) ASSERT_EQ(f[b], 0);
}

TEST_F(SendCommandTest, SequenceEchoFollowsReceivedFramesExceptReconnectAndMatch) {
  struct Case {
    int id;
    bool taken;
  } cases[] = {{2, true},   {3, true},   {19, true},  {29, false}, {70, true},
               {71, false}, {85, false}, {99, false}, {100, true}};
  // n changes each case and the second byte is n + 100, so a taken echo never matches the previous
  // one. Ids 29, 71, 85 and 99 keep the earlier bytes.
  uint8_t n = 1;
  for (const Case& k : cases) {
    const CheckedArray<uint8_t, 0, 1> before = s.CurSeqNum;
    QByteArray in = ServerFrame(k.id);
    PutSeq(in, n, static_cast<uint8_t>(n + 100));
    s.TakeSeqNum(ToFrame(in));
    const QByteArray out = Send(Cmd(CMD_KEEPALIVE));
    if (k.taken) {
      EXPECT_EQ(static_cast<uint8_t>(out[260]), n) << k.id;
      EXPECT_EQ(static_cast<uint8_t>(out[261]), n + 100) << k.id;
    } else {
      EXPECT_EQ(static_cast<uint8_t>(out[260]), before[0]) << k.id;
      EXPECT_EQ(static_cast<uint8_t>(out[261]), before[1]) << k.id;
    }
    ++n;
  }
}

TEST_F(SendCommandTest, PutSendBuffWritesTheEchoIntoTheCallersFrame) {
  s.CurSeqNum[0] = 0x12;
  s.CurSeqNum[1] = 0x34;
  Frame f;
  f[3] = CMD_PROP;
  f[100] = 0x77;
  // Writes CurSeqNum into the caller's own frame before queuing it. The other bytes, such as 0x77
  // at 100, go out as given.
  s.PutSendBuff(f);
  EXPECT_EQ(f[260], 0x12);
  EXPECT_EQ(f[261], 0x34);
  EXPECT_TRUE(s.SendPending);
  const QByteArray out = Next();
  EXPECT_EQ(out[3], CMD_PROP);
  EXPECT_EQ(out[100], 0x77);
  EXPECT_EQ(out[261], 0x34);
}

TEST(HeaderDecode, ValueReceiveRule) {
  QByteArray f = ServerFrame(CMD_DISCARD);
  f[8] = static_cast<char>(0xFF);
  f[9] = static_cast<char>(0xFE);
  f[6] = 0x14;
  // With 0xFF 0xFE in bytes 8 and 9, a discard decodes Value[0] as 254 but CMD_RESULT reads it as
  // signed -2. Byte 6 set to 0x14 still gives seat 4.
  CmdInfo info = DecodeHeader(ToFrame(f));
  EXPECT_EQ(info.Value[0], 254);
  EXPECT_EQ(info.seat, 4);
  EXPECT_EQ(info.id, CMD_DISCARD);

  f[3] = CMD_RESULT;
  info = DecodeHeader(ToFrame(f));
  EXPECT_EQ(info.Value[0], -2);
}

TEST(Protocol, NamesComeFromTheOneTable) {
  EXPECT_STREQ(MessageName(24), "CMD_KEEPALIVE");
  EXPECT_STREQ(MessageName(29), "CMD_RECONNECT_REPLY");
  // Id 200 has no entry, so it gets the fallback name.
  EXPECT_STREQ(MessageName(200), "unnamed id");
}

}  // namespace
}  // namespace qv::test

/*
 * Fills a CMD_USER_INFO frame at fixed byte offsets and checks that ParseDetailInfo decodes each
 * field, keeps the fields it does not own, follows the double-byte text rules at their edges and
 * turns 64-bit amounts into doubles.
 */
#include <gtest/gtest.h>

#include "game/user_detail.h"
#include "platform/gbk.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

// Fields: GBK name at 16, picture 48, sex byte 64, location 72, 8-byte gold 96, title 112, 4-byte
// login count 152, uid 168, tag 184, vip byte 209, voices 210 and 218, 8-byte user id 226; numbers
// are little-endian.
QByteArray UserFrame() {
  QByteArray f = ServerFrame(CMD_USER_INFO, 2);
  PutBytes(f, 16, gbk::Encode(QStringLiteral("小明")));
  PutBytes(f, 48, "w3");
  f[64] = 1;
  PutBytes(f, 72, gbk::Encode(QStringLiteral("北京")));
  PutBytes(f, 96, QByteArray::fromHex("e803000000000000"));  // 1000 gold
  PutBytes(f, 112, gbk::Encode(QStringLiteral("高手")));
  PutBytes(f, 152, QByteArray::fromHex("05000000"));
  PutBytes(f, 168, "bob");
  PutBytes(f, 184, gbk::Encode(QStringLiteral("会员")));
  f[209] = 3;
  PutBytes(f, 210, "27");
  PutBytes(f, 218, "10");
  PutBytes(f, 226, QByteArray::fromHex("3930000000000000"));  // 12345
  return f;
}

TEST(ParseDetailInfo, DecodesEveryField) {
  UserDetail d;
  d.voiceSex = 9;
  ParseDetailInfo(d, ToFrame(UserFrame()));
  EXPECT_EQ(d.username, QStringLiteral("小明"));
  EXPECT_EQ(d.pic, "w3");
  EXPECT_EQ(d.sex, 1);
  EXPECT_EQ(d.location, QStringLiteral("北京"));
  EXPECT_EQ(d.gold, 1000.0);
  EXPECT_EQ(d.levelTitle, QStringLiteral("高手"));
  EXPECT_EQ(d.loginCount, 5);
  EXPECT_EQ(d.uid, "bob");
  EXPECT_EQ(d.tag, QStringLiteral("会员"));
  EXPECT_EQ(d.vip, 3);
  EXPECT_EQ(d.voice1, "27");
  EXPECT_EQ(d.voice2, "10");
  EXPECT_EQ(d.userId, 12345.0);
  EXPECT_EQ(d.voiceSex, 9);  // not the decoder's
}

TEST(ParseDetailInfo, EdgeCasesOfTheTextRules) {
  QByteArray f = ServerFrame(CMD_USER_INFO);
  // The name field runs from 16 to 47, so byte 47 is a lead byte with no partner, and it decodes
  // to '?'.
  PutBytes(f, 16, QByteArray(31, 'n') + QByteArray::fromHex("d6"));  // lead byte in the last place
  PutBytes(f, 72, "AB");  // single-byte letters in a double-byte field
  // The first pair starts with a 0 byte, so decoding ends there and the GBK text after it is
  // dropped.
  PutBytes(f, 112, QByteArray::fromHex("0041") + gbk::Encode(QStringLiteral("高")));
  UserDetail d;
  // An empty picture field does not keep the old value: it comes out as "m1".
  d.pic = "old";
  ParseDetailInfo(d, ToFrame(f));
  EXPECT_EQ(d.username, QString(31, QChar('n')) + QChar('?'));
  EXPECT_EQ(d.location.size(), 1);      // one character made of the two bytes
  EXPECT_TRUE(d.levelTitle.isEmpty());  // stops at a pair with a leading 0
  EXPECT_EQ(d.pic, "m1");
}

TEST(ParseDetailInfo, LargeAmountsRoundLikeADouble) {
  QByteArray f = ServerFrame(CMD_USER_INFO);
  // 2^53 + 1 cannot be held by a double, so the value read rounds to 2^53.
  PutBytes(f, 96, QByteArray::fromHex("0100000000002000"));  // 2^53 + 1
  // Four 0xff bytes at offset 160 are the win count.
  PutBytes(f, 160, QByteArray::fromHex("ffffffff"));
  UserDetail d;
  ParseDetailInfo(d, ToFrame(f));
  EXPECT_EQ(d.gold, 9007199254740992.0);
  EXPECT_EQ(d.winCount, -1);  // read as two's complement, never an overflow
}

}  // namespace
}  // namespace qv::test

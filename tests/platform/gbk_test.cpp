#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Gbk, EncodesByCodePage936) {
  EXPECT_EQ(gbk::Encode(QStringLiteral("ab中文")), QByteArray::fromHex("6162d6d0cec4"));
  EXPECT_EQ(gbk::Encode(QStringLiteral("山庄")), QByteArray::fromHex("c9bdd7af"));
  EXPECT_EQ(gbk::Encode(QStringLiteral("€")), QByteArray::fromHex("80"));
  // Not representable: one '?' per UTF-16 unit.
  EXPECT_EQ(gbk::Encode(QStringLiteral("a😀")), QByteArray("a??"));
}

TEST(Gbk, CharacterWidths) {
  EXPECT_EQ(gbk::CharBytes(u'a'), 1);
  EXPECT_EQ(gbk::CharBytes(u'中'), 2);
  EXPECT_EQ(gbk::CharBytes(u'，'), 2);
  EXPECT_EQ(gbk::CharBytes(0xD83D), 1);  // half a surrogate pair becomes '?'
}

TEST(Gbk, DecodeRebuildsByteOrPairAndStopsAtZero) {
  const QByteArray bytes = QByteArray::fromHex("6162d6d0cec400ffff");
  EXPECT_EQ(gbk::Decode(bytes), QStringLiteral("ab中文"));
  EXPECT_EQ(gbk::Decode(QByteArray::fromHex("d6")), QStringLiteral("?"));    // lead byte alone
  EXPECT_EQ(gbk::Decode(QByteArray::fromHex("d600")), QStringLiteral("?"));  // cut by the end mark
  EXPECT_EQ(gbk::Decode(QByteArray::fromHex("ff41")),
            QStringLiteral("?"));  // not a pair GBK defines
  EXPECT_EQ(gbk::Decode(QByteArray()), QString());
}

TEST(Gbk, RoundTrip) {
  const QString text = QStringLiteral("本游戏需从游戏大厅中启动！Vundo山庄 123");
  EXPECT_EQ(gbk::Decode(gbk::Encode(text)), text);
}

}  // namespace
}  // namespace qv

// Account names read from the seat records and from messages 3 and 23 are
// one text, whatever their bytes; the own name is the one the login carried.
#include <gtest/gtest.h>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

QByteArray Gbk(const char* utf8) { return gbk::Encode(QString::fromUtf8(utf8)); }

TEST(AccountText, ReadsGbkUpToTheEndMark) {
  const struct {
    QByteArray bytes;
    const char* text;
  } cases[] = {
      {"bob", "bob"},
      {Gbk("张三"), "张三"},
      {Gbk("王abc五"), "王abc五"},
      {QByteArray("ab\0cd", 5), "ab"},
      {QByteArray::fromHex("d5c5d5c5d5c5d5c5d5c5d5c5d5c5d5c5"),
       "张张张张张张张张"},  // fills the field
      {QByteArray("abcdefghijklmno") + QByteArray::fromHex("d5"),
       "abcdefghijklmno?"},  // lead byte cut off
  };
  for (const auto& k : cases) {
    Frame f;
    for (int i = 0; i < k.bytes.size(); ++i) f[16 + i] = static_cast<uint8_t>(k.bytes[i]);
    f[32] = 'x';  // past the field
    EXPECT_EQ(AccountText(f, 16, 31), QString::fromUtf8(k.text)) << k.text;
  }
}

class AccountNamesTest : public ::testing::Test {
 protected:
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;
};

TEST_F(AccountNamesTest, GbkAccountsShowReadyLikeAnyOther) {
  // Seat bits 1, 2, 4, 8; the own account "alice" at 4.
  const QByteArray names[4] = {Gbk("张三"), Gbk("李四王"), "alice", Gbk("赵六abc")};
  for (int i = 0; i < 4; ++i) fx.Dispatch(NameFrame(1 << i, names[i]));
  ASSERT_EQ(g.custom[0].seat, 4);
  EXPECT_EQ(g.custom[1].name, QStringLiteral("李四王"));
  fx.Dispatch(UserInfoFrame(1, names[0], QStringLiteral("小明"), "m2", 1200));
  fx.Dispatch(UserInfoFrame(2, names[1], QStringLiteral("小红"), "w3", 800));
  fx.Dispatch(UserInfoFrame(15, names[2], QStringLiteral("自己"), "m1", 500));
  fx.Dispatch(UserInfoFrame(8, names[3], QStringLiteral("大卫"), "m10", 300));
  EXPECT_EQ(g.Detail[1].uid, QStringLiteral("李四王"));
  EXPECT_EQ(g.custom[3].name, QStringLiteral("赵六abc"));

  g.HandPlayed = 1;
  for (int i : {0, 1, 3}) {
    g.readySent = false;
    QByteArray fr = ServerFrame(CMD_READY, 0, 0, {0, 0, 0, 1});
    PutBytes(fr, 16, names[i]);
    fx.Dispatch(fr);
  }
  // Relative seats: 1 = seat bit 2, 2 = seat bit 1, 3 = seat bit 8.
  for (int rel : {1, 2, 3}) EXPECT_FALSE(f.OK[rel]->isHidden()) << rel;
  EXPECT_TRUE(g.readySent);  // all three ready: the table is cleared for the next hand
}

TEST(OwnAccount, ALongNameIsTheOneTheLoginCarriedAndFindsItsSeat) {
  ClientFixture fx;
  fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
  fx.c().Start(QStringLiteral("abcdefghijklmnopqrst$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  Session& s = fx.s();
  GameState& g = fx.g();
  EXPECT_EQ(g.custom[0].name, QStringLiteral("abcdefghijklmnop"));
  EXPECT_EQ(FromFrame(s.LoginBuff).mid(16, 18), QByteArray("abcdefghijklmnoppw"));
  EXPECT_EQ(s.Prop_UserName, QStringLiteral("abcdefghijklmnopqrst"));

  // The server echoes the 16 bytes it got in message 3: that is the own seat.
  const QByteArray names[4] = {"x", "y", "abcdefghijklmnop", "z"};
  for (int i = 0; i < 4; ++i) {
    fx.socket.Arrive(NameFrame(1 << i, names[i]));
    fx.c().AtBoundary([&] {
      s.ReadRecvBuff();
      fx.c().conductor.ProcessRecvMsg(s.Rinfo);
    });
  }
  EXPECT_EQ(g.custom[0].seat, 4);
}

}  // namespace
}  // namespace qv::test

// Received chat frames: the seat that spoke, the reactions, the history line
// and the two-line message display.
#include "chat/chat_fixture.h"
#include "chat/received_chat.h"
#include "session/session.h"

namespace qv::test {
namespace {

constexpr int kBob = 1, kOwn = 4;  // bob is the own client's relative seat 2
const QString kCost = QStringLiteral("您使用动态表情，消耗50金币!");

struct Receipt : ChatTable, ::testing::Test {
  struct Call {
    int seat, kind, number;
    bool focus;
  };
  std::vector<Call> phrases, emoticons;
  std::vector<QByteArray> pluginFrames;
  Receipt() {
    chat.playPhrase = [this](int16_t seat, int16_t kind, int16_t number, bool focus) {
      phrases.push_back({seat, kind, number, focus});
    };
    chat.showEmoticon = [this](int16_t seat, int16_t number) {
      emoticons.push_back({seat, 3, number, false});
      return number >= 1 && number <= 18;
    };
    chat.onPluginFrame = [this](Frame& f) { pluginFrames.push_back(FromFrame(f)); };
  }
  void Receive(const QByteArray& frame) { fx.Dispatch(frame); }
};

TEST_F(Receipt, ATypedLineShowsWithTheOwnNicknameAsYouAndBlinksTheChatButton) {
  Receive(ChatFrame(kBob, 0, QStringLiteral("小明说道: 自己好,自己")));
  EXPECT_EQ(History(), QStringList{QStringLiteral(" 小明说道: 你好,你")});
  EXPECT_EQ(Sysmsg(), (QStringList{QStringLiteral("小明说道: 你好,你"), QString()}));
  EXPECT_EQ(g.ChatBlink, 8);
  EXPECT_EQ(fx.s().Rinfo.seat, 2);  // the frame seat takes the seat bit's place
  // The own line comes back from the server and blinks nothing.
  g.ChatBlink = 0;
  Receive(ChatFrame(kOwn, 0, QStringLiteral("自己说道: hi"), "alice"));
  EXPECT_EQ(History().last(), QStringLiteral(" 你说道: hi"));
  EXPECT_EQ(g.ChatBlink, 0);
}

TEST_F(Receipt, ANoticeKeepsTheNicknameButIsStillFiltered) {
  Receive(ChatFrame(kBob, 0, QStringLiteral("系统提示: 自己 fuck 赢了")));
  EXPECT_EQ(History(), QStringList{QStringLiteral(" 系统提示: 自己  赢了")});
}

// The four names at the head of the word list go from received lines too,
// before the words after them.
TEST_F(Receipt, TheNamesAtTheHeadOfTheWordListAreRemoved) {
  const struct {
    const char16_t *in, *shown;
  } cases[] = {
      {u"小明说道: 江泽民好", u" 小明说道: 好"},   {u"小明说道: 胡锦涛", u" 小明说道: "},
      {u"小明说道: a温家宝b", u" 小明说道: ab"},   {u"小明说道: 李洪志说", u" 小明说道: 说"},
      {u"小明说道: 法轮李洪志功", u" 小明说道: "},  // a name goes before the words after it
  };
  for (const auto& k : cases) {
    chat.ClearHistory();
    Receive(ChatFrame(kBob, 0, QString::fromUtf16(k.in)));
    EXPECT_EQ(History(), QStringList{QString::fromUtf16(k.shown)})
        << QString::fromUtf16(k.in).toStdString();
  }
}

TEST_F(Receipt, TheMessageDisplayKeepsTheLastTwoLines) {
  for (const char* t : {"first", "second", "third"})
    Receive(ChatFrame(kBob, 0, QString::fromLatin1(t)));
  EXPECT_EQ(Sysmsg(), (QStringList{QStringLiteral("second"), QStringLiteral("third")}));
  EXPECT_EQ(History().size(), 3);
}

// Lines the server sends without end keep the history at its newest lines,
// while the player never presses a key in the chat box.
TEST_F(Receipt, ManyLinesKeepTheHistoryAtItsNewest100) {
  for (int i = 0; i < 250; ++i) {
    Receive(ChatFrame(kBob, 0, QStringLiteral("line %1").arg(i)));
    ASSERT_LE(History().size(), 100) << i;
  }
  const QStringList lines = History();
  ASSERT_EQ(lines.size(), 100);
  EXPECT_EQ(lines.front(), QStringLiteral(" line 150"));
  EXPECT_EQ(lines.back(), QStringLiteral(" line 249"));
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(Receipt, PluginFramesGoToThePluginAloneAndTheNextFrameReadsWhole) {
  for (uint32_t marker : {272u, 260u}) {
    Receive(ChatFrame(kBob, 0, QStringLiteral("hidden"), "bob", 0, marker));
    EXPECT_EQ(fx.s().Rinfo.seat, kBob);  // keeps the seat bit
  }
  EXPECT_EQ(pluginFrames.size(), 2u);
  EXPECT_TRUE(History().isEmpty());
  EXPECT_EQ(g.ChatBlink, 0);
  // A marker with its high bit set is an ordinary line.
  Receive(ChatFrame(kBob, 0, QStringLiteral("shown"), "bob", 0, 0x80000110u));
  EXPECT_EQ(History(), QStringList{QStringLiteral(" shown")});
  EXPECT_EQ(pluginFrames.size(), 2u);
}

TEST_F(Receipt, ThePluginIsHandedNothingWhileItIsNotRunning) {
  fx.c().conductor.WireParts();  // the client's own bridge to the plug-in
  Receive(ChatFrame(kBob, 0, QStringLiteral("hidden"), "bob", 0, 272));
  EXPECT_TRUE(History().isEmpty());
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(Receipt, PhrasesPlayAtTheFrameSeatThenGoToTheHistory) {
  Receive(ChatFrame(kBob, 1, QStringLiteral("小明说道: 快点吧"), "bob", 3));
  Receive(ChatFrame(kBob, 2, QStringLiteral("小明说道: 你好"), "bob", 5));
  ASSERT_EQ(phrases.size(), 2u);
  EXPECT_EQ(phrases[0].seat, 2);
  EXPECT_EQ(phrases[0].kind, 1);
  EXPECT_EQ(phrases[0].number, 3);
  EXPECT_FALSE(phrases[0].focus);
  EXPECT_EQ(phrases[1].kind, 2);
  EXPECT_EQ(History().size(), 2);
}

TEST_F(Receipt, EmoticonsShowInTheNameSeatsBoxWithoutAHistoryLine) {
  // From carol (bit 2, relative seat 1): the box of her name's seat, a blink.
  Receive(ChatFrame(2, 3, QString(), "carol", 7));
  ASSERT_EQ(emoticons.size(), 1u);
  EXPECT_EQ(emoticons[0].seat, 1);
  EXPECT_EQ(emoticons[0].number, 7);
  EXPECT_EQ(g.ChatBlink, 8);
  // A number that shows nothing blinks nothing.
  g.ChatBlink = 0;
  for (int n : {0, 19}) Receive(ChatFrame(2, 3, QString(), "carol", n));
  EXPECT_EQ(g.ChatBlink, 0);
  // The own emoticon costs gold, and says so.
  Receive(ChatFrame(kOwn, 3, QString(), "alice", 2));
  EXPECT_EQ(emoticons.back().seat, 0);
  EXPECT_EQ(Sysmsg()[0], kCost);
  EXPECT_EQ(History(), QStringList{QStringLiteral(" ") + kCost});
  EXPECT_EQ(g.ChatBlink, 0);
}

TEST_F(Receipt, BeforeTheOwnSeatIsKnownOnlySeatZerosFramesReact) {
  g.custom[0].seat = 0;  // counted as seat bit 1 until then
  Receive(ChatFrame(2, 3, QStringLiteral("x"), "carol", 4));
  EXPECT_TRUE(emoticons.empty());
  EXPECT_EQ(History(), QStringList{QStringLiteral(" x")});
  Receive(ChatFrame(1, 1, QStringLiteral("p"), "carol", 4));
  ASSERT_EQ(phrases.size(), 1u);
  EXPECT_EQ(phrases[0].seat, 1);  // carol's name seat
  EXPECT_TRUE(phrases[0].focus);
  Receive(ChatFrame(1, 3, QString(), "alice", 4));
  EXPECT_TRUE(emoticons.empty());
  EXPECT_EQ(Sysmsg()[1], kCost);
  Receive(ChatFrame(1, 3, QString(), "dave", 4));
  ASSERT_EQ(emoticons.size(), 1u);
  EXPECT_EQ(emoticons[0].seat, 3);
  EXPECT_EQ(g.ChatBlink, 8);  // only from the frame that came from seat 1
}

TEST_F(Receipt, OtherKindsAreTypedText) {
  Receive(ChatFrame(kBob, 7, QStringLiteral("seven")));
  EXPECT_EQ(History(), QStringList{QStringLiteral(" seven")});
  EXPECT_TRUE(phrases.empty());
  EXPECT_TRUE(emoticons.empty());
}

TEST_F(Receipt, A200ByteTextShowsWholeInTheHistoryAnd50InTheDisplay) {
  const QString text(200, QLatin1Char('z'));
  Receive(ChatFrame(kBob, 0, text));
  EXPECT_EQ(History().join(QString()).remove(QLatin1Char(' ')), text);
  EXPECT_EQ(History().size(), 4);
  EXPECT_EQ(Sysmsg()[0], QString(50, QLatin1Char('z')));
}

TEST(ReceivedChatFrame, APairBegunAtByte215EndsAt216AndTheAccountStillStartsAt217) {
  Frame f{};
  for (long k = 16; k <= 214; ++k) f[k] = 'a';
  f[215] = 0xC4;
  f[216] = 0xE3;  // 你
  f[217] = 'b';
  f[218] = 'o';
  f[219] = 'b';
  const ReceivedChat m = ReceivedChat::Decode(f);
  EXPECT_EQ(m.text, QString(199, QLatin1Char('a')) + QStringLiteral("你"));
  EXPECT_EQ(m.account, QStringLiteral("bob"));
}

TEST(ReceivedChatFrame, EveryByteSetStaysWithinTheFrame) {
  Frame f{};
  for (long k = 0; k < kFrameSize; ++k) f[k] = 0xFF;
  const ReceivedChat m = ReceivedChat::Decode(f);
  EXPECT_EQ(m.text.size(), 100);
  EXPECT_EQ(m.kind, 0xFF);
  EXPECT_EQ(m.marker, 0xFFFFFFFFu);
  EXPECT_FALSE(m.ForPlugin());
}

TEST_F(Receipt, AnyKindAndNumberFromTheWireIsHandledSafely) {
  for (int kind : {0, 1, 2, 3, 4, 255})
    for (int number : {0, 1, 18, 19, 255})
      for (int seat : {0, 1, 15}) {
        QByteArray fr = ChatFrame(seat, kind, QString());
        fr[15] = static_cast<char>(number);
        for (int k = 16; k < 236; ++k) fr[k] = static_cast<char>(0xFE);
        Receive(fr);
      }
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test

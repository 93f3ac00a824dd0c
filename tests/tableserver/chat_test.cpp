// Chat at the table on a fake clock: the player's line comes back to the
// player and every spectator with the speaker filled in, and the bots' seeded
// chat arrives right after every Nth discard without changing the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "chat_phrases.h"
#include "fake_scheduler.h"
#include "platform/gbk.h"
#include "protocol/received_records.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;

// Fixed GBK byte strings; the player and bot chat tests build their expected text from them.
const std::string kSaid = "\xCB\xB5\xB5\xC0: ";  // 说道:
const std::string kHello = "\xC4\xE3\xBA\xC3";   // 你好

// Wires a Table to a fake scheduler and a simulated client. Each frame the table outputs goes to
// sim.Take, and every answer it returns is queued back to the table 5 ms later. Nothing runs until
// the scheduler is advanced.
struct Rig {
  test::FakeScheduler sched;
  test::SimClient sim;
  std::vector<std::string> logs;
  std::vector<Frame> watched;
  std::unique_ptr<Table> table;

  explicit Rig(TableOptions o) {
    // A short think time and no start or next-hand delays keep whole hands quick on the fake
    // clock. These override whatever the caller set.
    o.thinkMs = 100;
    o.startDelayMs = 0;
    o.nextHandDelayMs = 0;
    o.log = [this](const std::string& l) { logs.push_back(l); };
    table = std::make_unique<Table>(o, sched,
                                    Table::Output{[this](const Frame& f) {
                                                    for (const Frame& a : sim.Take(f)) ToServer(a);
                                                  },
                                                  []() {}});
  }
  void ToServer(const Frame& f) {
    sched.After(5, [this, f]() { table->OnClientFrame(f); });
  }
  // True when the table's log callback received exactly this line.
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
};

// A chat frame as a client writes it: header words, then the text from byte 16.
Frame ClientChat(int seatByte, std::array<int, 4> values, const std::string& text) {
  // The seat byte and the token byte hold values the relay must overwrite. The four value words
  // should pass through unchanged, and the text fills a 200-byte field starting at byte 16.
  Frame f = NewFrame(CMD_CHAT, seatByte);
  f[7] = 9;  // a token the server must not pass on
  for (int i = 0; i < 4; ++i) SetValue(f, i, values[static_cast<size_t>(i)]);
  PutText(f, 16, 200, text);
  return f;
}

// Keeps only chat frames, in arrival order.
std::vector<Frame> Chats(const std::vector<Frame>& frames) {
  std::vector<Frame> out;
  std::copy_if(frames.begin(), frames.end(), std::back_inserter(out),
               [](const Frame& f) { return f[3] == CMD_CHAT; });
  return out;
}

std::string Bytes(const Frame& f, int from, int to) {
  return std::string(f.begin() + from, f.begin() + to);
}

TEST(Chat, PlayersLineReturnsToThePlayerAndEverySpectatorWithSeatAndAccount) {
  // 199 ASCII bytes plus a GBK lead byte fill the 200-byte field exactly, with the lead byte at 16
  // + 199 = 215. This checks that the relay keeps the last byte even though its trail byte is
  // missing.
  const std::string longText = std::string(199, 'a') + "\xC4";  // a lead byte at 215
  struct Case {
    const char* what;
    std::array<int, 4> values;
    std::string text;
  };
  const Case cases[] = {
      {"typed", {0, 0, 0, 0}, "user" + kSaid + kHello},
      {"whisper", {0, 4, 0, 0}, "user\xB6\xD4x\xCB\xB5: hi"},
      {"second list", {2, 0, 0x61, 7}, "user" + kSaid + "x"},
      {"emoticon", {3, 0, 0, 18}, ""},
      {"full field", {0, 0, 0, 0}, longText},
  };
  TableOptions o;
  o.seed = 5;
  o.startDelayMs = 0;
  Rig r(o);
  // The login reaches the table after 5 ms, so advancing 20 ms has it handled before any chat.
  // Both spectators join after it.
  r.ToServer(r.sim.Login());
  r.sched.Advance(20);
  std::vector<Frame> second;
  r.table->AddSpectator({[&](const Frame& f) { r.watched.push_back(f); }, []() {}});
  r.table->AddSpectator({[&](const Frame& f) { second.push_back(f); }, []() {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Chats(r.sim.received).size();
    // Sent straight to the table rather than through the scheduler, so the relayed frame is
    // already in sim.received when the call returns.
    r.table->OnClientFrame(ClientChat(0, c.values, c.text));
    const std::vector<Frame> got = Chats(r.sim.received);
    ASSERT_EQ(got.size(), before + 1);
    const Frame& f = got.back();
    EXPECT_EQ(f[6], 1) << "the player's seat bit, whatever the client wrote";
    EXPECT_EQ(f[7], 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ValueWord(f, i), c.values[static_cast<size_t>(i)]);
    std::string text = c.text;
    // Expected layout: the text zero-padded to 200 bytes, a zero at 216, then the 16-byte account
    // field from 217.
    text.resize(200, '\0');
    EXPECT_EQ(Bytes(f, 16, 216), text);
    EXPECT_EQ(f[216], 0);
    EXPECT_EQ(Bytes(f, 217, 233), std::string("user") + std::string(12, '\0'));
    EXPECT_EQ(Bytes(f, 236, 240), std::string(4, '\0')) << "no plug-in marker";
    // Spectators get the very same frame.
    ASSERT_FALSE(Chats(r.watched).empty());
    EXPECT_EQ(Chats(r.watched).back(), f);
    EXPECT_EQ(Chats(second).size(), got.size());
    EXPECT_TRUE(r.Logged("chat from user kind " + std::to_string(c.values[0]) + " number " +
                         std::to_string(c.values[3])));
  }
}

TEST(Chat, ChatBeforeTheLoginIsNotRelayed) {
  TableOptions o;
  Rig r(o);
  r.table->OnClientFrame(ClientChat(1, {0, 0, 0, 0}, "x"));
  EXPECT_TRUE(Chats(r.sim.received).empty());
}

// Plays the given hands; returns what the player received.
std::vector<Frame> Play(TableOptions o) {
  // RunAll drains the scheduler. Afterwards the table must have ended after o.hands hands, and the
  // simulated client must have recorded no problems.
  Rig r(o);
  r.ToServer(r.sim.Login());
  EXPECT_TRUE(r.sched.RunAll());
  EXPECT_TRUE(r.table->Ended());
  EXPECT_TRUE(r.sim.problems.empty());
  return r.sim.received;
}

std::vector<Frame> WithoutChatAndSequence(std::vector<Frame> frames) {
  std::erase_if(frames, [](const Frame& f) { return f[3] == CMD_CHAT; });
  // Chat frames are dropped and bytes 260 and 261 are zeroed, so two runs that differ only in chat
  // compare equal.
  for (Frame& f : frames) f[260] = f[261] = 0;
  return frames;
}

// Three phrases, so a bot's phrase number from 1 to 3 selects kPhrases[number - 1].
const std::vector<std::string> kPhrases = {"\xC4\xE3\xBA\xC3\xA3\xA1",  // 你好！
                                           "abc", "\xD4\xD9\xC0\xB4"};  // 再来

TEST(Chat, BotsChatRightAfterEveryNthDiscardAsTheSeedChooses) {
  TableOptions o;
  o.seed = 7;
  o.hands = 2;
  o.botChatEvery = 3;
  o.botPhrases = kPhrases;
  const std::vector<Frame> frames = Play(o);

  std::map<int, std::string> account, nickname;  // by seat bit
  for (const Frame& f : frames) {
    // Accounts come from name frames and nicknames from record frames; records with seat byte 15
    // are skipped. Nicknames are re-encoded to GBK so they compare byte for byte with the chat
    // text.
    if (f[3] == CMD_USER_NAME) account[f[6]] = Bytes(f, 16, 32).c_str();
    if (f[3] == CMD_USER_INFO && f[6] != 15) {
      const QString n = msg::UserInfo::Decode(ToProtocol(f)).nickname;
      nickname[f[6]] = gbk::Encode(n).toStdString();
    }
  }
  int discards = 0, chats = 0, phrases = 0, emoticons = 0;
  for (size_t k = 0; k < frames.size(); ++k) {
    const Frame& f = frames[k];
    if (f[3] == CMD_DISCARD) ++discards;
    if (f[3] != CMD_CHAT) continue;
    ++chats;
    SCOPED_TRACE("chat " + std::to_string(chats));
    ASSERT_GT(k, 0u);
    // With botChatEvery at 3, the k-th chat must directly follow the 3k-th discard.
    EXPECT_EQ(frames[k - 1][3], CMD_DISCARD) << "comes right after a discard";
    EXPECT_EQ(discards, 3 * chats);
    const int bit = f[6];
    EXPECT_NE(bit, 1) << "a bot speaks, not the player";
    ASSERT_TRUE(bit == 2 || bit == 4 || bit == 8);
    EXPECT_EQ(std::string(Bytes(f, 217, 233).c_str()), account[bit]);
    const int kind = ValueWord(f, 0), number = ValueWord(f, 3);
    EXPECT_EQ(ValueWord(f, 1), 0);
    EXPECT_EQ(ValueWord(f, 2), 0);
    // Kind 1 carries a phrase as nickname, kSaid, then the phrase. Any other kind must be an
    // emoticon: kind 3, numbered 1 to 18, with an all-zero text field.
    if (kind == 1) {
      ++phrases;
      ASSERT_TRUE(number >= 1 && number <= 3);
      EXPECT_EQ(std::string(Bytes(f, 16, 216).c_str()),
                nickname[bit] + kSaid + kPhrases[static_cast<size_t>(number - 1)]);
    } else {
      ++emoticons;
      EXPECT_EQ(kind, 3);
      EXPECT_TRUE(number >= 1 && number <= 18);
      EXPECT_EQ(Bytes(f, 16, 216), std::string(200, '\0'));
    }
  }
  EXPECT_EQ(chats, discards / 3);
  EXPECT_GT(phrases, 0);
  EXPECT_GT(emoticons, 0);

  // The same seed says the same; chatting leaves the game itself as it was.
  EXPECT_EQ(Chats(Play(o)), Chats(frames));
  o.botChatEvery = 0;
  const std::vector<Frame> quiet = Play(o);
  EXPECT_TRUE(Chats(quiet).empty());
  EXPECT_EQ(WithoutChatAndSequence(quiet), WithoutChatAndSequence(frames));
}

TEST(Chat, WithoutPhrasesBotsOnlySendEmoticons) {
  TableOptions o;
  o.seed = 7;
  o.hands = 1;
  o.botChatEvery = 2;
  const std::vector<Frame> chats = Chats(Play(o));
  ASSERT_FALSE(chats.empty());
  // With no phrases configured, every bot chat is kind 3.
  for (const Frame& f : chats) EXPECT_EQ(ValueWord(f, 0), 3);
}

TEST(ChatPhrases, ReadsOneSectionOfTheGbkFileByNumber) {
  const std::string ini =
      "; quick phrases\r\n[Phrase1]\r\nnum=3\r\n1=\xC4\xE3\xBA\xC3\r\n3=c=d\r\n"
      "[Phrase2]\r\nnum=1\r\n1=two\r\n";
  // num=3 gives three entries. Key 2 is missing and reads as empty, and "3=c=d" splits only at the
  // first '='.
  EXPECT_EQ(PhraseList(ini, "Phrase1"), (std::vector<std::string>{"\xC4\xE3\xBA\xC3", "", "c=d"}));
  EXPECT_EQ(PhraseList(ini, "Phrase2"), (std::vector<std::string>{"two"}));
  EXPECT_TRUE(PhraseList(ini, "Phrase3").empty());
  // A zero or negative num, a missing section or an unreadable file each give an empty list.
  EXPECT_TRUE(PhraseList("[Phrase1]\r\nnum=0\r\n1=x\r\n", "Phrase1").empty());
  EXPECT_TRUE(PhraseList("[Phrase1]\r\nnum=-2\r\n", "Phrase1").empty());
  EXPECT_TRUE(LoadPhraseList("/nonexistent/chat.ini", "Phrase1").empty());
}

TEST(ChatPhrases, SaidTextIsCutToTheHundredCharactersAClientSends) {
  EXPECT_EQ(SaidText("ab", "cd"), "ab" + kSaid + "cd");
  // Six characters in front ("ab", 说, 道, ':', ' '), so 94 of the double-byte ones follow.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xC4\xE3";
  // The prefix is 8 bytes. The 94 double-byte characters add 188 bytes, 196 in all, while 150
  // single-byte characters are cut to 94.
  EXPECT_EQ(SaidText("ab", wide), "ab" + kSaid + wide.substr(0, 188));
  EXPECT_EQ(SaidText("ab", std::string(150, 'x')), "ab" + kSaid + std::string(94, 'x'));
}

}  // namespace
}  // namespace qts

// Chat at the table: the player's lines go back to every seat and spectator
// (the client shows its own line only when it comes back), and the bots now
// and then say a quick phrase or send an emoticon.
#include <cstdio>

#include "chat_phrases.h"
#include "table.h"

namespace qts {

using namespace qv;

namespace {
constexpr int kKindPhrase1 = 1;
constexpr int kKindEmoticon = 3;
constexpr int kEmoticons = 18;
}  // namespace

void Table::OnChat(const Frame& f) {
  const ClientFrame c = Decode(f);
  const std::array<int, 4> values = {c.value[0], c.value[1], c.value[2], c.value[3]};
  const std::string text(f.begin() + build::kChatTextAt,
                         f.begin() + build::kChatTextAt + build::kChatTextBytes);
  SayChat(options_.humanSeat, values, text);
}

void Table::SayChat(int seat, const std::array<int, 4>& values, const std::string& textGbk) {
  const std::string& account = users_[static_cast<size_t>(seat)].account;
  char line[96];
  std::snprintf(line, sizeof line, " kind %d number %d", values[0], values[3]);
  Log("chat from " + account + line);
  Send(build::Chat(Bit(seat), values, textGbk, account));
}

void Table::BotChatAfterDiscard() {
  ++discards_;
  if (options_.botChatEvery <= 0 || discards_ % options_.botChatEvery != 0) return;
  std::array<int, 3> bots{};
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (!IsHuman(s)) bots[static_cast<size_t>(n++)] = s;
  }
  const int seat = bots[chatRng_.Below(3)];
  const auto& phrases = options_.botPhrases;
  const bool phrase = !phrases.empty() && chatRng_.Below(2) == 0;
  if (!phrase) {
    const int number = static_cast<int>(chatRng_.Below(kEmoticons)) + 1;
    return SayChat(seat, {kKindEmoticon, 0, 0, number}, {});
  }
  const uint32_t k = chatRng_.Below(static_cast<uint32_t>(phrases.size()));
  SayChat(seat, {kKindPhrase1, 0, 0, static_cast<int>(k) + 1},
          SaidText(users_[static_cast<size_t>(seat)].nickname, phrases[k]));
}

}  // namespace qts

// Departures after a settled hand: the frames that announce them and what
// the table does next.
#include "departures.h"

#include <QString>

#include "protocol/received_session.h"
#include "table.h"

namespace qts {

using namespace qv;

namespace {

const char* const kNewcomerNickname = "\xD0\xA1\xC7\xBF";     // 小强
const std::string kNewcomerTitle = "\xD0\xC2\xCA\xD6";        // 新手
const std::string kNewcomerTag = "\xBB\xFA\xC6\xF7\xC8\xCB";  // 机器人
constexpr uint64_t kNewcomerGold = 10000;

CmdInfo Head(int id, int seat, int v1, int v3) {
  CmdInfo h;
  h.id = static_cast<int16_t>(id);
  h.seat = static_cast<uint8_t>(seat);
  h.Value[1] = static_cast<int16_t>(v1);
  h.Value[3] = static_cast<int16_t>(v3);
  return h;
}

// Message 16 with the seats that stay and the kind of notice.
Frame Notice(int kind, int remaining, int mayChangeRoom) {
  return FromProtocol(
      msg::ContinueMsg{Head(CMD_CONTINUE, remaining, mayChangeRoom, kind), 0, 0}.Encode());
}

Frame UserLeave(const std::string& account) {
  return FromProtocol(
      msg::UserLeave{Head(CMD_USER_LEAVE, 0, 0, 0), false, QString::fromLatin1(account.c_str())}
          .Encode());
}

}  // namespace

bool ParseDeparture(const std::string& text, Departure& kind, int& afterHand) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  try {
    size_t used = 0;
    afterHand = std::stoi(text.substr(0, colon), &used);
    if (used != colon || afterHand < 1) return false;
  } catch (...) {
    return false;
  }
  const std::string name = text.substr(colon + 1);
  if (name == "bot-leaves")
    kind = Departure::BotLeaves;
  else if (name == "bot-quits")
    kind = Departure::BotQuits;
  else if (name == "bot-short")
    kind = Departure::BotShort;
  else if (name == "player-short")
    kind = Departure::PlayerShort;
  else
    return false;
  return true;
}

void Table::DepartAfterSettlement() {
  if (options_.departure == Departure::None || handsPlayed_ + 1 != options_.departAfterHand) return;
  const int bot = (options_.humanSeat + 1) % 4;
  const int everyone = 15;
  switch (options_.departure) {
    case Departure::None:
      return;
    case Departure::BotShort:
      Log(users_[bot].account + " is short of gold");
      Send(Notice(3, everyone - Bit(bot), 0));
      [[fallthrough]];
    case Departure::BotLeaves:
      Log(users_[bot].account + " left the table");
      Send(UserLeave(users_[bot].account));
      vacantSeat_ = bot;
      return;
    case Departure::BotQuits:
      Log(users_[bot].account + " quit: the game is over");
      Send(Notice(1, everyone - Bit(bot), 0));
      return EndAfterDeparture();
    case Departure::PlayerShort:
      Log("the player is short of gold: the game is over");
      Send(Notice(3, everyone - Bit(options_.humanSeat), Bit(options_.humanSeat)));
      return EndAfterDeparture();
  }
}

void Table::EndAfterDeparture() {
  phase_ = Phase::Ended;
  wait_ = Wait::None;
  CancelTimer();
  // The client closes the connection itself; this is the backstop.
  timer_ = scheduler_.After(10000, [this]() {
    timer_ = 0;
    if (out_.close) out_.close();
  });
}

void Table::SeatNewcomer() {
  if (vacantSeat_ < 0) return;
  UserRecord u;
  u.account = "guest" + std::to_string(++newcomers_);
  if (u.account == account_) u.account += "b";
  u.nickname = kNewcomerNickname;
  u.picture = "m4";
  u.sex = 1;
  u.gold = kNewcomerGold;
  u.levelTitle = kNewcomerTitle;
  u.tag = kNewcomerTag;
  u.userId = 2000 + static_cast<uint64_t>(newcomers_);
  users_[vacantSeat_] = u;
  Log("seated " + u.account + " at seat " + std::to_string(vacantSeat_));
  vacantSeat_ = -1;
  SendSeating();
}

}  // namespace qts

// The session around the hands: login, seating, readiness between hands,
// the session's end, reconnects, and the gate every client frame passes.
#include <cstdio>

#include "table.h"

namespace qts {

using namespace qv;

namespace {

// GBK bytes of the bots' names and the fixed texts.
const char* const kBotNicknames[3] = {"\xB0\xA2\xC1\xFA", "\xD0\xA1\xC3\xB7",
                                      "\xC0\xCF\xD6\xDC"};  // 阿龙 小梅 老周
const char* const kBotPictures[3] = {"m3", "w2", "m5"};
const int kBotSexes[3] = {1, 0, 1};
const std::string kLevelTitle = "\xD0\xC2\xCA\xD6";      // 新手
const std::string kBotTag = "\xBB\xFA\xC6\xF7\xC8\xCB";  // 机器人
const std::string kSessionOver =
    "\xC5\xC6\xBE\xD6\xBD\xE1\xCA\xF8\xA3\xAC\xD0\xBB\xD0\xBB\xB2\xCE\xD3\xEB\xA3\xA1";  // 牌局结束，谢谢参与！
constexpr uint64_t kStartGold = 10000;
constexpr size_t kBacklogLimit = 400;

}  // namespace

// The chat generator gets its own seed, derived from the session seed by XOR, so drawing from
// chatRng_ never advances rng_ and the reverse.
Table::Table(TableOptions options, Scheduler& scheduler, Output out)
    : options_(std::move(options)),
      scheduler_(scheduler),
      out_(std::move(out)),
      rng_(options_.seed),
      chatRng_(options_.seed ^ 0x5A17C4A7u) {}

// Every callback scheduled here captures this, so all of them are cancelled before the table goes
// away.
Table::~Table() {
  CancelTimer();
  if (detachTimer_) scheduler_.Cancel(detachTimer_);
  if (runTimer_) scheduler_.Cancel(runTimer_);
  StopMatchCycles();
}

void Table::Log(const std::string& line) {
  if (options_.log) options_.log(line);
}

// Refusal only logs; the client gets no answer. The 160-byte buffer lets snprintf cut an overlong
// line rather than overrun.
void Table::Refuse(const ClientFrame& c, const char* why) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "refused id=%d token=%d v0=%d v3=%d: %s", c.id, c.token,
                c.value[0], c.value[3], why);
  Log(buf);
}

// Only one general timer is pending at a time: scheduling replaces whatever was waiting. The
// callback clears timer_ before running fn, so fn may call Schedule itself without cancelling its
// own timer.
void Table::Schedule(int ms, std::function<void()> fn) {
  CancelTimer();
  timer_ = scheduler_.After(ms, [this, fn = std::move(fn)]() {
    timer_ = 0;
    fn();
  });
}

void Table::CancelTimer() {
  if (timer_) scheduler_.Cancel(timer_);
  timer_ = 0;
}

// Every outgoing frame takes the next sequence number, stored big-endian in bytes 260 and 261,
// even while detached, so backlog frames keep consecutive numbers. Once 400 frames are queued,
// later ones are dropped but still numbered. Spectators get every frame whether or not the player
// is attached.
void Table::Send(Frame f) {
  ++seq_;
  f[260] = static_cast<uint8_t>(seq_ >> 8);
  f[261] = static_cast<uint8_t>(seq_ & 0xFF);
  if (attached_) {
    out_.send(f);
  } else if (backlog_.size() < kBacklogLimit) {
    backlog_.push_back(f);
  }
  SendToSpectators(f);
}

// After the ended check, the props, prize and match handlers each get the frame first; only frames
// none of them claims reach the switch below.
void Table::OnClientFrame(const Frame& f) {
  const ClientFrame c = Decode(f);
  if (phase_ == Phase::Ended) return Refuse(c, "the session has ended");
  if (OnPropsFrame(c, f)) return;
  if (OnPrizeFrame(c, f)) return;
  if (OnMatchFrame(c, f)) return;
  switch (c.id) {
    case CMD_LOGIN:
      if (phase_ != Phase::AwaitLogin) return Refuse(c, "already logged in");
      return OnLogin(c);
    case CMD_CHAT:
      if (phase_ == Phase::AwaitLogin) return Refuse(c, "not logged in");
      return OnChat(f);
    case CMD_KEEPALIVE:
    case CMD_PROP:
    case CMD_PRIZE_POOL:
    case CMD_PRIZE_SORT:
      return;  // nothing to answer
    case CMD_MATCH_SIGNUP:
    case CMD_MATCH_SORT:
    case CMD_MATCH_TIME:
      return;  // no matches run here
    // Value 3 carries the answer: 0 leaves the table, 1 readies for the next hand, and anything
    // else is refused.
    case CMD_CONTINUE:
      if (phase_ == Phase::AwaitLogin) return Refuse(c, "not logged in");
      if (c.value[3] == 0) {
        Log("the player left the table");
        // Marking the session ended first means any frame that still arrives is refused at the top
        // of OnClientFrame.
        phase_ = Phase::Ended;
        CancelTimer();
        if (out_.close) out_.close();
        return;
      }
      if (c.value[3] != 1) return Refuse(c, "unknown continue value");
      if (wait_ != Wait::HumanReady) return Refuse(c, "no hand to get ready for");
      return OnReady();
    case CMD_DISCARD:
    case CMD_OPERATE:
      if (wait_ == Wait::HumanTurn) return HumanTurnFrame(c);
      if (wait_ == Wait::HumanClaim) return HumanClaimFrame(c);
      return Refuse(c, "not the player's turn");
    // A live connection may not reconnect; reattaching goes through Reattach on a new connection.
    case CMD_RECONNECT:
      return Refuse(c, "reconnect on a live connection");
    default:
      return Refuse(c, "unknown message");
  }
}

// An empty name gets result 3 and the connection closed. Otherwise the order is reply 1, seating,
// match announcement, Playing, animation, then the first hand after startDelayMs.
void Table::OnLogin(const ClientFrame& c) {
  if (c.name.empty()) {
    Refuse(c, "login without a name");
    Send(build::LoginReply(3, options_.countdownDefault));
    phase_ = Phase::Ended;
    if (out_.close) out_.close();
    return;
  }
  account_ = c.name;
  // The serial fills the upper 16 bits and the low 16 are zero, so serial 5 gives 0x00050000
  // (327680).
  reconnectId_ = static_cast<uint32_t>(options_.serial) << 16;
  Log("login " + account_);
  Send(build::LoginReply(1, options_.countdownDefault, options_.adPage));
  SeatPlayers();
  SendMatchAnnouncement();
  phase_ = Phase::Playing;
  Send(build::Animation());
  Schedule(options_.startDelayMs, [this]() { StartHand(); });
  StartMatchRun();
}

// Each seat starts with the same gold and title. Each non-human seat takes the next entry of the
// bot tables in seat order, and its account gets a trailing "b" if it would equal the player's.
void Table::SeatPlayers() {
  int bot = 0;
  for (int s = 0; s < 4; ++s) {
    UserRecord& u = users_[s];
    u.gold = kStartGold;
    u.levelTitle = kLevelTitle;
    u.userId = 1000 + s;
    if (IsHuman(s)) {
      u.account = account_;
      u.nickname = account_;
      u.picture = "m1";
      u.sex = 1;
      u.vip = static_cast<uint8_t>(options_.vip);
      continue;
    }
    u.account = "robot" + std::to_string(bot + 1);
    if (u.account == account_) u.account += "b";
    u.nickname = kBotNicknames[bot];
    u.picture = kBotPictures[bot];
    u.sex = kBotSexes[bot];
    u.tag = kBotTag;
    ++bot;
  }
  SendSeating();
  SendGoods();
}

// noProps is refreshed before sending, and all four names go out before any full record.
void Table::SendSeating() {
  for (UserRecord& u : users_) u.noProps = NoPropsByte();
  for (int s = 0; s < 4; ++s) Send(build::UserName(Bit(s), users_[s].account));
  // The player's own record goes out marked as such (15), so the client shows it.
  for (int s = 0; s < 4; ++s) Send(build::UserInfo(IsHuman(s) ? 15 : Bit(s), users_[s]));
}

// handsPlayed_ counts finished hands; options_.hands of 0 means no limit. With hands 3, the third
// ready makes handsPlayed_ 3 and the session ends instead of scheduling a hand.
void Table::OnReady() {
  CancelTimer();
  wait_ = Wait::None;
  ++handsPlayed_;
  SeatNewcomer();
  Send(build::Ready(account_));
  for (int s = 0; s < 4; ++s) {
    if (!IsHuman(s)) Send(build::Ready(users_[s].account));
  }
  if (options_.hands > 0 && handsPlayed_ >= options_.hands) return EndSession();
  Schedule(options_.nextHandDelayMs, [this]() { StartHand(); });
}

void Table::EndSession() {
  Log("session end");
  Send(build::SessionEnd(kSessionOver));
  phase_ = Phase::Ended;
  // The client hangs up itself about two seconds later; this is the backstop.
  timer_ = scheduler_.After(10000, [this]() {
    timer_ = 0;
    if (out_.close) out_.close();
  });
}

// Before login or after the end, losing the connection ends the session at once. Mid-session the
// table waits detachLimitSeconds for Reattach, and frames sent meanwhile go to the backlog.
void Table::OnDisconnect() {
  if (!attached_) return;
  attached_ = false;
  out_ = {};
  Log("connection lost");
  if (phase_ == Phase::Ended || phase_ == Phase::AwaitLogin) {
    phase_ = Phase::Ended;
    CancelTimer();
    return;
  }
  detachTimer_ = scheduler_.After(options_.detachLimitSeconds * 1000, [this]() {
    detachTimer_ = 0;
    Log("the player did not come back");
    phase_ = Phase::Ended;
    CancelTimer();
  });
}

// Only a detached, unfinished session reattaches, and only for the same name and reconnect id. The
// reply goes straight out without a sequence number, then the backlog follows in order; swapping
// it out leaves backlog_ empty.
bool Table::Reattach(const ClientFrame& reconnect, Output out) {
  if (attached_ || phase_ == Phase::Ended) return false;
  if (reconnect.name != account_ || reconnect.reconnectId != reconnectId_) return false;
  if (detachTimer_) scheduler_.Cancel(detachTimer_);
  detachTimer_ = 0;
  out_ = std::move(out);
  attached_ = true;
  Log("reconnected " + account_);
  Frame reply = build::ReconnectReply(true);
  out_.send(reply);
  std::vector<Frame> missed;
  missed.swap(backlog_);
  for (const Frame& f : missed) out_.send(f);
  return true;
}

}  // namespace qts

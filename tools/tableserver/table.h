#pragma once
// One table: the connected player and three bots. It answers the login, seats
// everyone, plays hands by the rules of Game, asks the player what the client
// expects to be asked, and settles every hand. Frames go out through `send`;
// the player's frames come in through OnClientFrame. All timing goes through
// the Scheduler.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot.h"
#include "departures.h"
#include "game.h"
#include "match.h"
#include "prizes.h"
#include "scheduler.h"
#include "settlement.h"
#include "wire.h"

namespace qts {

struct TableOptions {
  uint32_t seed = 1;
  int serial = 1;  // distinguishes the reconnect ids of tables
  int humanSeat = 0;
  int thinkMs = 800;            // a bot's pause before it acts
  int turnSeconds = 10;         // the countdown each offer carries
  int graceSeconds = 30;        // how much longer the server waits before it plays for the player
  int startDelayMs = 2500;      // the game-start animation before the first hand
  int nextHandDelayMs = 1500;   // after everyone is ready
  int readyWaitSeconds = 45;    // for the player's ready after a settlement
  int detachLimitSeconds = 60;  // a dropped connection may come back within this
  int hands = 0;                // hands to play before the session ends; 0 = no end
  int baseStake = 10;
  int countdownDefault = 10;              // the login reply's turn countdown
  std::string adPage;                     // the login reply's advertisement page; empty = none
  Departure departure = Departure::None;  // somebody departs after hand departAfterHand
  int departAfterHand = 0;
  std::function<void(const std::string&)> log;
  // Every Nth discard of the session (0 = never), right after that discard
  // goes out, a bot chosen by the seed says a quick phrase of botPhrases
  // (kind 1) or sends an emoticon (kind 3, 1..18). Without phrases it only
  // sends emoticons.
  int botChatEvery = 0;
  std::vector<std::string> botPhrases;  // the first phrase list, GBK
  // Props: the player owns `goods` cigarettes, bets and buys them, and wins
  // a chest every hand. The user records then let the props plug-in in
  // (byte 255 = 0) unless propsMark keeps it out.
  bool props = false;
  int goods = 10;
  bool propsMark = false;
  // Prizes: after every hand the player is awarded `jade` pieces of jade and a
  // `prize` (0 and 0 = no award); a `pool` above 0 is the prize pool, told
  // when asked and after every hand, growing 1000 a hand. `vip` is the
  // player's member level in its user record.
  int64_t jade = 0;
  int64_t prize = 0;
  int64_t pool = 0;
  int vip = 0;
  // Matches: announced after the login when enabled (match.cpp).
  MatchOptions match;
};

class Table {
 public:
  struct Output {
    std::function<void(const Frame&)> send;
    std::function<void()> close;  // hang up on the player
  };

  Table(TableOptions options, Scheduler& scheduler, Output out);
  ~Table();

  void OnClientFrame(const Frame& f);
  void OnDisconnect();
  // A reconnect frame for this table: answers it on the new connection and
  // sends what the player missed. False when the frame does not fit.
  bool Reattach(const ClientFrame& reconnect, Output out);

  // A spectator beside the player: it gets the table as it stands (mid-hand
  // with every seat restored), then every frame the player gets except the
  // offers. The id names it in the two calls after.
  int AddSpectator(Output out);
  void RemoveSpectator(int id);
  void OnSpectatorFrame(int id, const Frame& f);
  // The player is connected and seated: a spectator has something to watch.
  bool Watchable() const {
    return attached_ && (phase_ == Phase::Playing || phase_ == Phase::Settled);
  }

  bool Ended() const { return phase_ == Phase::Ended; }
  bool Attached() const { return attached_; }
  uint32_t ReconnectId() const { return reconnectId_; }
  const std::string& Account() const { return account_; }
  int HandsPlayed() const { return handsPlayed_; }
  const Game* CurrentGame() const { return game_.get(); }

 private:
  enum class Phase { AwaitLogin, Playing, Settled, Ended };
  enum class Wait { None, HumanTurn, HumanClaim, HumanReady };
  enum class Claim { Pass, Win, Peng, Kong };

  // Session flow (table_session.cpp).
  void OnLogin(const ClientFrame& c);
  void SeatPlayers();
  void OnReady();
  void EndSession();
  void Send(Frame f);
  void Log(const std::string& line);
  void Refuse(const ClientFrame& c, const char* why);
  void Schedule(int ms, std::function<void()> fn);
  void CancelTimer();
  int Bit(int seat) const { return SeatBit(seat); }
  bool IsHuman(int seat) const { return seat == options_.humanSeat; }

  // Departures after a settled hand (departures.cpp).
  void DepartAfterSettlement();
  void EndAfterDeparture();
  void SeatNewcomer();
  // The four names, then the four records (the player's own marked 15).
  void SendSeating();

  // Hand play (table_hand.cpp).
  void StartHand();
  void BeginTurn(int seat, bool afterPeng);
  void PlayBot(int seat);
  void HumanTurnFrame(const ClientFrame& c);
  void HumanClaimFrame(const ClientFrame& c);
  void HumanTimedOut();
  Tile FallbackDiscard(int seat, bool& faceDown) const;
  void AfterDiscard(int seat, Tile t, bool faceDownStood);
  void ResolveClaims();
  void DrawFor(int seat, bool replacement);
  void DoConcealedKong(int seat, Tile t);
  void DoAddedKong(int seat, Tile t);
  void DoDeclare(int seat, Tile stood);
  void DoDiscard(int seat, Tile t, bool faceDownStood);
  void Win(int seat, int discarder, Tile t);
  void EndHand(const HandEnd& end);
  int TurnOps(int seat) const;

  // Chat (table_chat.cpp).
  void OnChat(const Frame& f);
  void BotChatAfterDiscard();
  void SayChat(int seat, const std::array<int, 4>& values, const std::string& textGbk);

  // Props (props.cpp).
  uint8_t NoPropsByte() const;
  void SendGoods();
  void SendPropScore(const HandEnd& end);
  bool OnPropsFrame(const ClientFrame& c, const Frame& f);  // true: handled
  int32_t cigarettes_ = 0;
  int32_t chestGold_ = 0;  // the player's chest of this hand, until opened
  Rng propRng_{0};

  // Prizes (prizes.cpp).
  void SendHandPrizes();
  bool OnPrizeFrame(const ClientFrame& c, const Frame& f);  // true: handled
  int64_t poolGrowth_ = 0;
  std::vector<PrizeRecord> prizeRecords_;  // newest first
  bool prizesChanged_ = false;

  // Matches (match.cpp).
  void SendMatchAnnouncement();
  bool OnMatchFrame(const ClientFrame& c, const Frame& f);  // true: handled
  int32_t MatchNow() const;
  std::vector<MatchRun> matchRuns_;

  // Matches on the server's clock (match_cycle.cpp): all of them without a
  // match run, the others beside it with one.
  bool CyclesMatch(size_t k) const;
  void StartMatchCycles();
  void StopMatchCycles();
  void AtMatchTime(size_t k, int32_t when, void (Table::*step)(size_t));
  void BeginMatchCycleRun(size_t k);
  void EndMatchCycleRun(size_t k);
  // A sign-up for the announced start of match k (nothing for a match not cycled).
  void OnMatchCycleSignUp(size_t k);
  // The start a ranking of match k names: the run under way, else the next.
  int32_t MatchCycleRankedStart(size_t k) const;
  std::vector<MatchCycle> matchCycles_;

  // The short match run (match_run.cpp).
  int32_t MatchRunFirstStart(int32_t now, int32_t start) const;
  void StartMatchRun();
  // At the start: the run begins when the player signed up, else it is put off.
  void AwaitMatchRunStart();
  void PutOffMatchRun();
  bool OnMatchRunSignUp(const MatchRun& run);     // true: answered
  bool SendMatchRunRanking(const MatchRun& run);  // true: answered
  void SendMatchRunPages();
  int MatchRunPlace() const;
  int32_t MatchRunScore() const;
  void BeginMatchRun();
  void MatchRunAfterHand(const Settlement& st);
  void EndMatchRun();
  void SendMatchRoomSeats();
  MatchRunState run_;
  Scheduler::Id runTimer_ = 0;

  // Spectators (table_watch.cpp).
  void SendToSpectators(const Frame& f);
  struct Spectator {
    int id;
    Output out;
  };
  std::vector<Spectator> spectators_;
  int nextSpectator_ = 1;

  TableOptions options_;
  Scheduler& scheduler_;
  Output out_;
  bool attached_ = true;
  std::vector<Frame> backlog_;
  Scheduler::Id timer_ = 0;
  Scheduler::Id detachTimer_ = 0;

  Phase phase_ = Phase::AwaitLogin;
  Wait wait_ = Wait::None;
  std::string account_;
  std::array<UserRecord, 4> users_;
  Rng rng_;
  std::unique_ptr<Game> game_;
  uint16_t seq_ = 0;
  uint32_t reconnectId_ = 0;
  int handsPlayed_ = 0;
  int dealer_ = 0;
  std::array<int, 4> dice_{};
  bool firstHand_ = true;

  // The turn: whose, and whether it came by a peng (then only a discard is left).
  int turnSeat_ = -1;
  bool afterPeng_ = false;
  int token_ = 0;
  // The claims on the last discard.
  int discarder_ = -1;
  Tile discardTile_ = 0;
  std::array<Claim, 4> claims_{};
  int humanPengStood_ = -1;
  // A seat left empty by a departure until the player is ready again.
  int vacantSeat_ = -1;
  int newcomers_ = 0;
  // The bots' chat has its own generator, so chatting leaves walls and dice as they were.
  Rng chatRng_;
  int discards_ = 0;
};

}  // namespace qts

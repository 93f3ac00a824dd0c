// Hand play: the deal, every turn and claim, the bots' moves, the player's
// answers and their time-out, and the end of the hand with its settlement.
#include <algorithm>
#include <cstdio>

#include "hand_eval.h"
#include "table.h"

namespace qts {

using namespace qv;

namespace {
// Passed to Settle as the level title of every result row.
const std::string kLevelTitle = "\xD0\xC2\xCA\xD6";  // 新手
}

// Does nothing once the session has ended. The dealer is drawn at random only for the first hand;
// after that EndHand moves it. The draw order from rng_ (dealer, dice, wall) fixes each hand for a
// given seed.
void Table::StartHand() {
  if (phase_ == Phase::Ended) return;
  phase_ = Phase::Playing;
  SendMatchRoomSeats();
  if (firstHand_) dealer_ = static_cast<int>(rng_.Below(4));
  firstHand_ = false;
  std::array<int, 4>& dice = dice_;
  for (int& d : dice) d = static_cast<int>(rng_.Below(6)) + 1;
  game_ = std::make_unique<Game>(ShuffledWall(rng_), dealer_);
  // Serial in the high 16 bits and the hand number in the low 16: serial 3 at hand 2 gives
  // 0x00030002.
  reconnectId_ =
      (static_cast<uint32_t>(options_.serial) << 16) | static_cast<uint32_t>(handsPlayed_ + 1);
  char line[64];
  std::snprintf(line, sizeof line, "hand %d dealer %d", handsPlayed_ + 1, dealer_);
  Log(line);

  const int dealerBit = Bit(dealer_);
  Send(build::HandStart(dealerBit, reconnectId_));
  Send(build::Dealer(dealerBit, dice[0], dice[1]));
  Send(build::NewHand(dealerBit, dice));
  const auto dealt = game_->Deal();
  Send(build::Deal(Bit(options_.humanSeat), dealt[options_.humanSeat]));
  // The thirteenth tile of every seat, dealer first, then the dealer's fourteenth.
  for (int i = 0; i < 4; ++i) {
    const int seat = (dealer_ + i) % 4;
    const Tile t = *game_->Draw(seat, false);
    // A bot's drawn tile goes out as 0, so the client never learns it.
    Send(build::Draw(Bit(seat), IsHuman(seat) ? t : 0));
  }
  const Tile t = *game_->Draw(dealer_, false);
  Send(build::Draw(Bit(dealer_), IsHuman(dealer_) ? t : 0));
  Send(build::SortHand(Bit(options_.humanSeat)));
  BeginTurn(dealer_, false);
}

// After a peng nothing but a discard is offered. OP_GUO is added whenever any other option exists,
// including when the only choice is to declare.
int Table::TurnOps(int seat) const {
  if (afterPeng_) return 0;
  const TurnOptions o = game_->TurnOptionsFor(seat);
  int ops = 0;
  if (o.win) ops |= OP_HU;
  if (!o.concealedKongs.empty()) ops |= OP_ANGANG;
  if (!o.addedKongs.empty()) ops |= OP_BUGANG;
  if (ops != 0 || !o.declarable.empty()) ops |= OP_GUO;
  return ops;
}

void Table::BeginTurn(int seat, bool afterPeng) {
  turnSeat_ = seat;
  afterPeng_ = afterPeng;
  token_ = token_ % 250 + 1;
  if (!IsHuman(seat)) {
    // A bot's turn is still announced, with no operations, so the client shows whose turn it is
    // and the countdown.
    Send(build::Offer(Bit(seat), token_, 0, options_.turnSeconds, {}));
    Schedule(options_.thinkMs, [this, seat]() { PlayBot(seat); });
    return;
  }
  const TurnOptions o = game_->TurnOptionsFor(seat);
  // The stood tiles that can be declared are sent only on a turn that did not come from a peng and
  // when the seat has not declared yet.
  const bool declarable = !afterPeng && !game_->Seat(seat).declared;
  Send(build::Offer(Bit(seat), token_, TurnOps(seat), options_.turnSeconds,
                    declarable ? o.declarable : std::vector<Tile>{}));
  wait_ = Wait::HumanTurn;
  // Allows the countdown plus the grace period, for example (10+30)*1000 = 40000 ms, before
  // HumanTimedOut plays for the player.
  Schedule((options_.turnSeconds + options_.graceSeconds) * 1000, [this]() { HumanTimedOut(); });
}

void Table::PlayBot(int seat) {
  // The third argument is false after a peng, a turn that the turn field's comment says leaves
  // only a discard.
  const qts::BotTurn move = ChooseTurn(*game_, seat, !afterPeng_);
  switch (move.kind) {
    case qts::BotTurn::Win:
      // A self-drawn win has no discarder, and the winning tile is the seat's drawn tile.
      return Win(seat, -1, game_->Seat(seat).drawn);
    case qts::BotTurn::Declare:
      return DoDeclare(seat, move.tile);
    case qts::BotTurn::ConcealedKong:
      return DoConcealedKong(seat, move.tile);
    case qts::BotTurn::AddedKong:
      return DoAddedKong(seat, move.tile);
    case qts::BotTurn::Discard:
      return DoDiscard(seat, move.tile, false);
  }
}

void Table::HumanTurnFrame(const ClientFrame& c) {
  const int seat = options_.humanSeat;
  if (c.token != token_) return Refuse(c, "stale token");
  if (c.id == CMD_DISCARD) {
    const bool stood = c.byte16 == 1;
    // Game::Discard checks the discard; a refused discard leaves the timer and the wait unchanged.
    if (!game_->Discard(seat, c.tile(), stood)) return Refuse(c, "illegal discard");
    CancelTimer();
    wait_ = Wait::None;
    Send(build::Discarded(Bit(seat), c.tile(), stood));
    return AfterDiscard(seat, c.tile(), stood);
  }
  const SeatHand& h = game_->Seat(seat);
  switch (c.value[0] & 0xFF) {
    // Neither a pass nor a declaration cancels the timer: the client still has to send the
    // discard, and a time-out makes it through FallbackDiscard.
    case OP_GUO:
      return;  // the discard follows
    case OP_TESK:
      // Refused after a peng, or when a face-down stood discard is already due from an earlier
      // declaration.
      if (afterPeng_ || h.stoodDiscardDue || !game_->Declare(seat))
        return Refuse(c, "cannot declare");
      Log("the player declares the stood tiles");
      return;  // the face-down stood discard follows
    case OP_HU:
      if (afterPeng_ || !game_->CanSelfWin(seat)) return Refuse(c, "no win");
      CancelTimer();
      wait_ = Wait::None;
      return Win(seat, -1, h.drawn);
    case OP_ANGANG:
      // Checked against what TurnOps offered before Game is asked to perform the kong.
      if (afterPeng_ || !(TurnOps(seat) & OP_ANGANG)) return Refuse(c, "no concealed kong offered");
      {
        const int stood = game_->ConcealedKong(seat, c.tile());
        if (stood < 0) return Refuse(c, "no such concealed kong");
        CancelTimer();
        wait_ = Wait::None;
        Send(build::Operated(Bit(seat), OP_ANGANG, {c.tile(), c.tile(), c.tile()}, stood));
      }
      // A kong is followed by a replacement draw, which begins a new turn for the same seat.
      return DrawFor(seat, true);
    case OP_BUGANG: {
      if (afterPeng_ || !(TurnOps(seat) & OP_BUGANG)) return Refuse(c, "no added kong offered");
      const int stood = game_->AddedKong(seat, c.tile());
      if (stood < 0) return Refuse(c, "no such added kong");
      CancelTimer();
      wait_ = Wait::None;
      Send(build::Operated(Bit(seat), OP_BUGANG, {0, 0, c.tile()}, stood));
      return DrawFor(seat, true);
    }
    default:
      return Refuse(c, "operation not offered on the player's turn");
  }
}

void Table::HumanTimedOut() {
  const int seat = options_.humanSeat;
  Log("the player's time is up; the server plays for the player");
  if (wait_ == Wait::HumanClaim) {
    wait_ = Wait::None;
    // On a claim time-out the server takes only a win for the player; it never pengs or kongs.
    claims_[seat] = game_->CanWinOn(seat, discardTile_) ? Claim::Win : Claim::Pass;
    return ResolveClaims();
  }
  if (wait_ != Wait::HumanTurn) return;
  wait_ = Wait::None;
  if (!afterPeng_ && game_->CanSelfWin(seat)) return Win(seat, -1, game_->Seat(seat).drawn);
  bool faceDown = false;
  const Tile t = FallbackDiscard(seat, faceDown);
  DoDiscard(seat, t, faceDown);
}

// When a face-down stood discard is due, this picks the first stood tile whose removal still
// leaves a waiting hand, else the first stood tile, or 0 when there is none. Otherwise
// ChooseDiscard picks from the tiles Game allows.
Tile Table::FallbackDiscard(int seat, bool& faceDown) const {
  const SeatHand& h = game_->Seat(seat);
  faceDown = h.stoodDiscardDue;
  if (!faceDown) return ChooseDiscard(h.tiles, game_->Discardable(seat));
  for (Tile s : h.stood) {
    std::vector<Tile> rest = h.tiles;
    rest.erase(std::find(rest.begin(), rest.end(), s));
    if (!Waits(CountsOf(rest)).empty()) return s;
  }
  return h.stood.empty() ? 0 : h.stood.front();
}

void Table::DoDeclare(int seat, Tile stood) {
  // The result of Declare is not checked; the stood tile the bot chose then goes out face down.
  game_->Declare(seat);
  DoDiscard(seat, stood, true);
}

void Table::DoDiscard(int seat, Tile t, bool faceDownStood) {
  // If the fallback is refused as well, the hand ends as drawn, since HandEnd{} has winner -1.
  if (!game_->Discard(seat, t, faceDownStood)) {
    // Only a bug gets here; a legal fallback keeps the hand going.
    Log("illegal discard " + TileName(t) + " by seat " + std::to_string(seat));
    t = FallbackDiscard(seat, faceDownStood);
    if (!game_->Discard(seat, t, faceDownStood)) return EndHand(HandEnd{});
  }
  Send(build::Discarded(Bit(seat), t, faceDownStood));
  AfterDiscard(seat, t, faceDownStood);
}

void Table::AfterDiscard(int seat, Tile t, bool faceDownStood) {
  // Every discard advances the chat count, and any bot chat frame goes out right after the
  // Discarded frame.
  BotChatAfterDiscard();
  discarder_ = seat;
  discardTile_ = t;
  claims_.fill(Claim::Pass);
  humanPengStood_ = -1;
  bool anyBotClaim = false;
  bool humanAsked = false;
  if (!faceDownStood) {  // nobody sees a face-down tile, so nobody claims it
    // Seats are asked in turn order after the discarder. The player is offered claims only when it
    // has an option, while each bot's claim is decided at once and stored.
    for (int i = 1; i < 4; ++i) {
      const int s = (seat + i) % 4;
      if (IsHuman(s)) {
        const ClaimOptions o = game_->ClaimOptionsFor(s, t);
        if (!o.Any()) continue;
        int ops = OP_GUO;
        if (o.win) ops |= OP_HU;
        if (o.peng) ops |= OP_PENG;
        if (o.kong) ops |= OP_GANG;
        token_ = token_ % 250 + 1;
        Send(build::Offer(Bit(s), token_, ops, options_.turnSeconds, {}));
        humanAsked = true;
        continue;
      }
      switch (ChooseClaim(*game_, s, t)) {
        case BotClaim::Win:
          claims_[s] = Claim::Win;
          break;
        case BotClaim::Peng:
          claims_[s] = Claim::Peng;
          break;
        case BotClaim::Kong:
          claims_[s] = Claim::Kong;
          break;
        case BotClaim::Pass:
          break;
      }
      anyBotClaim = anyBotClaim || claims_[s] != Claim::Pass;
    }
  }
  // The bots' stored claims wait until the player answers or the claim time runs out.
  if (humanAsked) {
    wait_ = Wait::HumanClaim;
    Schedule((options_.turnSeconds + options_.graceSeconds) * 1000, [this]() { HumanTimedOut(); });
    return;
  }
  // Even with no claims, resolution runs through the scheduler after 0 ms instead of directly.
  Schedule(anyBotClaim ? options_.thinkMs : 0, [this]() { ResolveClaims(); });
}

void Table::HumanClaimFrame(const ClientFrame& c) {
  const int seat = options_.humanSeat;
  if (c.id != CMD_OPERATE) return Refuse(c, "a discard while claims are open");
  if (c.token != token_) return Refuse(c, "stale token");
  const ClaimOptions o = game_->ClaimOptionsFor(seat, discardTile_);
  switch (c.value[0] & 0xFF) {
    case OP_GUO:
      claims_[seat] = Claim::Pass;
      break;
    case OP_HU:
      if (!o.win) return Refuse(c, "no win on this discard");
      claims_[seat] = Claim::Win;
      break;
    case OP_PENG:
      if (!o.peng) return Refuse(c, "no peng on this discard");
      claims_[seat] = Claim::Peng;
      // byte17 is kept and passed to Game::Peng for the player's seat.
      humanPengStood_ = c.byte17;
      break;
    case OP_GANG:
      if (!o.kong) return Refuse(c, "no kong on this discard");
      claims_[seat] = Claim::Kong;
      break;
    default:
      return Refuse(c, "operation not offered on a discard");
  }
  // Any accepted answer closes the claims and resolves them together with the bots' stored claims.
  CancelTimer();
  wait_ = Wait::None;
  ResolveClaims();
}

// A win beats any kong or peng. Kong and peng share one loop, so the nearest claimer takes the
// tile: with discarder 0, a peng by seat 1 beats a kong by seat 2. When Game refuses a claim, the
// next seat is tried; if none succeeds, the next seat draws normally.
void Table::ResolveClaims() {
  const Tile t = discardTile_;
  for (int i = 1; i < 4; ++i) {  // the first winner after the discarder takes it
    const int s = (discarder_ + i) % 4;
    if (claims_[s] == Claim::Win) return Win(s, discarder_, t);
  }
  for (int i = 1; i < 4; ++i) {
    const int s = (discarder_ + i) % 4;
    if (claims_[s] == Claim::Kong) {
      const int stood = game_->Kong(s, t);
      if (stood < 0) continue;
      Send(build::Operated(Bit(s), OP_GANG, {t, t, t}, stood));
      return DrawFor(s, true);
    }
    if (claims_[s] == Claim::Peng) {
      const int stood = game_->Peng(s, t, IsHuman(s) ? humanPengStood_ : -1);
      if (stood < 0) continue;
      Send(build::Operated(Bit(s), OP_PENG, {t, t, t}, stood));
      // The peng's turn starts without a draw, with afterPeng set.
      return BeginTurn(s, true);
    }
  }
  DrawFor((discarder_ + 1) % 4, false);
}

void Table::DrawFor(int seat, bool replacement) {
  const std::optional<Tile> t = game_->Draw(seat, replacement);
  // An empty wall ends the hand as drawn.
  if (!t) return EndHand(HandEnd{});
  Send(build::Draw(Bit(seat), IsHuman(seat) ? *t : 0));
  BeginTurn(seat, false);
}

void Table::DoConcealedKong(int seat, Tile t) {
  const int stood = game_->ConcealedKong(seat, t);
  // A failed kong falls back to DoDiscard with tile 0, whose own fallback finds a legal discard if
  // Game refuses that tile.
  if (stood < 0) return DoDiscard(seat, 0, false);
  Send(build::Operated(Bit(seat), OP_ANGANG, {t, t, t}, stood));
  DrawFor(seat, true);
}

void Table::DoAddedKong(int seat, Tile t) {
  const int stood = game_->AddedKong(seat, t);
  if (stood < 0) return DoDiscard(seat, 0, false);
  Send(build::Operated(Bit(seat), OP_BUGANG, {0, 0, t}, stood));
  DrawFor(seat, true);
}

void Table::Win(int seat, int discarder, Tile t) {
  CancelTimer();
  wait_ = Wait::None;
  Send(build::Operated(Bit(seat), OP_HU, {0, 0, t}, 0));
  EndHand(HandEnd{seat, discarder, t});
}

// Frames go out in a fixed order: opened tiles, gold changes, prop score, result rows, prizes, the
// continue question. Gold is updated only after that.
void Table::EndHand(const HandEnd& end) {
  CancelTimer();
  // Every other seat's concealed tiles are laid open, four to a frame.
  for (int s = 0; s < 4; ++s) {
    if (IsHuman(s)) continue;
    const std::vector<Tile> order = OpeningOrder(*game_, s, end);
    const std::vector<Tile>& stood = game_->Seat(s).stood;
    // A list of 13 tiles goes out as frames of 4, 4, 4 and 1, and only the first frame carries the
    // stood list.
    for (size_t i = 0; i < order.size(); i += 4) {
      const std::vector<Tile> chunk(order.begin() + i,
                                    order.begin() + std::min(order.size(), i + 4));
      Send(build::OpenTiles(Bit(s), chunk, i == 0 ? &stood : nullptr));
    }
  }
  const Settlement st = Settle(*game_, end, options_.baseStake, kLevelTitle);
  for (int s = 0; s < 4; ++s) Send(build::Settle(Bit(s), st.totals[s]));
  SendPropScore(end);  // the client needs it before the rows end the hand
  const ResultRow* record = end.winner >= 0 ? &st.rows[end.winner] : nullptr;
  // The winner's full record goes out only with the row for seat 0.
  for (int s = 0; s < 4; ++s) Send(build::Result(Bit(s), st.rows[s], s == 0 ? record : nullptr));
  SendHandPrizes();
  Send(build::ContinueQuestion());
  for (int s = 0; s < 4; ++s) {
    // Gold is clamped at zero: 100 gold and a total of -350 leave 0.
    const int64_t g = static_cast<int64_t>(users_[s].gold) + st.totals[s];
    users_[s].gold = g < 0 ? 0 : static_cast<uint64_t>(g);
  }
  char line[128];
  std::snprintf(line, sizeof line,
                "settled hand %d: winner %d discarder %d points %d totals %lld %lld %lld %lld",
                handsPlayed_ + 1, end.winner, end.discarder, st.points,
                static_cast<long long>(st.totals[0]), static_cast<long long>(st.totals[1]),
                static_cast<long long>(st.totals[2]), static_cast<long long>(st.totals[3]));
  Log(line);
  // The dealer keeps the deal after its own win or a drawn hand.
  if (end.winner >= 0 && end.winner != dealer_) dealer_ = (dealer_ + 1) % 4;
  phase_ = Phase::Settled;
  wait_ = Wait::HumanReady;
  // If the player sends no ready, OnReady runs anyway after readyWaitSeconds, for example 45000
  // ms.
  Schedule(options_.readyWaitSeconds * 1000, [this]() {
    Log("no ready from the player; going on");
    OnReady();
  });
  // Departures and the match run see the phase already set to Settled and the ready timer already
  // running.
  DepartAfterSettlement();
  MatchRunAfterHand(st);
}

}  // namespace qts

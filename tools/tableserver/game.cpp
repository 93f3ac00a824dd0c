/*
 * Keeps one hand's wall, every seat's concealed tiles, stood tiles and melds, and the count of
 * discards still lying in each row, and decides and carries out moves on them. Deal must run
 * first: it fills each seat's tiles and stood list, and Draw, the option queries and the moves
 * then work on seats_. A seat's tile count gives its state: 3n + 2 means it must discard, so turn
 * queries need that count and claim queries need the other. Moves re-check their own legality,
 * take tiles out through Remove so the tiles and stood lists stay in step, and a peng or kong of a
 * discard lowers the discarder's lying count.
 */
#include "game.h"

#include <algorithm>

#include "hand_eval.h"

namespace qts {

namespace {

int CountIn(const std::vector<Tile>& v, Tile t) {
  return static_cast<int>(std::count(v.begin(), v.end(), t));
}

void EraseOne(std::vector<Tile>& v, Tile t) {
  auto it = std::find(v.begin(), v.end(), t);
  if (it != v.end()) v.erase(it);
}

void PushUnique(std::vector<Tile>& v, Tile t) {
  if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
}

}  // namespace

int SeatHand::Count(Tile t) const { return CountIn(tiles, t); }
int SeatHand::StoodCount(Tile t) const { return CountIn(stood, t); }

Game::Game(std::vector<Tile> wall, int dealer) : wall_(std::move(wall)), dealer_(dealer) {}

std::array<std::vector<Tile>, 4> Game::Deal() {
  std::array<std::vector<Tile>, 4> dealt;
  // Three rounds of four tiles per seat, 48 head tiles in all, going round from the dealer: with
  // dealer 2, seats 2, 3, 0 and 1 take four each in that order.
  for (int group = 0; group < 3; ++group) {
    for (int i = 0; i < 4; ++i) {
      const int seat = (dealer_ + i) % 4;
      for (int k = 0; k < 4; ++k) dealt[seat].push_back(wall_.TakeHead());
    }
  }
  for (int s = 0; s < 4; ++s) {
    seats_[s].tiles = dealt[s];
    // dealt[s] holds its tiles in round order, so its first four are exactly the first round.
    seats_[s].stood.assign(dealt[s].begin(), dealt[s].begin() + 4);
  }
  return dealt;
}

std::optional<Tile> Game::Draw(int seat, bool fromTail) {
  if (wall_.Empty()) return std::nullopt;
  const Tile t = fromTail ? wall_.TakeTail() : wall_.TakeHead();
  seats_[seat].tiles.push_back(t);
  // Recorded so that after a declaration Discardable offers only this tile.
  seats_[seat].drawn = t;
  return t;
}

TurnOptions Game::TurnOptionsFor(int seat) const {
  TurnOptions o;
  const SeatHand& h = seats_[seat];
  if (!h.MustDiscard()) return o;
  // Win is checked before the declared return, so a declared seat may still win on its own draw
  // but gets no kong or further declaration.
  o.win = CanSelfWin(seat);
  if (h.declared) return o;
  const Counts c = CountsOf(h.tiles);
  // Every kong is followed by a replacement draw, so none is offered once the wall is empty.
  if (!wall_.Empty()) {
    for (Tile t : h.tiles) {
      if (c[KindOf(t)] == 4) PushUnique(o.concealedKongs, t);
    }
    for (const Meld& m : h.melds) {
      if (m.kind == MeldKind::Peng && h.Count(m.tile) > 0) PushUnique(o.addedKongs, m.tile);
    }
  }
  for (Tile s : h.stood) {
    std::vector<Tile> rest = h.tiles;
    EraseOne(rest, s);
    // Taking out one stood tile leaves 3n + 1 tiles; any wait means a face-down discard of that
    // code leaves the hand ready.
    if (!Waits(CountsOf(rest)).empty()) PushUnique(o.declarable, s);
  }
  return o;
}

ClaimOptions Game::ClaimOptionsFor(int seat, Tile discard) const {
  ClaimOptions o;
  const SeatHand& h = seats_[seat];
  if (h.MustDiscard()) return o;
  o.win = CanWinOn(seat, discard);
  if (h.declared) return o;
  o.peng = DefaultPengStood(seat, discard) >= 0;
  // Three copies in hand plus the discard make the four; the replacement draw again needs a wall.
  o.kong = h.Count(discard) == 3 && !wall_.Empty();
  return o;
}

std::vector<Tile> Game::Discardable(int seat) const {
  const SeatHand& h = seats_[seat];
  std::vector<Tile> out;
  if (!h.MustDiscard()) return out;
  // While the face-down stood discard is due no ordinary tile may go; only Discard with
  // faceDownStood set is accepted.
  if (h.stoodDiscardDue) return out;
  if (h.declared) {
    // A declared hand may only throw the tile just drawn; a turn reached by a claim has drawn 0
    // and offers nothing.
    if (h.drawn != 0) out.push_back(h.drawn);
    return out;
  }
  std::vector<Tile> ordinary = h.tiles;
  // EraseOne takes one copy per stood tile, so a code held both standing and ordinary stays in the
  // list.
  for (Tile s : h.stood) EraseOne(ordinary, s);
  for (Tile t : ordinary) PushUnique(out, t);
  return out;
}

bool Game::Discard(int seat, Tile t, bool faceDownStood) {
  SeatHand& h = seats_[seat];
  if (!h.MustDiscard()) return false;
  if (faceDownStood) {
    if (!h.stoodDiscardDue || h.StoodCount(t) == 0) return false;
    std::vector<Tile> rest = h.tiles;
    EraseOne(rest, t);
    // Readiness is checked again here, so only a discard that keeps the hand waiting ends the
    // stood duty.
    if (Waits(CountsOf(rest)).empty()) return false;
    Remove(seat, t, 1, 1);
    h.stoodDiscardDue = false;
  } else {
    const std::vector<Tile> allowed = Discardable(seat);
    if (std::find(allowed.begin(), allowed.end(), t) == allowed.end()) return false;
    Remove(seat, t, 1, 0);
  }
  h.drawn = 0;
  ++lying_[seat];
  lastDiscarder_ = seat;
  return true;
}

void Game::ClaimLastDiscard() {
  // Guarded so a discard never counts below zero; lastDiscarder_ is reset so a second claim cannot
  // lower it again.
  if (lastDiscarder_ >= 0 && lying_[lastDiscarder_] > 0) --lying_[lastDiscarder_];
  lastDiscarder_ = -1;
}

bool Game::Declare(int seat) {
  if (TurnOptionsFor(seat).declarable.empty()) return false;
  seats_[seat].declared = true;
  // From here Discardable is empty until the face-down stood discard is made.
  seats_[seat].stoodDiscardDue = true;
  return true;
}

bool Game::PengLegal(int seat, Tile t, int stoodUsed) const {
  const SeatHand& h = seats_[seat];
  if (h.declared || h.MustDiscard() || stoodUsed < 0 || stoodUsed > 2) return false;
  // The claimed discard is the third tile, so two come from the hand. E.g. stoodUsed 1 needs one
  // standing and one ordinary copy, and at least two ordinary tiles so one is left to discard.
  const int ordinaryUsed = 2 - stoodUsed;
  // The seat must keep an ordinary tile to discard after the peng.
  return h.StoodCount(t) >= stoodUsed && h.OrdinaryCount(t) >= ordinaryUsed &&
         h.OrdinaryTotal() - ordinaryUsed >= 1;
}

int Game::DefaultPengStood(int seat, Tile t) const {
  // Tried from 0 upward, so the first legal choice uses the fewest standing copies.
  for (int stood = 0; stood <= 2; ++stood) {
    if (PengLegal(seat, t, stood)) return stood;
  }
  return -1;
}

int Game::Peng(int seat, Tile t, int stoodWanted) {
  // An illegal request falls back to the default rather than failing, so -1 only when no peng is
  // legal at all.
  int stood = PengLegal(seat, t, stoodWanted) ? stoodWanted : DefaultPengStood(seat, t);
  if (stood < 0) return -1;
  Remove(seat, t, 2, stood);
  ClaimLastDiscard();
  seats_[seat].melds.push_back({MeldKind::Peng, t});
  seats_[seat].drawn = 0;
  return stood;
}

int Game::Kong(int seat, Tile t) {
  SeatHand& h = seats_[seat];
  // With exactly three copies in hand, every standing copy of t goes into the kong.
  if (h.declared || h.MustDiscard() || h.Count(t) != 3 || wall_.Empty()) return -1;
  const int stood = h.StoodCount(t);
  Remove(seat, t, 3, stood);
  ClaimLastDiscard();
  h.melds.push_back({MeldKind::Kong, t});
  h.drawn = 0;
  return stood;
}

int Game::ConcealedKong(int seat, Tile t) {
  const TurnOptions o = TurnOptionsFor(seat);
  if (std::find(o.concealedKongs.begin(), o.concealedKongs.end(), t) == o.concealedKongs.end())
    return -1;
  SeatHand& h = seats_[seat];
  const int stood = h.StoodCount(t);
  Remove(seat, t, 4, stood);
  h.melds.push_back({MeldKind::Concealed, t});
  h.drawn = 0;
  return stood;
}

int Game::AddedKong(int seat, Tile t) {
  const TurnOptions o = TurnOptionsFor(seat);
  if (std::find(o.addedKongs.begin(), o.addedKongs.end(), t) == o.addedKongs.end()) return -1;
  SeatHand& h = seats_[seat];
  const int stood = h.StoodCount(t);
  Remove(seat, t, 1, stood);
  // Only the first peng of t is turned into a kong and marked as added.
  for (Meld& m : h.melds) {
    if (m.kind == MeldKind::Peng && m.tile == t) {
      m.kind = MeldKind::Kong;
      m.added = true;
      break;
    }
  }
  h.drawn = 0;
  return stood;
}

bool Game::CanWinOn(int seat, Tile discard) const {
  const SeatHand& h = seats_[seat];
  if (h.MustDiscard() || !IsTile(discard)) return false;
  Counts c = CountsOf(h.tiles);
  // The discard is counted in without being added to the hand, so the seat's tiles stay unchanged.
  ++c[KindOf(discard)];
  return IsComplete(c);
}

bool Game::CanSelfWin(int seat) const {
  const SeatHand& h = seats_[seat];
  // Not while the stood discard is due, even if the counts are complete.
  return h.MustDiscard() && !h.stoodDiscardDue && IsComplete(CountsOf(h.tiles));
}

void Game::Remove(int seat, Tile t, int n, int stoodUsed) {
  SeatHand& h = seats_[seat];
  for (int i = 0; i < n; ++i) EraseOne(h.tiles, t);
  // Standing copies are erased from both lists, ordinary ones from tiles only.
  for (int i = 0; i < stoodUsed; ++i) EraseOne(h.stood, t);
}

}  // namespace qts

/*
 * Works out the end of a hand: Settle fills four result rows, scores the winner's hand from
 * AnalyzeWin, its melds and the dealer, then moves gold so that the four totals sum to zero.
 * OpeningOrder gives the order in which a seat's concealed tiles are shown. Both only read the
 * Game.
 */
#include "settlement.h"

#include <algorithm>

#include "hand_eval.h"

namespace qts {

namespace {

// GBK bytes of the result texts.
const std::string kWinText = "\xBA\xFA\xC5\xC6";       // 胡牌
const std::string kSelfDrawText = "\xD7\xD4\xC3\xFE";  // 自摸
const std::string kDrawnText = "\xC1\xF7\xBE\xD6";     // 流局

// Slot indices into ResultRow::items; Settle writes each flag or count at these positions.
enum Item {
  Lack = 0,
  Wait = 1,
  Dragon = 2,
  ExposedKongs = 3,
  ConcealedKongs = 4,
  Discarder = 5,
  DiscarderReady = 6,
  Covered = 7,
  DealerItem = 8,
  SelfDrawn = 9
};

// True as soon as one of the three suit bits 2, 4 and 8 appears on no tile; an empty list
// therefore counts as lacking a suit.
bool LacksSuit(const std::vector<Tile>& all) {
  for (int bit : {2, 4, 8}) {
    if (std::none_of(all.begin(), all.end(), [bit](Tile t) { return SuitBit(t) == bit; }))
      return true;
  }
  return false;
}

}  // namespace

// Relies on every stood tile being present in tiles. Example: tiles {A,B,C,D}, stood {C},
// self-drawn winning tile B gives {C,A,D,B}.
std::vector<Tile> OpeningOrder(const Game& game, int seat, const HandEnd& end) {
  const SeatHand& h = game.Seat(seat);
  std::vector<Tile> ordinary = h.tiles;
  for (Tile s : h.stood) ordinary.erase(std::find(ordinary.begin(), ordinary.end(), s));
  const bool selfDrawnWinner = end.winner == seat && end.discarder < 0;
  if (selfDrawnWinner) {
    auto it = std::find(ordinary.begin(), ordinary.end(), end.winningTile);
    if (it != ordinary.end()) {
      ordinary.erase(it);
      ordinary.push_back(end.winningTile);
    }
  }
  std::vector<Tile> out = h.stood;
  out.insert(out.end(), ordinary.begin(), ordinary.end());
  return out;
}

Settlement Settle(const Game& game, const HandEnd& end, int baseStake,
                  const std::string& levelTitle) {
  Settlement s;
  for (int i = 0; i < 4; ++i) {
    ResultRow& r = s.rows[i];
    r.baseStake = baseStake;
    r.levelTitle = levelTitle;
    r.resultText = end.winner < 0 ? kDrawnText : end.discarder < 0 ? kSelfDrawText : kWinText;
    r.items[DealerItem] = i == game.Dealer() ? 1 : 0;
  }
  // A drawn hand leaves every total at 0 and sets only the text and the dealer flag.
  if (end.winner < 0) return s;

  const SeatHand& w = game.Seat(end.winner);
  std::vector<Tile> concealed = w.tiles;
  if (end.discarder >= 0) concealed.push_back(end.winningTile);
  const WinShape shape = AnalyzeWin(CountsOf(concealed), end.winningTile);

  std::vector<Tile> all = concealed;
  ResultRow& row = s.rows[end.winner];
  for (const Meld& m : w.melds) {
    all.push_back(m.tile);
    if (m.kind == MeldKind::Peng) row.pengs.push_back(m.tile);
    if (m.kind == MeldKind::Kong) row.exposedKongs.push_back(m.tile);
    if (m.kind == MeldKind::Concealed) row.concealedKongs.push_back(m.tile);
  }
  const bool lack = LacksSuit(all);
  const int kongs = static_cast<int>(row.exposedKongs.size() + row.concealedKongs.size());

  // Example: an edge wait, a missing suit, one kong and a dealer winner give 15+5+5+5 = 30.
  int points = shape.wait != WaitShape::None ? 15 : 10;
  if (lack) points += 5;
  points += 5 * kongs;
  if (shape.dragon) points += 50;
  if (end.winner == game.Dealer()) points += 5;
  s.points = points;

  row.winner = true;
  row.items[Lack] = lack ? 1 : 0;
  row.items[Wait] = static_cast<uint8_t>(shape.wait);
  row.items[Dragon] = shape.dragon ? 1 : 0;
  row.items[ExposedKongs] = static_cast<uint8_t>(row.exposedKongs.size());
  row.items[ConcealedKongs] = static_cast<uint8_t>(row.concealedKongs.size());
  // The record shows the winning tile last, apart from the rest.
  row.handTiles = concealed;
  row.handTiles.erase(std::find(row.handTiles.begin(), row.handTiles.end(), end.winningTile));
  std::sort(row.handTiles.begin(), row.handTiles.end());
  row.handTiles.push_back(end.winningTile);

  // With points 30 and stake 10, each of the three losers pays 600 and the winner gets 1800.
  if (end.discarder < 0) {
    row.items[SelfDrawn] = 1;
    for (int i = 0; i < 4; ++i) {
      if (i != end.winner) s.totals[i] = -2LL * points * baseStake;
    }
  } else {
    ResultRow& d = s.rows[end.discarder];
    const bool ready = game.Seat(end.discarder).declared;
    d.items[Discarder] = 1;
    d.items[DiscarderReady] = ready ? 1 : 0;
    // With points 30 and stake 10, a discarder that has not declared pays (30+5)*10 = 350.
    s.totals[end.discarder] = -static_cast<int64_t>(points + (ready ? 0 : 5)) * baseStake;
  }
  // The winner receives the sum of all the losses, so the four totals sum to zero.
  int64_t won = 0;
  for (int i = 0; i < 4; ++i) won -= s.totals[i];
  s.totals[end.winner] = won;
  for (int i = 0; i < 4; ++i) {
    s.rows[i].handScore = s.totals[i];
    s.rows[i].subtotal = static_cast<uint64_t>(s.totals[i] < 0 ? -s.totals[i] : s.totals[i]);
  }
  return s;
}

}  // namespace qts

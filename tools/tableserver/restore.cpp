/*
 * Fills a TableRestore message for one seat from the game and encodes it as a frame.
 */
#include "restore.h"

#include <algorithm>

#include "protocol/received_restore.h"

namespace qts::build {

using namespace qv;

Frame Restore(const Game& g, int seat) {
  msg::TableRestore m;
  m.head.id = CMD_WALL;
  m.head.seat = static_cast<uint8_t>(SeatBit(seat));
  const SeatHand& h = g.Seat(seat);
  // Counts are capped at 255 to fit their one-byte wire fields.
  m.head.token = static_cast<uint8_t>(std::min(g.DiscardsLying(seat), 255));
  m.head.Value[1] = static_cast<int16_t>(std::min(g.TakenFromHead(), 255));
  m.head.Value[3] = static_cast<int16_t>(std::min(g.TakenFromTail(), 255));
  long i = 0;
  auto put = [&](uint8_t kind, Tile t) {
    // A hand never holds more than 14 + 4 tiles, well inside the table.
    if (i >= msg::kRestoreEntries) return;
    m.kinds[i] = kind;
    m.codes[i] = t;
    ++i;
  };
  for (const Meld& meld : h.melds) {
    // A Peng is sent as three copies of its tile and any other meld as four, so one Peng and one
    // Gang take 7 entries before the concealed tiles.
    const int n = meld.kind == MeldKind::Peng ? 3 : 4;
    for (int k = 0; k < n; ++k) put(msg::kRestoreExposed, meld.tile);
  }
  for (Tile t : h.tiles) put(msg::kRestoreConcealed, t);
  return FromProtocol(m.Encode());
}

}  // namespace qts::build

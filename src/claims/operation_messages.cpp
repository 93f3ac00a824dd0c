// Operation messages (7) and stood tiles (15)
#include <QLabel>

#include "claims/claims.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

namespace {
const QString kGif = QStringLiteral("GIF");
}

void Claims::OnOperate(const msg::Operated& m) {
  CmdInfo info = m.head;
  c.table.ResetTurnDisplay();
  CheckedArray<int16_t, 0, 2> tiles;
  // Value[0] carries the operation and Value[1..3] its three tiles.
  for (long k = 0; k <= 2; ++k) tiles[k] = info.Value[k + 1];
  if (c.game.isWatching)
    onWatchedOperation(info.Value[0], info.seat, tiles);
  else
    ShowOperate(info.Value[0], info.seat, tiles, m.stoodUsed);
}

void Claims::OnTeskCard(const msg::OpenTiles& m) {
  CmdInfo info = m.head;
  // Only the low four bits of the seat are kept.
  info.seat = info.seat & 0xF;
  const int n = m.stoodCount;
  if (n > 0) {
    const long s = RelativeSeat(GetBitIndex(c.game.custom[0].seat), GetBitIndex(info.seat));
    // Only other seats' stood tiles are stored; the own seat's are not copied here.
    if (s >= 1) {
      // The stood-tile table holds four codes a seat: more is an error.
      if (n > 4) RaiseSubscript(n - 1, 0, 3);
      c.game.firstFourNum[s] = static_cast<int16_t>(n);
      auto& row = c.table.TeskTab1[s];
      for (long i = 0; i < n; ++i) row[i] = m.stood[i];
      // Sorts by suit (code / 16) descending, then by rank (low four bits) ascending. For example,
      // 0x13, 0x21, 0x12 becomes 0x21, 0x12, 0x13.
      for (long i = 0; i < n - 1; ++i)
        for (long j = i + 1; j < n; ++j) {
          const int a = row[i], b = row[j];
          if (a / 16 < b / 16 || (a / 16 == b / 16 && (a & 15) > (b & 15)))
            std::swap(row[i], row[j]);
        }
    }
  }
  // Runs even when the count is zero or the seat is the own one.
  ShowTeskCard(info.seat, info.Value);
}

}  // namespace qv

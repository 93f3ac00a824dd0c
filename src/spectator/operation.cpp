// A watched seat's operation: the claim word and voice beside another seat
// while the next frame waits two seconds, the seat's tiles re-laid by the
// operation's kind, the hand's first win marked, and the side rows restacked.
#include <QSize>
#include <string>

#include "claims/claims.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "session/session.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {

// Tile sizes per relative seat while an operation is shown (design pixels).
constexpr tilegeo::Size kOperationSize[4] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr int kWordMs = 2000;

// The word picture's kind and the voice's ending of each operation.
struct SideWord {
  long kind;
  const char* code;
};

// For the one-tile kongs: redDragon and wildTile tell the kind.
SideWord SideWordOf(int16_t op, bool redDragon, bool wildTile) {
  switch (op) {
    case OP_CHI:
      return {0, "01"};
    case OP_PENG:
      return {1, "02"};
    case OP_GANG:
      return {2, "03"};
    case OP_ANGANG:
      return {3, "06"};
    case OP_BUGANG:
      if (redDragon) return {4, "04"};
      if (wildTile) return {5, "05"};
      return {6, "03"};
    case OP_HU:
      return {7, "09"};
    default:
      return {-1, nullptr};
  }
}

}  // namespace

int16_t Spectator::SideOp::Face(long j) const {
  return tilegeo::Face(static_cast<int>(rel), tiles[j]);
}

Spectator::AsideKind Spectator::AsideKindOf(int16_t tile, int16_t wildTile) {
  // The red dragon is told first: it stays a red dragon when it is the wild tile too.
  if (((tile / 16) & 15) == 1 && (tile & 15) == 5) return AsideKind::RedDragon;
  if (tile == wildTile) return AsideKind::WildTile;
  return AsideKind::AddedKong;
}

void Spectator::ShowSideOperation(int16_t op, uint8_t seat, CheckedArray<int16_t, 0, 2>& tiles) {
  GameState& g = c.game;
  Table& t = c.table;
  Session& s = c.session;
  for (long r = 0; r <= 3; ++r) {
    t.CardW[r] = Nearest(kOperationSize[r].w * s.ScaleX);
    t.CardH[r] = Nearest(kOperationSize[r].h * s.ScaleY);
  }
  SideOp o{op, 0, tiles};
  try {
    o.rel = CByte(RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seat)));
    if (o.rel == 0 || !g.watchSeatDone) {
      SideOperationResult(o);
      return;
    }
    ShowSideWord(op, o.rel, tiles[2]);
  } catch (const RunTimeError& e) {
    EndOnOperationError(e);
    return;
  }
  // The word stays for two seconds: the next frame waits meanwhile, while
  // the client's timers and input go on.
  s.HoldReceive(kWordMs, [this, o] {
    try {
      c.mainForm->Speak[o.rel - 1]->hide();
      c.mainForm->Words->hide();
      SideOperationResult(o);
    } catch (const RunTimeError& e) {
      EndOnOperationError(e);
    }
  });
}

void Spectator::EndOnOperationError(const RunTimeError& e) {
  c.session.RestoreLobby();
  c.rt.End(std::string("spectator operation display error: ") + e.what(), EndStatus::Error);
}

void Spectator::ShowSideWord(int16_t op, long rel, int16_t lastTile) {
  Session& s = c.session;
  const double sx = s.ScaleX, sy = s.ScaleY;
  if (op > 1) {
    const QSize words(Nearest(90 * sx), Nearest(67 * sy));
    switch (rel) {
      case 1:
        c.claims.PlaceClaimBubble(rel, 8 * sx, 280 * sy, words);
        break;
      case 2: {
        // The top seat's bubble hangs from its avatar's lower right.
        const PictureCtl* tou = c.mainForm->Tou[2];
        c.claims.PlaceClaimBubble(rel, tou->x() + 0.8 * tou->width(),
                                  tou->y() + 0.8 * tou->height(), words);
        break;
      }
      default:
        c.claims.PlaceClaimBubble(rel, 896 * sx, 280 * sy, words);
        break;
    }
  }
  const AsideKind kind = AsideKindOf(lastTile, c.game.TurnTileState);
  const SideWord w = SideWordOf(op, kind == AsideKind::RedDragon, kind == AsideKind::WildTile);
  c.claims.SayClaim(rel, w.kind, w.code);
}

void Spectator::SideOperationResult(const SideOp& o) {
  switch (o.op) {
    case OP_CHI:
    case OP_PENG:
      ChiPengDisplay(o);
      break;
    case OP_GANG:
    case OP_ANGANG:
      KongDisplay(o);
      break;
    case OP_BUGANG:
      AsideKongDisplay(o);
      break;
    case OP_HU:
      c.claims.MarkWinner(o.rel);
      break;
    default:
      break;
  }
  RestackSideRows(o);
}

void Spectator::RestackSideRows(const SideOp& o) {
  if (o.rel != 1 && o.rel != 3) return;
  MainForm& f = *c.mainForm;
  const SeatInfo& who = c.game.custom[o.rel];
  const long first = who.handStart, last = who.handStart + who.handNum - 1;
  // The left row stacks downwards in front, the right row upwards behind.
  for (long i = first; i <= last; ++i) f.MJ_Image[who.mj[i].ind]->hide();
  for (long i = first; i <= last; ++i) {
    PictureCtl* img = f.MJ_Image[who.mj[i].ind];
    img->show();
    if (o.rel == 1)
      img->raise();
    else
      img->lower();
  }
  if (o.op != OP_BUGANG) return;
  // The set-aside columns stand over the first slots: keep them readable.
  const CheckedArray<int16_t, 0, 7>& seen = c.table.SeenTiles[o.rel];
  const long red = who.redTileNum, wild = who.wildTileNum;
  if (o.rel == 3) {
    for (long i = 0; i <= wild - 1; ++i) f.MJ_Image[seen[4 + i]]->raise();
    for (long i = 0; i <= red - 1; ++i) f.MJ_Image[seen[i]]->raise();
    return;
  }
  if (who.mj[1].ind >= 0) f.MJ_Image[who.mj[1].ind]->lower();
  for (long i = 1; i <= wild - 1; ++i) f.MJ_Image[seen[4 + i]]->raise();
  if (who.mj[0].ind < 0) return;
  for (long i = 0; i <= red - 1; ++i) f.MJ_Image[seen[i]]->lower();
  for (long i = wild; i <= red - 1; ++i) f.MJ_Image[seen[i]]->raise();
}

}  // namespace qv

// A seat's operation as the server announces it (message 7): the claim word
// and voice beside another seat, the meld by its kind, the first win of the
// hand, and the side seats' hand tiles stacked again.
#include <QLabel>
#include <string>

#include "claims/claims.h"
#include "claims/score_form.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/guard.h"
#include "session/protocol.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {

// Tile sizes per view while operations are shown (design pixels).
constexpr tilegeo::Size kOperationSize[4] = {{45, 60}, {45, 35}, {34, 40}, {45, 35}};

// The claim word's picture kind and the voice code of each claim.
struct ClaimWord {
  int16_t op;
  long kind;
  const char* voice;
};
constexpr ClaimWord kClaimWords[] = {
    {OP_CHI, 0, "01"},    {OP_PENG, 1, "02"},   {OP_GANG, 2, "03"},
    {OP_ANGANG, 3, "03"}, {OP_BUGANG, 6, "03"}, {OP_HU, 7, "09"},
};

}  // namespace

int16_t Claims::Operation::FaceOf(long k) const {
  return static_cast<int16_t>(seat * 36 + GetBitIndex(static_cast<uint8_t>(tileSuit[k])) * 9 +
                              tileRank[k] - 1);
}

void Claims::ShowOperate(int16_t op, uint8_t seat, CheckedArray<int16_t, 0, 2>& tiles, int used) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  for (long v = 0; v <= 3; ++v) {
    t.CardW[v] = Nearest(kOperationSize[v].w * s.ScaleX);
    t.CardH[v] = Nearest(kOperationSize[v].h * s.ScaleY);
  }
  const long rel = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seat));
  Operation o{op, rel, tiles, {}, {}, CInt(used)};
  for (long i = 0; i <= 2; ++i) {
    o.tileRank[i] = static_cast<int16_t>(tiles[i] % 16);
    o.tileSuit[i] = static_cast<int16_t>((tiles[i] / 16) % 16);
  }
  if (rel > 0) ShowClaimBubble(op, rel);

  try {
    switch (op) {
      case OP_CHI:
      case OP_PENG:
        ChiPengResult(o);
        break;
      case OP_GANG:
      case OP_ANGANG:
        KongResult(o);
        break;
      case OP_BUGANG:
        AddedKongResult(o);
        break;
      case OP_HU:
        WinResult(rel);
        break;
      default:
        break;
    }
    OrderSideHand(rel, o.teskUsed);
  } catch (const RunTimeError& e) {
    s.RestoreLobby();
    c.rt.End(std::string("operation display error: ") + e.what(), EndStatus::Error);
  }
}

void Claims::ShowClaimBubble(int16_t op, long rel) {
  Session& s = c.session;
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  const double sx = s.ScaleX, sy = s.ScaleY;
  if (op > 1) {
    switch (rel) {
      case 1:
        PlaceClaimBubble(rel, 8 * sx, 280 * sy, {Nearest(90 * sx), Nearest(67 * sy)});
        break;
      case 2: {
        // The top seat's bubble follows its avatar.
        const PictureCtl* tou = f.Tou[2];
        PlaceClaimBubble(rel, tou->x() + 0.8 * tou->width() - 60 * sy,
                         tou->y() + 0.8 * tou->height() + 65 * sy,
                         {Nearest(79 * sx), Nearest(79 * sy)});
        break;
      }
      default:
        PlaceClaimBubble(rel, 896 * sx, 280 * sy, {Nearest(90 * sx), Nearest(67 * sy)});
        break;
    }
  }

  // A missing picture or sound only loses that picture or sound.
  Media& m = c.media;
  Guard([&] {
    if (m.VoiceOn) m.PlaySound(m.SoundFile[2], false);
  });
  const ClaimWord* word = nullptr;
  for (const ClaimWord& w : kClaimWords)
    if (w.op == op) word = &w;
  SayClaim(rel, word ? word->kind : -1, word ? word->voice : nullptr);
  g.BubbleOn = true;
  g.BubbleTick = 0;
  g.BubbleSeat = static_cast<int>(rel - 1);
  for (long i = 1; i <= 3; ++i)
    if (i != rel) f.Speak[i - 1]->hide();
}

void Claims::PlaceClaimBubble(long rel, double left, double top, QSize wordSize) {
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  PictureCtl* bubble = f.Speak[rel - 1];
  PictureCtl* words = f.Words;
  bubble->resize(Nearest(81 * s.ScaleX), Nearest(81 * s.ScaleY));
  bubble->move(Nearest(left), Nearest(top));
  words->resize(wordSize);
  words->move(Nearest(bubble->x() + 0.17 * bubble->width()),
              Nearest(bubble->y() + 0.24 * bubble->height()));
  bubble->show();
  words->show();
  bubble->raise();
  words->raise();
}

void Claims::SayClaim(long rel, long kind, const char* code) {
  Media& m = c.media;
  QString voiceFile;
  if (kind >= 0) {
    Guard([&] {
      m.SetPictureFromRes(m.WordsPic[rel][kind], QStringLiteral("GIF"), *c.mainForm->Words);
    });
    Guard([&] {
      if (m.VoiceOn)
        voiceFile = m.VoiceFile(c.game.Detail[rel].VoiceCode(), QString::fromLatin1(code));
    });
  }
  Guard([&] {
    if (!m.VoiceOn) return;
    m.PlaySound(voiceFile, false);
    m.SetSoundVolume(3000);
  });
}

bool Claims::MarkWinner(long rel) {
  Table& t = c.table;
  if (t.WinSeat >= 0) return false;
  t.WinSeat = CInt(rel);
  Score().MarkWinnerName(t.WinSeat);
  return true;
}

void Claims::WinResult(long rel) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  // Only the first win of a hand is shown.
  if (!MarkWinner(rel) || rel != 0) return;
  t.CardW[0] = Nearest(tilegeo::kHand[0].w * s.ScaleX);
  t.CardH[0] = Nearest(tilegeo::kHand[0].h * s.ScaleY);
  const SeatInfo& me = g.custom[0];
  // A win on another seat's discard: the discard joins the right end of the hand.
  if ((me.handNum - 2) % 3 == 0) return;
  const PictureCtl* last = f.MJ_Image[me.mj[me.handStart + me.handNum - 1].ind];
  PictureCtl* won = f.MJ_Image[g.blinkCardInd];
  won->setGeometry(last->x() + t.CardW[0], me.handY, t.CardW[0], t.CardH[0]);
  c.table.SetTilePicture(g.blinkCardInd, tilegeo::Face(0, t.lastOutCard));
}

void Claims::OrderSideHand(long rel, int16_t teskUsed) {
  // The left row stacks downwards in front, the right row upwards behind.
  if (rel != 1 && rel != 3) return;
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  const SeatInfo& who = g.custom[rel];
  const long from = who.handStart + (teskUsed > 0 ? teskUsed : 0);
  for (long i = from; i <= who.handStart + who.handNum - 1; ++i) {
    PictureCtl* img = f.MJ_Image[who.mj[i].ind];
    if (rel == 1)
      img->raise();
    else
      img->lower();
  }
}

}  // namespace qv

// A discard announced by the server: the discarder's voice, the tile at the
// table centre, and the own hand closing up.
#include <string>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/guard.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
constexpr int kEffectMs = 50;
}  // namespace

void Table::ShowChuPai(uint8_t seat, int16_t tile, int16_t, int16_t faceDown, int16_t isTingDaida,
                       std::function<void()> then) {
  // The discard effect sounds briefly before the voice replaces it; the
  // frames wait meanwhile.
  c.session.HoldReceive(kEffectMs,
                        [this, seat, tile, faceDown, isTingDaida, then = std::move(then)] {
                          ShowDiscardNow(seat, tile, faceDown, isTingDaida);
                          if (then) then();
                        });
}

void Table::ShowDiscardNow(uint8_t seat, int16_t tile, int16_t faceDown, int16_t isTingDaida) {
  GameState& g = c.game;
  Session& s = c.session;
  lastOutCard = tile;
  const long rel = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seat));
  // Voice suit digits: honours 1, bamboo 2, characters 8, dots 4.
  int digit = (tile / 16) % 16;
  if (digit == 4)
    digit = 8;
  else if (digit == 8)
    digit = 4;
  Guard([&] {
    if (!c.media.VoiceOn) return;
    const QString code =
        faceDown == 1 ? QStringLiteral("01") : QString::number(digit) + QString::number(tile % 16);
    c.media.PlaySound(c.media.VoiceFile(c.game.Detail[rel].VoiceCode(), code), false);
  });
  lastDrawSlot = static_cast<uint8_t>(rel);
  try {
    if (rel != 0)
      OtherDiscard(rel, tile, faceDown);
    else if (g.lockOutFlag != 0)
      OwnPreselectedDiscard(tile, isTingDaida);
    else
      OwnDiscard(tile, isTingDaida);
  } catch (const RunTimeError& e) {
    s.RestoreLobby();
    c.rt.End(std::string("discard display error: ") + e.what(), EndStatus::Error);
  }
}

void Table::CentreTile(long image, int16_t w, int16_t h) {
  // Centred by the size the image had in the hand, as the table always did.
  MainForm& f = *c.mainForm;
  PictureCtl* img = f.MJ_Image[image];
  const float left =
      (static_cast<float>(f.Pic1->width()) - static_cast<float>(img->width())) / 2.0f;
  const float top =
      (static_cast<float>(f.Pic1->height()) - static_cast<float>(img->height())) / 2.0f;
  img->setGeometry(Nearest(left), Nearest(top), w, h);
}

void Table::OtherDiscard(long rel, int16_t tile, int16_t faceDown) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[rel];
  CardW[rel] = Nearest(tilegeo::kDiscard[rel].w * s.ScaleX);
  CardH[rel] = Nearest(tilegeo::kDiscard[rel].h * s.ScaleY);
  const int16_t picture =
      faceDown == 1 ? tilegeo::kFaceDown[rel] : tilegeo::Face(static_cast<int>(rel), tile);
  // The tile comes from the seat's hand row: a seat without concealed tiles
  // has nothing to discard.
  if (who.handNum < 1)
    throw RunTimeError(ErrNo::SubscriptOutOfRange, "discard from a seat without concealed tiles");
  g.blinkCardInd = who.mj[who.handStart + who.handNum - 1].ind;
  SetTilePicture(g.blinkCardInd, picture);
  CentreTile(g.blinkCardInd, CardW[rel], CardH[rel]);
  if (rel == 3)
    f.MJ_Image[g.blinkCardInd]->lower();
  else
    f.MJ_Image[g.blinkCardInd]->raise();
  who.handNum = CInt(who.handNum - 1);
}

void Table::OwnPreselectedDiscard(int16_t tile, int16_t isTingDaida) {
  // The click already showed the discard; the server may have discarded
  // another tile, whose place in the hand then takes the clicked tile.
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  const int16_t code = static_cast<int16_t>(tile & 0xFF);
  auto exchange = [&](long j) {
    me.mj[j].pai = g.lockOutCard;
    g.lockOutCard = static_cast<int16_t>(g.lockOutCard & 0xFF);
    SetTilePicture(me.mj[j].ind, tilegeo::Face(4, g.lockOutCard));
    g.lockOutCard = code;
    SetTilePicture(g.blinkCardInd, tilegeo::Face(0, g.lockOutCard));
  };
  if ((g.lockOutCard & 0xFF) != code) {
    const long hs = me.handStart;
    const long f4 = g.firstFourNum[0];
    if (isTingDaida != 1) {
      const long last = hs + me.handNum - 1;
      for (long j = hs + f4; j <= last; ++j) {
        if ((me.mj[j].pai & 0xFF) != code) continue;
        exchange(j);
        SortHandCard(0, me.handNum, 0);
        FindTeskCard(me.handNum);
        break;
      }
    } else {
      for (long j = hs; j <= hs + f4 - 1; ++j) {
        if ((me.mj[j].pai & 0xFF) != code) continue;
        exchange(j);
        firstFourCardvalue[j - hs] = me.mj[j].pai;
        SortHandCard(0, me.handNum, 0);
        FindTeskCard(me.handNum);
      }
    }
  }
  g.lockOutFlag = 0;
}

void Table::OwnDiscard(int16_t tile, int16_t isTingDaida) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  const int16_t code = static_cast<int16_t>(tile & 0xFF);
  const long hs = me.handStart;
  const long f4 = g.firstFourNum[0];
  if (isTingDaida == 1) {
    // One of the own Tesk tiles: click it on the player's behalf, sending nothing.
    for (long j = hs; j <= hs + f4 - 1; ++j) {
      if ((me.mj[j].pai & 0xFF) != code) continue;
      g.NoAutoSend = true;
      pic_TeskDummy_MouseDown(static_cast<int>(j - hs), 1, 0, 0, 0);
      g.NoAutoSend = false;
      g.TeskPhase = false;
    }
    return;
  }
  const int16_t n = me.handNum;
  const long j = tilegeo::FirstSlot(hs + f4, hs + n - 1, -1,
                                    [&](long i) { return (me.mj[i].pai & 0xFF) == code; });
  if (j < 0) return;
  g.blinkCardInd = me.mj[j].ind;
  CardW[0] = Nearest(tilegeo::kDiscard[0].w * s.ScaleX);
  CardH[0] = Nearest(tilegeo::kDiscard[0].h * s.ScaleY);
  SetTilePicture(g.blinkCardInd, tilegeo::Face(0, tile));
  CentreTile(g.blinkCardInd, CardW[0], CardH[0]);
  f.MJ_Image[g.blinkCardInd]->lower();
  CardW[0] = Nearest(tilegeo::kHand[0].w * s.ScaleX);
  CardH[0] = Nearest(tilegeo::kHand[0].h * s.ScaleY);
  // The tiles after it move one place left; the last slot keeps a stale copy.
  for (long k = j; k <= hs + n - 2; ++k) {
    me.mj[k] = me.mj[k + 1];
    f.MJ_Image[me.mj[k].ind]->setGeometry(Nearest(me.handX + (k + 0.5) * CardW[0]), me.handY,
                                          CardW[0], CardH[0]);
  }
  SortHandCard(0, n - 1, 0);
  FindTeskCard(static_cast<int16_t>(n - 1));
  me.handNum = CInt(n - 1);
}

}  // namespace qv

// Deal (1), discard (2) and draw (5) messages: the tile flow of a hand, shown
// on the table (or on the spectator's table).
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "protocol/received_play.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {
void PlayEffect(const Table::Deps& c, long file) {
  if (!c.media.VoiceOn) return;
  c.media.PlaySound(c.media.SoundFile[file], false);
  c.media.SetSoundVolume(3000);
}
}  // namespace

void Table::OnDeal(const msg::Deal& m) {
  GameState& g = c.game;
  CmdInfo info = m.head;
  g.HuangZhuang = false;
  if (g.custom[0].handNum == 0 && c.shop.Prop_GameDllState > 0) c.shop.ResetPropRound();
  // Groups of four per seat: the count over four, halves to even.
  const int count = m.count();
  const int groups = static_cast<int>(std::nearbyint(count / 4.0));
  // The body holds twelve tiles: a count above 13 has no tiles to show.
  if (count > 13) RaiseSubscript(count, 0, 13);
  const auto& tiles = m.tiles;
  g.dealFlag = false;
  const int own = GetBitIndex(g.custom[0].seat);
  for (int grp = 0; grp < groups; ++grp) {
    for (long k = 0; k <= 3; ++k) info.Value[k] = tiles[4 * grp + k];
    for (int t = 0; t <= 3; ++t) {
      info.seat = static_cast<uint8_t>(GetBitValue(static_cast<int16_t>((own + t) & 3)));
      PlayEffect(c, 3);
      if (g.isWatching)
        onWatchedTake(info.seat, 4, info.Value);
      else
        ShowJiePai(info.seat, 4, info.Value, grp + 1);
    }
  }
}

void Table::OnDraw(const msg::HeaderOnly& m) {
  GameState& g = c.game;
  CmdInfo info = m.head;
  ResetTurnDisplay();
  g.lockOutFlag = 0;
  g.lockOutCard = 0;
  if (g.isWatching)
    onWatchedTake(info.seat, 1, info.Value);
  else
    ShowJiePai(info.seat, 1, info.Value, 0);
}

void Table::OnDiscard(const msg::Discarded& m) {
  GameState& g = c.game;
  CmdInfo info = m.head;
  ResetTurnDisplay();
  PlayEffect(c, 2);
  info.seat = info.seat & 0xF;
  // Value(1)'s low byte: 1 when the tile is one of the seat's stood tiles.
  const auto fromStood = static_cast<uint8_t>(info.Value[1] & 0xFF);
  // The seat's stood tiles follow the discard once it lies in its row.
  auto afterDiscard = [this, seat = info.seat, faceDown = m.faceDown, leaves = m.stoodLeaves] {
    AfterDiscard(seat, faceDown, leaves);
  };
  if (g.isWatching)
    onWatchedDiscard(info.seat, info.Value[3], g.blinkCardInd, afterDiscard);
  else
    ShowChuPai(info.seat, info.Value[3], g.blinkCardInd, m.faceDown, fromStood, afterDiscard);
}

void Table::AfterDiscard(uint8_t seatBit, int faceDown, int stoodLeaves) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  const long r = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seatBit));
  if (faceDown == 1) TeskAllow[r] = 1;
  if (r == 0 || faceDown != 1 || stoodLeaves != 1) return;
  // A watched table lays no stood rows: its deal stands every seat's tiles as
  // backs in the hand row and counts no stood tiles, and a table restored in
  // mid-hand learns none. The discard has left the hand row already.
  if (g.isWatching) return;

  // Another seat played one of its stood tiles: its stood row shrinks and the
  // hand row shows one more tile.
  CheckedArray<PictureCtl*, 0, 3>* rows[4] = {nullptr, &f.img_TeskOne, &f.img_TeskTwo,
                                              &f.img_TeskThree};
  (*rows[r])[g.firstFourNum[r] - 1]->hide();
  g.firstFourNum[r] = static_cast<int16_t>(g.firstFourNum[r] - stoodLeaves);
  SeatInfo& seat = g.custom[r];
  const int start = seat.handStart, ff = g.firstFourNum[r];
  for (long j = start; j <= start + ff - 1; ++j) f.MJ_Image[seat.mj[j].ind]->hide();
  const long k = start + ff;
  PictureCtl* first = f.MJ_Image[seat.mj[k].ind];
  PictureCtl* next = f.MJ_Image[seat.mj[k + 1].ind];
  switch (r) {
    case 1:
      first->move(next->x() + static_cast<int>(5 * s.ScaleX), next->y() - next->width() / 2);
      break;
    case 2:
      first->move(next->x() + next->width(), first->y());
      break;
    case 3:
      first->move(next->x() + static_cast<int>(5 * s.ScaleX), next->y() + next->width() / 2);
      break;
  }
  for (long j = start + ff; j <= start + seat.handNum - 1; ++j) f.MJ_Image[seat.mj[j].ind]->show();
}

}  // namespace qv

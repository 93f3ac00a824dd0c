// Deal (1), discard (2) and draw (5) messages.
#include "app/client.h"
#include "app/main_form.h"
#include "platform/controls.h"
#include "session/session.h"
#include "session/tiles.h"
#include "shop/shop.h"
#include "spectator/spectator.h"
#include "table/table.h"

namespace qv {

namespace {
// No sound plays while VoiceOn is off; file indexes SoundFile.
void PlayEffect(Client& c, long file) {
  if (!c.media.VoiceOn) return;
  c.media.PlaySound(c.media.SoundFile[file], false);
  c.media.SetSoundVolume(3000);
}
}  // namespace

void Session::OnDeal(CmdInfo& info) {
  HuangZhuang = false;
  // The prop round is reset only when the own hand is still empty and props are active.
  if (custom[0].handNum == 0 && c.shop.Prop_GameDllState > 0) c.shop.ResetPropRound();
  // Groups of four per seat: the count over four, halves to even.
  const int count = info.Value[1];
  // For example, 13 gives 3.25, so 3 groups; 10 gives 2.5, so 2; and 12 gives 3. Since count stays
  // at or below 13, at most three groups read indexes up to 11.
  const int groups = static_cast<int>(std::nearbyint(count / 4.0));
  // The body holds twelve tiles: a count above 13 has no tiles to show.
  if (count > 13) RaiseSubscript(count, 0, 13);
  CheckedArray<int16_t, 0, 11> tiles;
  for (long i = 0; i <= 11; ++i)
    tiles[i] = static_cast<int16_t>(Msg[17 + 2 * i] * 16 + Msg[16 + 2 * i]);
  dealFlag = false;
  const int own = GetBitIndex(custom[0].seat);
  for (int g = 0; g < groups; ++g) {
    // Every group puts its four codes in Value once and passes those same codes for each of the
    // four seats.
    for (long k = 0; k <= 3; ++k) info.Value[k] = tiles[4 * g + k];
    for (int t = 0; t <= 3; ++t) {
      // Seats are visited from the own index upward, modulo 4; own index 2 gives 2, 3, 0, 1.
      info.seat = static_cast<uint8_t>(GetBitValue(static_cast<int16_t>((own + t) & 3)));
      PlayEffect(c, 3);
      if (isWatching)
        c.spectator.ShowTakeTiles(info.seat, 4, info.Value);
      else
        c.table.ShowJiePai(info.seat, 4, info.Value, g + 1);
    }
  }
}

void Session::OnDraw(CmdInfo& info) {
  ResetTurnDisplay();
  lockOutFlag = 0;
  lockOutCard = 0;
  if (isWatching)
    c.spectator.ShowTakeTiles(info.seat, 1, info.Value);
  else
    c.table.ShowJiePai(info.seat, 1, info.Value, 0);
}

void Session::OnDiscard(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  ResetTurnDisplay();
  PlayEffect(c, 2);
  info.seat = info.seat & 0xF;
  if (isWatching)
    c.spectator.ShowDiscard(info.seat, info.Value[3], blinkCardInd);
  else
    c.table.ShowChuPai(info.seat, info.Value[3], blinkCardInd, Msg[16], Msg[11]);
  const long r = RelativeSeat(GetBitIndex(custom[0].seat), GetBitIndex(info.seat));
  // TeskAllow is set for any seat that plays from its stood row, own seat included.
  if (Msg[16] == 1) c.table.TeskAllow[r] = 1;
  // The rest applies only to another seat playing one stood tile; the hidden picture is the last
  // one still showing.
  if (r == 0 || Msg[16] != 1 || Msg[17] != 1) return;

  // Another seat played one of its stood tiles: its stood row shrinks and the
  // hand row shows one more tile.
  CheckedArray<PictureCtl*, 0, 3>* rows[4] = {nullptr, &f.img_TeskOne, &f.img_TeskTwo,
                                              &f.img_TeskThree};
  (*rows[r])[firstFourNum[r] - 1]->hide();
  // The count shrinks by Msg[17], which is 1 here; for example, 3 becomes 2.
  firstFourNum[r] = static_cast<int16_t>(firstFourNum[r] - Msg[17]);
  SeatInfo& seat = custom[r];
  const int s = seat.handStart, ff = firstFourNum[r];
  // The hand pictures covered by the remaining stood count are hidden, and the tile at s + ff is
  // placed against the tile after it, in a way that depends on the seat's side.
  for (long j = s; j <= s + ff - 1; ++j) f.MJ_Image[seat.mj[j].ind]->hide();
  const long k = s + ff;
  PictureCtl* first = f.MJ_Image[seat.mj[k].ind];
  PictureCtl* next = f.MJ_Image[seat.mj[k + 1].ind];
  switch (r) {
    case 1:
      first->move(next->x() + static_cast<int>(5 * ScaleX), next->y() - next->width() / 2);
      break;
    case 2:
      first->move(next->x() + next->width(), first->y());
      break;
    case 3:
      first->move(next->x() + static_cast<int>(5 * ScaleX), next->y() + next->width() / 2);
      break;
  }
  // Pictures from s + ff to the end of the hand are shown again.
  for (long j = s + ff; j <= s + seat.handNum - 1; ++j) f.MJ_Image[seat.mj[j].ind]->show();
}

}  // namespace qv

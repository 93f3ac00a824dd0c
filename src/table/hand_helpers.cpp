// Hand sorting and tile faces over the seat records and the tile images.
#include <vector>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "table/table.h"

namespace qv {

// Sorts the seat's hand codes in place, leaving the first protectedSlots slots as they are, then
// redraws the faces. For seat 0, count includes the protected slots; for other seats it counts
// only the slots after them. Example: seat 0, handStart 5, firstFourNum[0] 4, mode 0 and count 14
// sort slots 9 to 18, while mode 1 protects one fewer slot and sorts slots 8 to 18.
void Table::SortHandCard(int seat, int count, int mode) {
  SeatInfo& s = c.game.custom[seat];
  const bool own = seat == 0;
  int protectedSlots;
  if (own)
    protectedSlots = mode == 1 ? c.game.firstFourNum[0] - 1 : c.game.firstFourNum[0];
  else
    protectedSlots = mode == 1 ? c.game.firstFourNum[seat] : 0;
  const int first = s.handStart + protectedSlots;
  const int last = own ? s.handStart + count - 1 : s.handStart + protectedSlots + count - 1;

  // Seat 0's codes before sorting, so that when TurnTileState is above zero only the slots whose
  // code changed are redrawn.
  std::vector<int16_t> before;
  if (own)
    for (int k = s.handStart; k <= s.handStart + count - 1; ++k) before.push_back(s.mj[k].pai);

  std::vector<int16_t> codes;
  for (int k = first; k <= last; ++k) codes.push_back(s.mj[k].pai);
  SortCardArray(codes.data(), static_cast<int>(codes.size()));
  for (int k = first; k <= last; ++k) s.mj[k].pai = codes[static_cast<std::size_t>(k - first)];

  const int view = own ? 4 : seat;
  for (int k = first; k <= last; ++k) {
    if (own && c.game.TurnTileState > 0) {
      const std::size_t at = static_cast<std::size_t>(k - s.handStart);
      if (at < before.size() && before[at] == s.mj[k].pai) continue;
    }
    SetTilePicture(s.mj[k].ind, static_cast<int16_t>(TilePictureIndex(view, s.mj[k].pai)));
  }
}

// Returns the seat 0 hand slot that shows this image, or -1 when no slot does, which includes an
// empty hand.
int16_t Table::FindOwnHandImage(int16_t imageIndex) {
  const SeatInfo& s = c.game.custom[0];
  for (int k = s.handStart; k <= s.handStart + s.handNum - 1; ++k)
    if (s.mj[k].ind == imageIndex) return static_cast<int16_t>(k);
  return -1;
}

bool Table::IsOwnHandImage(int16_t imageIndex) { return FindOwnHandImage(imageIndex) >= 0; }

void Table::SetTilePicture(int16_t imageIndex, int16_t picture) {
  // Image indices of 136 and above and picture indices of 180 and above are ignored.
  if (imageIndex >= 136 || picture >= 180) return;
  PictureCtl* image = c.mainForm->MJ_Image[imageIndex];
  image->hide();
  c.media.SetPictureFromRes(c.media.MJPic[picture], QStringLiteral("GIF"), *image);
  image->show();
}

// Smallest positive seat multiple: the first loop seeds m with the first positive value, and the
// second loop lowers it. Example: 0, 4, 2, 0 gives 2, and a table with no positive seat gives 0.
int32_t Table::GetTableBeishu() const {
  int32_t m = 0;
  for (int i = 0; i <= 3; ++i)
    if (c.game.SeatBeishu[i] > 0) {
      m = c.game.SeatBeishu[i];
      break;
    }
  for (int i = 1; i <= 3; ++i)
    if (c.game.SeatBeishu[i] > 0 && c.game.SeatBeishu[i] < m) m = c.game.SeatBeishu[i];
  return m;
}

}  // namespace qv

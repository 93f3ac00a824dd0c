// Discarding by clicking a hand tile or a stood tile, and the hide-all key.
#include "desk/main_form.h"
#include "session/guard.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

void Table::MJ_Image_MouseDown(int index, int button, int, int, int) {
  Session& s = c.session;
  // A failing step is passed over, as the click handler always did.
  Guard([&] {
    if (button != 1 || !s.canOutCard || !s.TableEnabled) return;
    const int16_t slot = s.FindOwnHandImage(static_cast<int16_t>(index));
    if (slot < 0) return;
    if (!s.NoAutoSend) {
      CmdInfo info;
      info.id = CMD_DISCARD;
      info.seat = s.custom[0].seat;
      info.Value[3] = static_cast<int16_t>((s.custom[0].mj[slot].pai & 0xFFF) | TILE_DISCARD_FLAG);
      s.SendCommand(info);
    }
    s.canOutCard = false;
    if (!s.AutoPlayFlag) s.AutoPlayCount = 0;
    s.AutoPlayFlag = false;
  });
}

void Table::pic_TeskDummy_MouseDown(int index, int button, int shift, int x, int y) {
  Session& s = c.session;
  Guard([&] {
    if (!s.TableEnabled || TeskClickable[index] != 1) return;
    if (s.TeskPhase) s.canOutCard = true;
    MJ_Image_MouseDown(firstFourCardind[index], button, shift, x, y);
  });
}

void Table::Pic1_KeyDown(int key, int) {
  Session& s = c.session;
  if (key != 112) return;
  Guard([&] {
    s.HideAllMode = true;
    s.CountDownDef = 0;
    if (c.shop.Prop_GameDllState > 0) c.shop.SetKeyDown(112);
    c.mainForm->showMinimized();
    s.MinimizeLobby();
  });
}

}  // namespace qv

// Discarding by clicking a hand tile or a stood tile, and the hide-all key.
#include "desk/main_form.h"
#include "session/guard.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

void Table::MJ_Image_MouseDown(int index, int button, int, int, int) {
  GameState& g = c.game;
  Session& s = c.session;
  // A failing step is passed over, as the click handler always did.
  Guard([&] {
    if (button != 1 || !g.canOutCard || !g.TableEnabled) return;
    const int16_t slot = FindOwnHandImage(static_cast<int16_t>(index));
    if (slot < 0) return;
    if (!g.NoAutoSend) {
      CmdInfo info;
      info.id = CMD_DISCARD;
      info.seat = g.custom[0].seat;
      info.Value[3] = static_cast<int16_t>((g.custom[0].mj[slot].pai & 0xFFF) | TILE_DISCARD_FLAG);
      s.SendCommand(info);
    }
    g.canOutCard = false;
    if (!g.AutoPlayFlag) g.AutoPlayCount = 0;
    g.AutoPlayFlag = false;
  });
}

void Table::pic_TeskDummy_MouseDown(int index, int button, int shift, int x, int y) {
  GameState& g = c.game;
  Guard([&] {
    if (!g.TableEnabled || TeskClickable[index] != 1) return;
    if (g.TeskPhase) g.canOutCard = true;
    MJ_Image_MouseDown(firstFourCardind[index], button, shift, x, y);
  });
}

void Table::Pic1_KeyDown(int key, int) {
  GameState& g = c.game;
  Session& s = c.session;
  if (key != 112) return;
  Guard([&] {
    g.HideAllMode = true;
    g.CountDownDef = 0;
    if (c.shop.Prop_GameDllState > 0) c.shop.SetKeyDown(112);
    c.mainForm->showMinimized();
    s.MinimizeLobby();
  });
}

}  // namespace qv

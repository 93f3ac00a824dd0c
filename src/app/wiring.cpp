// Where a part calls up to a part above it, it calls a hook; these are set here.
#include "app/conductor.h"
#include "desk/main_form.h"
#include "platform/clock.h"

namespace qv {

void Conductor::WireParts() {
  Session::Hooks& h = c.session.hooks;
  // The table's panels keep above the tiles by themselves (MainForm::tablePanels).
  h.dispatch = [this](CmdInfo& info) { ProcessRecvMsg(info); };
  h.beforeTick = [this] {
    Shop& shop = c.shop;
    c.match.refreshLeftTime();
    if (shop.MyPrizeShowOn) shop.ShowPrizeNum();
    if (shop.JadeShowOn) shop.EndJadeShow();
    if (shop.PrizeShowEndOn) shop.EndPrizeShow();
    if (shop.JadeClickOn) shop.CheckShowEnd();
  };
  h.prizeLabelStep = [this] {
    if (c.shop.PoolRollOn) c.shop.ShowPrizeLabel();
  };
  h.countdownSteps = [this] {
    c.table.TurnCountdownStep();
    c.table.NextCountdownStep();
  };
  h.chatFrame = [this] { c.chat.ReceiveChat(); };
  c.chat.onPluginFrame = [this](Frame& frame) {
    if (c.shop.Prop_GameDllState > 0) c.shop.Rec_MSG(frame);
  };
  h.propTickSteps = [this] { return c.shop.PropTickSteps(); };
  h.propTimer = [this] { c.shop.TimerProp_Timer(); };
  c.shop.onShowEndScore = [this] { c.claims.ShowEndScore(); };
  c.shop.onShowRoundScore = [this] { c.claims.ShowRoundScore(); };
  c.shop.onAvatarClick = [this](int v) { c.interaction.card.Tou_Click(static_cast<int16_t>(v)); };
  c.shop.onAvatarHover = [this](int v) {
    c.interaction.card.Tou_MouseMove(static_cast<int16_t>(v));
  };
  c.shop.onTableKey = [this](int key) { c.interaction.Pic1_KeyDown(key, 0); };
  // A new goods catalogue regroups the goods owned by it.
  c.match.onGoodsCatalogueChanged = [this] { c.shop.splitGoodsInfo(); };
  // The wealth odds from the prize news are kept by the table for its end-of-hand lines.
  c.match.onWealthText = [this](const QString& text) { c.table.WealthText = text; };
  // A match table's seats are drawn again from the first seat.
  c.match.onSeatsRedraw = [this] { c.table.SeatNum = 0; };
  h.emoticonsCleared = [this] { c.chat.ClearEmoticonBoxes(); };
  h.connectionState = [this](bool up) {
    if (c.shop.Prop_GameDllState > 0) c.shop.rec_state(3, up);
  };
  // A watched table's tiles and operations go to the spectator's display.
  c.table.onWatchedTake = [this](uint8_t seat, int count, CheckedArray<int16_t, 0, 3>& tiles) {
    c.spectator.ShowTakeTiles(seat, count, tiles);
  };
  c.table.onWatchedDiscard = [this](uint8_t seat, int16_t tile, int16_t blink,
                                    std::function<void()> then) {
    c.spectator.ShowDiscard(seat, tile, blink, std::move(then));
  };
  c.claims.onWatchedOperation = [this](int16_t op, uint8_t seat,
                                       CheckedArray<int16_t, 0, 2>& tiles) {
    c.spectator.ShowSideOperation(op, seat, tiles);
  };
  c.table.onHideAllKey = [this] { c.interaction.Pic1_KeyDown(112, 0); };
  c.interaction.onResetTable = [this] { ResetTable(); };
  c.shop.onPrizeShowEnd = [this] { c.claims.ShowScoreOverMainForm(); };
  c.table.onSeatShown = [this](int seat, const QString& name, int avatarPicture, int avatarNumber) {
    c.claims.ShowSeatInRecordWindows(seat, name, avatarPicture);
    // The settlement and the record file name a watched table's players from
    // here, as they name a player's table from its records.
    c.claims.SetRecordUser(seat, name,
                           avatarNumber >= 0 ? QString::number(avatarNumber) : QString());
  };
  c.table.onRecordUser = [this](int seat, const QString& name, int avatarPicture,
                                int avatarNumber) {
    c.claims.ShowPlayerRecord(seat, name, avatarPicture, avatarNumber);
  };
}

}  // namespace qv

// Where the main window's controls meet their handlers.
#include "interaction/interaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "desk/main_form.h"
#include "interaction/chord_watch.h"
#include "interaction/input_router.h"
#include "interaction/rule_form.h"
#include "interaction/sound_settings_form.h"
#include "platform/controls.h"
#include "table/table.h"

namespace qv {

// Connects the web pages as soon as the object is built.
Interaction::Interaction(const Deps& d)
    : card(PlayerCard::Deps{static_cast<const Context&>(d), d.session}), c(d) {
  webPages.Connect();
}
Interaction::~Interaction() = default;

// Must run after the main form exists. It creates router_, which the Connect helpers at the end
// rely on.
void Interaction::ConnectEvents() {
  MainForm& f = *c.mainForm;
  Table& t = c.table;
  router_ = std::make_unique<InputRouter>(c.rt);
  InputRouter& r = *router_;
  // All 136 tile images, 0..135, pass their index with the mouse arguments to the table's
  // handlers.
  for (int i = 0; i <= 135; ++i) {
    auto& tile = r.On(f.MJ_Image[i]);
    tile.move = [&t, i](const MouseArgs&) { t.MJ_Image_MouseMove(i); };
    tile.down = [&t, i](const MouseArgs& a) {
      t.MJ_Image_MouseDown(i, a.button, a.shift, a.x, a.y);
    };
  }
  for (int k = 0; k <= 3; ++k) {
    r.On(f.pic_TeskDummy[k]).down = [&t, k](const MouseArgs& a) {
      t.pic_TeskDummy_MouseDown(k, a.button, a.shift, a.x, a.y);
    };
    r.On(f.pic_peng[k]).click = [this, k] { pic_peng_Click(k); };
  }
  for (int k = 0; k <= 4; ++k) {
    r.On(f.Operation[k]).click = [this, k] { Operation_Click(k); };
    r.On(f.Gang[k]).click = [this, k] { Gang_Click(k); };
  }
  for (int k = 0; k <= 8; ++k) {
    auto& button = r.On(f.AnNiu[k]);
    button.click = [this, k] { AnNiu_Click(k); };
    button.move = [this, k](const MouseArgs&) { AnNiu_MouseMove(k); };
  }

  // The table picture and its background. The background is never shown:
  // the picture the player clicks takes the background's click and keys.
  for (PictureCtl* pic : {f.Pic1, f.Pic2}) {
    const bool table = pic == f.Pic1;
    // Click focus lets a click give the picture the keyboard focus, which the router requires
    // before it delivers keys.
    pic->setFocusPolicy(Qt::ClickFocus);
    auto& p = r.On(pic);
    // Both pictures share one set of lambdas, with table choosing the handler. A click on either
    // goes to Pic2_Click.
    p.up = [this, table](const MouseArgs& a) {
      table ? Pic1_MouseUp(a.button) : Pic2_MouseUp(a.button);
    };
    p.click = [this] { Pic2_Click(); };
    // keyPress rather than key, so the handlers get the press itself to hand on.
    p.keyPress = [this, table](int key, int shift, const QKeyEvent& press) {
      table ? Pic1_KeyDown(key, shift, &press) : Pic2_KeyDown(key, shift, &press);
    };
  }
  // On returns Pic1's existing routes, adding a move route to the table only.
  r.On(f.Pic1).move = [this](const MouseArgs& a) { Pic1_MouseMove(a.x, a.y); };

  // The seats' avatars and labels show the player card.
  for (int i = 0; i <= 3; ++i) {
    auto& avatar = r.On(f.Tou[i]);
    avatar.move = [this, i](const MouseArgs&) { card.Tou_MouseMove(static_cast<int16_t>(i)); };
    avatar.click = [this, i] { card.Tou_Click(static_cast<int16_t>(i)); };
    // The name, cash and level labels reuse the avatar's hover, so hovering any of them shows the
    // same player card.
    for (QLabel* label : {f.Nid[i], f.Cash[i], f.Level[i]})
      r.On(label).move = [this, i](const MouseArgs&) {
        card.Tou_MouseMove(static_cast<int16_t>(i));
      };
  }
  r.On(f.imgBeishu).move = [this](const MouseArgs&) { card.imgBeishu_MouseMove(); };
  r.On(f.lblDifen).move = [this](const MouseArgs&) { card.lblDifen_MouseMove(); };
  r.On(f.Imgwealth).move = [this](const MouseArgs&) { card.Imgwealth_MouseMove(); };
  r.On(f.lbwealth).move = [this](const MouseArgs&) { card.lbwealth_MouseMove(); };

  // Keys of the chat box and the message lists: they keep what they type.
  auto& chat = r.On(f.Chat);
  chat.key = [this](int key, int shift) { Chat_KeyDown(key, shift); };
  // The chat box swallows only F1 to F12. Other keys reach the line edit and type.
  chat.keeps = [](int key) { return key >= 112 && key <= 123; };
  chat.focus = [this](bool in) { c.game.ChatHasFocus = in; };
  c.chat.SetUpChatBox();
  // Text and caret changes run at the runtime's boundary through AtBoundary, not as queued Input.
  QObject::connect(f.Chat, &QLineEdit::textChanged,
                   [this] { c.rt.AtBoundary([this] { c.chat.Chat_Change(); }); });
  // Watches both caret moves and selection changes, so the caret is kept after the prefix either
  // way.
  auto keepCaret = [this] { c.rt.AtBoundary([this] { c.chat.KeepCaretAfterPrefix(); }); };
  QObject::connect(f.Chat, &QLineEdit::cursorPositionChanged, keepCaret);
  QObject::connect(f.Chat, &QLineEdit::selectionChanged, keepCaret);
  r.On(f.Lbchat).click = [this] { c.chat.Lbchat_Click(); };
  for (int i = 0; i <= 1; ++i) {
    auto& list = r.On(f.Sysmsg[i]);
    list.key = [this, i](int key, int shift) { Sysmsg_KeyDown(i, key, shift); };
    // The message lists swallow only F1.
    list.keeps = [](int key) { return key == 112; };
  }
  for (QWidget* panel :
       {f.Pic_buy, f.Pic_chipinfo, f.Pic_prizesort, f.Pic_matchDetail, f.Pic_sortDetail}) {
    auto& p = r.On(panel);
    p.key = [this, panel](int key, int) { Panel_KeyDown(panel, key); };
    // The panels swallow only Esc.
    p.keeps = [](int key) { return key == 27; };
  }

  // The window itself and its title bar.
  auto& form = r.On(&f);
  form.key = [this](int key, int shift) { Form_KeyDown(key, shift); };
  form.move = [this](const MouseArgs&) { Form_MouseMove(); };
  // The close and minimise buttons share lambdas, told apart by the close flag.
  for (bool close : {true, false}) {
    auto& b = r.On(close ? f.ImgClose[0] : f.ImgMin[0]);
    b.move = [this, close](const MouseArgs&) { TitleButton_MouseMove(close); };
    b.down = [this, close](const MouseArgs&) { TitleButton_MouseDown(close); };
    b.up = [this, close](const MouseArgs&) { TitleButton_MouseUp(close); };
    b.click = [this, close] { close ? ImgClose_Click() : ImgMin_Click(); };
  }
  auto& bar = r.On(f.LbMove);
  // Dragging uses screen coordinates, which stay steady while the window itself moves.
  bar.move = [this](const MouseArgs& a) { LbMove_MouseMove(a.global); };
  bar.down = [this](const MouseArgs& a) { LbMove_MouseDown(a.button, a.global); };
  bar.up = [this](const MouseArgs&) { LbMove_MouseUp(); };
  // These helpers register more routes through router_, so they come after it is created.
  ConnectChatWindows();
  ConnectPropControls();
  ConnectShopPanels();
  WatchChordKeys();
  ConnectPrizeSort();
  ConnectShopWindows();
  ConnectMatchPanels();
  ConnectRankingPanel();
}

}  // namespace qv

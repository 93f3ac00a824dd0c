// The button bar on the table: chat, start, sound, minimise, the two record
// windows, rules and exit; and the windows it opens where they stand.
#include <QLineEdit>

#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "platform/scale.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

namespace {
// Indexed by the same button index as AnNiu_Click: 0 sends chat, 1 opens the chat window, 2
// starts, 8 exits. The order must match the bar.
const char* const kTips[9] = {
    "发送信息，快捷键为回车键",
    "点击打开聊天窗口",
    "点击开始新一局游戏",
    "游戏的基本设置",
    "最小化窗口，快捷键为F1",
    "可以查看当前牌局详细结果",
    "可以查看本次游戏的所有牌局详细结果",
    "点击这里了解游戏规则",
    "退出游戏",
};

// Rounds through RoundHalfEven and truncates the result to int, for window positions.
int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }
}  // namespace

// AnNiuPic holds a normal/hover pair per button, but button 2 owns two pairs. So buttons 0 and 1
// use 2i and 2i+1, button 2 uses 4/5 or 6/7, and later buttons shift by 2. For example, button 3
// hovered is 2*3+2+1 = 9.
int Interaction::AnNiuPicture(int index, bool hover) const {
  const int h = hover ? 1 : 0;
  if (index <= 1) return 2 * index + h;
  // Once a hand has been counted (juNum >= 1) or the start button is not idle, the second pair,
  // 6/7, is shown.
  if (index == 2) return (c.game.juNum >= 1 || !c.game.StartBtnIdle ? 6 : 4) + h;
  return 2 * index + 2 + h;
}

QPoint Interaction::MainTopLeft() const { return c.mainForm->pos(); }

// Indices outside 0..8 are ignored. The hover picture loads only on the first move while
// AnNiuHover is false, but the tooltip is set on every move.
void Interaction::AnNiu_MouseMove(int index) {
  if (index < 0 || index > 8) return;
  if (!c.table.AnNiuHover[index]) {
    c.table.AnNiuHover[index] = true;
    c.media.SetPictureFromRes(c.media.AnNiuPic[AnNiuPicture(index, true)], QStringLiteral("GIF"),
                              *c.mainForm->AnNiu[index]);
  }
  c.mainForm->AnNiu[index]->setToolTip(QString::fromUtf8(kTips[index]));
}

void Interaction::ShowTalkOverTable() {
  const MainForm& f = *c.mainForm;
  const QPoint at = MainTopLeft();
  const QWidget& pic = *f.Pic1;
  int left, top;
  // Below a vertical scale of 1, the offsets come from the whole window's size rather than the
  // table picture's. For example, a window 800 wide puts the chat 216 pixels right of the
  // picture's left edge.
  if (c.session.ScaleY < 1.0) {
    top = Round(at.y() + pic.y() + 0.6 * f.height());
    left = Round(at.x() + pic.x() + 0.27 * f.width());
  } else {
    top = Round(at.y() + pic.y() + 0.66 * pic.height());
    left = Round(at.x() + pic.x() + 0.3 * pic.width());
  }
  c.chat.ShowTalkWindow(left, top);
}

// GameWillStart is tested first, so its warning wins even during play. Watching a game in progress
// shows no escape warning.
void Interaction::SetExitWarnings() {
  ExitForm& w = c.windows.frmExit();
  if (c.game.GameWillStart) {
    w.Label1->hide();
    w.Label2->hide();
    w.Label3->setText(QStringLiteral("游戏马上开始，请不要退出，退出会被托管扣分！"));
    w.Label3->show();
  } else if (c.game.isGaming && !c.game.isWatching) {
    w.Label2->setText(QStringLiteral("游戏正在进行，逃跑会扣分！"));
    w.Label2->show();
  } else {
    w.Label2->hide();
  }
}

// The Esc path centres on the whole window. The button path centres on a rectangle of Pic1's size
// at the window's corner, makes the window topmost and toggles it. Warnings are refreshed only
// when the window is about to appear.
void Interaction::ToggleExitWindow(bool overMainWindow) {
  ExitForm& w = c.windows.frmExit();
  const MainForm& f = *c.mainForm;
  const QPoint at = MainTopLeft();
  if (overMainWindow) {
    // The Esc key: centred over the whole window, shown or hidden.
    if (w.isVisible()) {
      w.hide();
      return;
    }
    w.move(at.x() + (f.width() - w.width()) / 2, at.y() + (f.height() - w.height()) / 2);
    SetExitWarnings();
    w.show();
    w.raise();
    return;
  }
  const bool show = !w.isVisible();
  if (show) SetExitWarnings();
  // Topmost, centred on a rectangle of the table's size at the window's corner.
  if (!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    w.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  w.move(Round(at.x() + (f.Pic1->width() - w.width()) / 2.0),
         Round(at.y() + (f.Pic1->height() - w.height()) / 2.0));
  // Visibility is set last, so the move and any flag change are in place first. In Qt, changing
  // window flags hides a window.
  w.setVisible(show);
}

// For the sound, record and exit buttons, bankClosed calls setbankstate(2) whenever
// Prop_GameDllState is positive.
void Interaction::AnNiu_Click(int index) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  Shop& shop = c.shop;
  auto bankClosed = [&] {
    if (shop.Prop_GameDllState > 0) shop.setbankstate(2);
  };
  switch (index) {
    case 0: {  // send the chat box's text
      // A disabled table ignores the send. When ComposeTypedChat refuses, the box keeps its text
      // and nothing is sent.
      if (!g.TableEnabled) return;
      CmdInfo info;
      if (!c.chat.ComposeTypedChat(f.Chat->text(), info)) return;
      f.Chat->clear();
      c.session.SendCommand(info);
      return;
    }
    case 1:
      if (c.chat.TalkVisible())
        c.chat.HideTalkWindow();
      else
        ShowTalkOverTable();
      return;
    case 2:
      StartButtonClick();
      return;
    case 3:
      ToggleSoundWindow();
      bankClosed();
      return;
    case 4:
      f.showMinimized();
      c.claims.Hero().hide();
      c.claims.Score().hide();
      c.chat.HideTalkWindow();
      HideSoundWindow();
      c.chat.HideQuickPhrases();
      HideRuleWindow();
      c.chat.HideEmoticons();
      // Sends the F1 key code to the form's key handler after hiding the floating windows, as the
      // minimise shortcut would.
      Form_KeyDown(112, 0);
      return;
    case 5: {
      ScoreForm& w = c.claims.Score();
      if (w.isVisible()) {
        w.hide();
      } else {
        // While a hand is under way, the record of juNum - 1 is loaded, otherwise juNum. For
        // example, juNum 3 with HandStarted loads 2.
        c.claims.LoadGameRecord(g.HandStarted ? static_cast<int16_t>(g.juNum - 1) : g.juNum);
        c.claims.CentreOverTable(w);
        w.show();
      }
      bankClosed();
      return;
    }
    case 6: {
      HeroForm& w = c.claims.Hero();
      if (w.isVisible()) {
        w.hide();
      } else {
        c.claims.CentreOverTable(w);
        w.show();
      }
      bankClosed();
      return;
    }
    case 7:
      ToggleRuleWindow();
      return;
    case 8:
      bankClosed();
      ToggleExitWindow(false);
      return;
    default:
      return;
  }
}

}  // namespace qv

// Session messages
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/conductor.h"
#include "chat/chat.h"
#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "match/match.h"
#include "media/controls/inode_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gbk.h"
#include "platform/lobby_messages.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

namespace {
const QString kWebAddress = QStringLiteral("www.vundo.com");
constexpr int kSessionEndPauseMs = 2000;

// Replaces both status lines; the second line stays empty when line1 is empty.
void ShowStatus(MainForm& f, const QString& line0, const QString& line1 = QString()) {
  f.Sysmsg[0]->clear();
  f.Sysmsg[1]->clear();
  f.Sysmsg[0]->addItem(line0);
  if (!line1.isEmpty()) f.Sysmsg[1]->addItem(line1);
}
}  // namespace

void Conductor::OnLoginReply(const msg::LoginReply& m) {
  MainForm& f = *c.mainForm;
  // Every reply, accepted or refused, first clears the per-session state a previous table left
  // behind and ends the pending login, so a new connect can be sent.
  c.session.HoldSmoke = c.session.HoldSmoke2 = false;
  c.session.HoldSmokeBuff = Frame{};
  c.session.HoldSmokeBuff2 = Frame{};
  c.game.SeatResetArmed = false;
  c.game.MatchPanelClosing = false;
  c.session.HoldLeave = false;
  c.game.HandPlayed = 0;
  c.game.HideAllMode = false;
  c.game.SessionScore.fill(0);
  c.session.TimerKeepAlive->SetEnabled(true);
  c.game.juNum = 0;
  c.game.StartBtnIdle = true;
  c.session.loginSent = false;

  const uint8_t result = m.result();
  // A result of 1 accepts the login; any other value refuses it.
  if (result == 1) {
    ShowStatus(f, QStringLiteral("连接服务器成功！"),
               QStringLiteral("欢迎进入Qorvane ") + kWebAddress);
    c.game.ChatToSeat = 0;
    c.game.ChatPrefix.clear();
    f.Chat->clear();
    c.match.initMatchData();
    f.Pic_matchDetail->hide();
    f.Pic_sortDetail->hide();
    f.ImgShowMatch->hide();
    f.ImgShowSort->hide();
    c.session.PostToLobby(kLobbyConnected);
    c.game.TableEnabled = true;
    c.game.AutoPlayLimit = 3;
    // The countdown default is the low four bits of the header's second value, 0 to 15; for
    // example 0x3A gives 10. A fixed countdown, which a custom caption sets at start-up, stays at
    // 2.
    c.game.CountDownDef = c.game.CountDownFixed ? 2 : static_cast<int16_t>(m.head.Value[1] & 0xF);
    c.game.g_bCanRecon = true;
    c.game.AdName = m.adName;
    if (!c.game.AdName.isEmpty()) {
      c.game.AdUrl = c.game.AdName + QStringLiteral(".gamead");
      // The advertisement pane shows only when navigating to the ad name succeeds.
      if (f.WebBrowser1->Navigate(c.game.AdName)) f.WebBrowser1->show();
    }
    return;
  }
  c.session.PostToLobby(kLobbyLoginPending);
  // A result of 2 means the game could not start and the player must sit down again in the lobby;
  // any other refusal reports a verification error.
  ShowStatus(f, result == 2 ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                            : QStringLiteral("验证错误，请重新登陆游戏！"));
  // The lobby is brought back before the client's end is requested.
  c.session.RestoreLobby();
  c.rt.End("login refused");
}

void Conductor::OnOtherExit(const msg::SessionEnd& m) {
  // These flags clear at once so no turn or watch logic runs during the pause, and the callback
  // clears them again once the pause is over.
  c.session.WatchConn = false;
  c.game.NextCountOn = false;
  c.game.isGaming = false;
  // The table stays on screen for two seconds before the connection goes;
  // the window is drawn meanwhile, but the turn countdown stands and clicks
  // wait for the close, so nothing goes to the ended session.
  c.session.PauseAll(kSessionEndPauseMs, [this, reason = m.reason] {
    MainForm& f = *c.mainForm;
    c.svc.socket->Close();
    // Clears the four seat avatars.
    for (long i = 0; i <= 3; ++i) f.Tou[i]->SetPicture(QPixmap());
    c.table.EndCountdowns();
    c.table.ShowOtherExit(reason);
    LeaveTable();
    c.session.TimerBong->SetEnabled(false);
    c.game.NextCountOn = false;
    c.session.WatchConn = false;
    c.session.WatchTick = 0;
    c.game.isGaming = false;
    c.game.BackToLobby = true;
    c.game.readySent = false;
    c.shop.g_start_buy_flg = false;
  });
}

void Conductor::OnReconnectReply(const msg::ReconnectReply& m) {
  // A value of 1 in the fourth header value accepts the reconnect.
  if (static_cast<uint8_t>(m.head.Value[3]) == 1) {
    ShowStatus(*c.mainForm, QStringLiteral("正在重连服务器，请等待...！"));
    c.game.TableEnabled = true;
    c.game.Reconnected = true;
    c.session.SendPending = true;
    // A start animation still owed plays once here and is then cleared.
    if (c.game.GameWillStart) {
      c.media.AniObj().Play(false, 1000, false);
      c.game.GameWillStart = false;
    }
    if (c.shop.Prop_GameDllState > 0) c.shop.rec_state(3, true);
    return;
  }
  // On refusal, a loaded props plug-in exits first, then a message box shows, the lobby comes back
  // and the client ends.
  if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(0);
  c.svc.dialogs->MsgBox(QStringLiteral("重连服务器失败，退出后请重新入座！"),
                        QStringLiteral("Qorvane"));
  c.session.RestoreLobby();
  c.rt.End("reconnect refused");
}

}  // namespace qv

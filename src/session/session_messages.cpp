// The login reply (18), the session end (22) and the reconnect reply (29).
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/client.h"
#include "app/main_form.h"
#include "chat/chat.h"
#include "match/match.h"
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

// Both status lines are cleared before anything is added, so no earlier text survives; the second
// line is added only when it is non-empty, which leaves Sysmsg[1] blank for a one-line status.
void ShowStatus(MainForm& f, const QString& line0, const QString& line1 = QString()) {
  f.Sysmsg[0]->clear();
  f.Sysmsg[1]->clear();
  f.Sysmsg[0]->addItem(line0);
  if (!line1.isEmpty()) f.Sysmsg[1]->addItem(line1);
}
}  // namespace

void Session::OnLoginReply(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  // The per-session flags are reset before the result byte is read, so the accepting path and the
  // refusing path both start from the same cleared state.
  HoldSmoke = HoldSmoke2 = false;
  HoldSmokeBuff = Frame{};
  HoldSmokeBuff2 = Frame{};
  SeatResetArmed = false;
  MatchPanelClosing = false;
  HoldLeave = false;
  HandPlayed = 0;
  HideAllMode = false;
  SessionScore.fill(0);
  TimerKeepAlive->SetEnabled(true);
  juNum = 0;
  StartBtnIdle = true;
  loginSent = false;

  // Msg[15] picks the path: 1 accepts the login, 2 shows the sit-again text, and any other value
  // shows the verification text.
  const uint8_t result = Msg[15];
  if (result == 1) {
    ShowStatus(f, QStringLiteral("连接服务器成功！"),
               QStringLiteral("欢迎进入Qorvane ") + kWebAddress);
    ChatToSeat = 0;
    ChatPrefix.clear();
    f.Chat->clear();
    c.match.initMatchData();
    f.Pic_matchDetail->hide();
    f.Pic_sortDetail->hide();
    f.ImgShowMatch->hide();
    f.ImgShowSort->hide();
    PostToLobby(kLobbyConnected);
    TableEnabled = true;
    AutoPlayLimit = 3;
    // Unless CountDownFixed forces 2, only the low four bits of Msg[11] count; for example, 0x37
    // gives 7.
    CountDownDef = CountDownFixed ? 2 : static_cast<int16_t>(Msg[11] & 0xF);
    g_bCanRecon = true;
    QString ad;
    // The name holds at most 100 bytes (16..115) and stops at the first zero byte, with each byte
    // taken as one character and not decoded; a zero at 16 leaves AdName empty and skips the web
    // pane.
    for (long k = 16; k <= 115 && Msg[k] != 0; ++k) ad.append(QChar(Msg[k]));
    AdName = ad;
    if (!AdName.isEmpty()) {
      AdUrl = AdName + QStringLiteral(".gamead");
      // The pane is shown only when Navigate reports success.
      if (f.WebBrowser1->Navigate(AdName)) f.WebBrowser1->show();
    }
    return;
  }
  PostToLobby(kLobbyLoginPending);
  ShowStatus(f, result == 2 ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                            : QStringLiteral("验证错误，请重新登陆游戏！"));
  RestoreLobby();
  c.End("login refused");
}

void Session::OnOtherExit(CmdInfo&) {
  MainForm& f = *c.mainForm;
  WatchConn = false;
  NextCountOn = false;
  isGaming = false;
  SleepSec(2);
  c.svc.socket->Close();
  // The reason may end with a lead byte at 215 whose trail byte is 216.
  QString reason;
  // Bytes below 0x80 are single characters, while any other byte starts a pair that is decoded
  // with the next byte, and k skips past that byte too.
  for (long k = 16; k <= 215 && Msg[k] != 0; ++k) {
    if (Msg[k] < 0x80) {
      reason.append(QChar(Msg[k]));
    } else {
      reason.append(QChar(gbk::DecodePair(Msg[k], Msg[k + 1])));
      ++k;
    }
  }
  for (long i = 0; i <= 3; ++i) f.Tou[i]->SetPicture(QPixmap());
  ShowOtherExit(reason);
  LeaveTable();
  TimerBong->SetEnabled(false);
  // These flags are cleared again after ShowOtherExit and LeaveTable have run, so they end cleared
  // whatever those calls left.
  NextCountOn = false;
  WatchConn = false;
  WatchTick = 0;
  isGaming = false;
  BackToLobby = true;
  readySent = false;
  c.shop.g_start_buy_flg = false;
}

void Session::OnReconnectReply(CmdInfo&) {
  if (Msg[15] == 1) {
    ShowStatus(*c.mainForm, QStringLiteral("正在重连服务器，请等待...！"));
    TableEnabled = true;
    Reconnected = true;
    SendPending = true;
    // The start animation armed by OnAnimation is dealt with here once, and its flag is cleared so
    // that a later accept does not repeat it.
    if (GameWillStart) {
      c.media.AniObj().Play(false, 1000, false);
      GameWillStart = false;
    }
    if (c.shop.Prop_GameDllState > 0) c.shop.rec_state(3, true);
    return;
  }
  // Props are exited only while Prop_GameDllState is above zero, the same gate the accepting path
  // uses for rec_state.
  if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(0);
  c.svc.dialogs->MsgBox(QStringLiteral("重连服务器失败，退出后请重新入座！"),
                        QStringLiteral("Qorvane"));
  RestoreLobby();
  c.End("reconnect refused");
}

}  // namespace qv

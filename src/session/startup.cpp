// Start-up from the lobby's command line, the resize and unload handlers.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/client.h"
#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/lobby_link.h"
#include "platform/screen.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "platform/when_shown.h"
#include "session/command_line.h"
#include "session/guard.h"
#include "session/session.h"

namespace qv {

namespace {
const QString kWarning = QStringLiteral("警告");
constexpr int kTwips = 15;
}  // namespace

void Session::Form_Load() {
  MainForm& f = *c.mainForm;
  try {
    ResetNetBuff();
    if (c.svc.instance && c.svc.instance->AnotherRunning()) {
      c.svc.dialogs->MsgBox(QStringLiteral("Qorvane游戏已经运行！"), kWarning);
      RestoreLobby();
      c.End("another instance runs");
    }
    HoldLeave = false;
    f.WebBrowser2->hide();
    StartBtnIdle = true;
    CountDownFixed = false;
    CountDownDef = 10;
    TitleBtnNormal = true;

    const QSize screen = c.svc.screen->PixelSize();
    int winTop = 0, winHeight, winWidth, picTop, picHeight, picLeft, picWidth;
    if (screen.height() > 768) {
      winHeight = 11940;
      f.resize(f.width(), winHeight / kTwips);
      DrawSkin();
      picHeight = winHeight - 420;
      picTop = 300;
    } else {
      winHeight = screen.height() * kTwips;
      picHeight = winHeight;
      picTop = 0;
    }
    if (screen.width() > 1024) {
      winWidth = 15600;
      f.resize(winWidth / kTwips, f.height());
      DrawSkin();
      picWidth = winWidth - 240;
      picLeft = 120;
    } else {
      winWidth = screen.width() * kTwips;
      picWidth = winWidth;
      picLeft = 0;
    }
    f.SetTwipsGeometry(0, winTop, winWidth, winHeight);
    f.Pic1->setGeometry(picLeft / kTwips, picTop / kTwips, picWidth / kTwips, picHeight / kTwips);

    if (screen.height() >= 768 && screen.width() >= 1024) {
      ScaleX = ScaleY = 1.0f;
    } else {
      ScaleY = 600.0f / 768.0f;
      ScaleX = 800.0f / 1024.0f;
      // A picture box keeps its size whatever picture it holds.
      const QRect table = f.Pic1->geometry();
      f.Pic1->SetPicture(QPixmap());
      f.Pic1->SetPicture(f.Pic2->Picture(), f.Pic2->ResId());
      f.Pic1->setGeometry(table);
      f.Pic1->lower();
      f.Host->move(6, 190);
      f.Zhuang->move(45, 190);
      for (long i = 0; i <= 1; ++i) {
        QFont font = f.Sysmsg[i]->font();
        font.setPointSize(8);
        f.Sysmsg[i]->setFont(font);
      }
    }

    WebNavError = false;
    SendPending = RecvPending = LoginPending = BlinkOn = WatchConn = false;
    WatchTick = 0;
    TurnCountOn = NextCountOn = false;
    BubbleOn = false;
    ChatAllowed = true;
    loginSent = false;
    c.media.MusicOn = c.media.EffectOn = c.media.VoiceOn = true;

    c.media.InitSoundFiles();

    g_bCanRecon = false;
    ShufflePhase = 0;
    TimerShuffle->SetEnabled(false);
    f.LblShuffle->hide();
    f.ImgShuffle->hide();
    ShuffleWanted = false;
    ShuffleShown = false;
    ShuffleText[0] = QStringLiteral("正在随机换座中..");
    ShuffleText[1] = QStringLiteral("正在随机换座中...");
    ShuffleText[2] = QStringLiteral("正在随机换座中....");
    ShuffleText[3] = QStringLiteral("正在随机换座中.....");
    readySent = false;
    ChatBlink = 0;
    UserInNum = 0;
    HandPlayed = 0;
    StartClicked = false;
    ChatWhisperPrefix = false;

    c.media.InitImageRes();
    c.table.InitUserPanel();

    juNum = 0;
    HandStarted = false;
    blinkCardInd = -1;
    lastBlinkInd = -1;
    c.shop.g_can_buy_flg = false;
    c.shop.g_buy_smoke_num = 0;
    c.shop.g_start_buy_flg = false;

    c.match.initMatchData();
    c.shop.InitPrizeChip();
    c.match.G_MatchType = 0;
    CustomCaptionOn = false;

    const QString line = Command.trimmed();
    if (line.isEmpty()) {
      c.svc.dialogs->MsgBox(QStringLiteral("本游戏需从游戏大厅中启动！"), kWarning);
      c.End("empty command line");
    }
    QString credentialCopy = TakeCommandLine(line);

    c.match.G_MatchType = c.match.GetMatchType(c.match.G_MatchID);
    c.match.ShowMainFormByMatchType();
    f.Sysmsg[0]->clear();
    f.Sysmsg[0]->addItem(QStringLiteral("正在连接服务器..."));
    TimerBong->SetEnabled(false);
    ProxyDone = true;

    LoginBuff = BuildLoginBuff(custom[0].name, credentialCopy);
    credentialCopy.fill(QChar(0));
    credentialCopy.clear();

    ConnectToServer([&] {
      c.svc.socket->SetRemote(ServerAddr.host, ServerAddr.port);
      TimerBong->SetEnabled(true);
    });

    RestoreLobby();
    f.show();
    // Opening the sound device takes long: the window shows first.
    new WhenShown(f, [this] { c.AtBoundary([this] { StartSound(); }); });
    Form_Resize();

    if (CustomCaptionOn) {
      f.setWindowTitle(CustomCaption);
      CountDownDef = 2;
      CountDownFixed = true;
    } else {
      LobbyCaption = QStringLiteral("Vundo山庄");
    }
    c.table.InitDeskCtrl();
    c.shop.InitJadeTask();
    custom[0].seat = 0;
    Reconnected = false;
    BackToLobby = false;

    c.svc.lobby->SetOwnWindow(static_cast<WindowId>(f.winId()));
    c.svc.lobby->onMessage = [this](const WindowMessage& m) {
      c.Input([this, m] { MainWndProc(m); });
    };
  } catch (const RunTimeError& e) {
    RestoreLobby();
    c.End(std::string("start-up error: ") + e.what(), EndStatus::Error);
  }
}

void Session::StartSound() {
  if (!c.media.VoiceOn) return;
  c.media.InitDirectSound();
  c.media.StopSound();
  c.media.PlaySound(c.media.SoundFile[1], true);
  c.media.SetSoundVolume(3000);
}

QString Session::TakeCommandLine(const QString& line) {
  MainForm& f = *c.mainForm;
  CommandLine cl;
  try {
    ParseCommandLine(line, cl);
  } catch (const RunTimeError&) {
    // The fields read before the bad one are in force, the lobby caption too.
    LobbyCaption = cl.lobbyCaption;
    throw;
  }
  isWatching = cl.isWatching;
  // The server knows the player by the name the login frame carries.
  custom[0].name = LoginName(cl.userName);
  Prop_UserName = cl.userName;
  Prop_UserPwd = cl.credential;
  ServerAddr = {cl.serverHost, cl.serverPort};
  if (cl.hasRoomCaption) {
    QFont font = f.Location->font();
    if (ScaleX < 1.0f) font.setPointSize(10);
    if (cl.roomCaption.size() > 10) font.setPointSize(font.pointSize() - 2);
    f.Location->setFont(font);
    f.Location->setText(cl.roomCaption);
    if (isWatching) Detail[0].userId = cl.watchedUserId;
  }
  ProxyType = cl.proxyType;
  ProxyAddr = {cl.proxyHost, cl.proxyPort};
  ProxyAuth = {cl.proxyUser, cl.proxyPass, cl.proxyUserLen, cl.proxyPassLen};
  CustomCaptionOn = cl.customCaptionOn;
  LobbyCaption = cl.lobbyCaption;
  CustomCaption = cl.customCaption;
  Prop_swicth = cl.propSwitch;
  Prop_Param15 = cl.propParam15;
  return cl.credential;
}

void Session::Form_Resize() {
  MainForm& f = *c.mainForm;
  if (!f.isMinimized()) {
    f.raise();
    f.activateWindow();
    if (HideAllMode) {
      CountDownDef = 10;
      CountDownFixed = false;
      HideAllMode = false;
    }
    Guard([&] { f.Chat->setFocus(); });
    Guard([&] { MinimizeLobby(); });
    AutoPlayCount = 0;
    AutoPlayFlag = false;
    Guard([&] {
      if (c.shop.Prop_GameDllState > 0) c.shop.FixBuffPos();
    });
    Guard([&] {
      if (juNum > 0) c.chat.HideSpeakBoxes();
    });
  } else {
    c.chat.HideSpeakBoxes();
  }
}

void Session::Form_Unload() {
  c.svc.lobby->onMessage = nullptr;
  if (c.media.MusicOn) c.media.StopMusic();
  if (c.media.VoiceOn) c.media.StopSound();
  if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(1);
  c.End("main window closed");
}

// Filled in by the window chrome.
void Session::DrawSkin() { c.mainForm->DrawSkin(); }

}  // namespace qv

// Start-up and shutdown
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <string>

#include "app/conductor.h"
#include "desk/design_picture.h"
#include "desk/main_form.h"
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
// Twips per pixel, the same 15 that MainForm's twips geometry uses.
constexpr int kTwips = 15;
}  // namespace

// Prepares the window and the session in one pass: it resets state, sizes the window and table to
// the screen, parses the command line, builds the login frame, starts connecting, shows the window
// and hooks up lobby messages. A RunTimeError from any step restores the lobby and ends the client
// with an error status.
void Conductor::Form_Load() {
  MainForm& f = *c.mainForm;
  try {
    c.session.ResetNetBuff();
    // When a second instance is running, the player is told and the lobby is restored before the
    // end is requested.
    if (c.svc.instance && c.svc.instance->AnotherRunning()) {
      c.svc.dialogs->MsgBox(QStringLiteral("Qorvane游戏已经运行！"), kWarning);
      c.session.RestoreLobby();
      c.rt.End("another instance runs");
    }
    c.session.HoldLeave = false;
    f.WebBrowser2->hide();
    c.game.StartBtnIdle = true;
    c.game.CountDownFixed = false;
    // A ten-step countdown is the default until a custom caption or the login reply changes it.
    c.game.CountDownDef = 10;
    c.game.TitleBtnNormal = true;

    const QSize screen = c.svc.screen->PixelSize();
    int winTop = 0, winHeight, winWidth, picTop, picHeight, picLeft, picWidth;
    // A screen taller than 768 pixels gets a window of 11940 twips (796 px) and a table of 11520
    // twips (768 px) starting 300 twips (20 px) down, which leaves a frame for the skin. At 768 or
    // less, window and table take the full screen height; for example, 600 px gives 9000 twips.
    if (screen.height() > 768) {
      winHeight = 11940;
      f.resize(f.width(), winHeight / kTwips);
      c.session.DrawSkin();
      picHeight = winHeight - 420;
      picTop = 300;
    } else {
      winHeight = screen.height() * kTwips;
      picHeight = winHeight;
      picTop = 0;
    }
    // A screen wider than 1024 gets 15600 twips (1040 px) of window and 15360 twips (1024 px) of
    // table, 120 twips (8 px) in; otherwise the table spans the full screen width.
    if (screen.width() > 1024) {
      winWidth = 15600;
      f.resize(winWidth / kTwips, f.height());
      c.session.DrawSkin();
      picWidth = winWidth - 240;
      picLeft = 120;
    } else {
      winWidth = screen.width() * kTwips;
      picWidth = winWidth;
      picLeft = 0;
    }
    f.SetTwipsGeometry(0, winTop, winWidth, winHeight);
    f.Pic1->setGeometry(picLeft / kTwips, picTop / kTwips, picWidth / kTwips, picHeight / kTwips);

    // Only a screen of at least 1024 by 768 keeps the design scale. Any smaller screen draws at
    // 800/1024 across and 600/768 down, which is 0.78125 both ways.
    if (screen.height() >= 768 && screen.width() >= 1024) {
      c.session.ScaleX = c.session.ScaleY = 1.0f;
    } else {
      c.session.ScaleY = 600.0f / 768.0f;
      c.session.ScaleX = 800.0f / 1024.0f;
      // A picture box keeps its size whatever picture it holds.
      const QRect table = f.Pic1->geometry();
      // Pic1's picture is cleared and the small background is loaded into Pic2, then copied with
      // its resource id into Pic1. The saved geometry is put back, and Pic1 is sent below its
      // siblings.
      f.Pic1->SetPicture(QPixmap());
      f.Pic2->SetPicture(DesignPicture(QStringLiteral("table_bg_small.jpg")));
      f.Pic1->SetPicture(f.Pic2->Picture(), f.Pic2->ResId());
      f.Pic1->setGeometry(table);
      f.Pic1->lower();
      // On the small table, the dealer marker and its wind label move to fixed pixel places at y
      // 190.
      f.Host->move(6, 190);
      f.Zhuang->move(45, 190);
      for (long i = 0; i <= 1; ++i) {
        QFont font = f.Sysmsg[i]->font();
        // On the small table, the status lines drop to an 8-point font.
        font.setPointSize(8);
        f.Sysmsg[i]->setFont(font);
      }
    }

    c.game.WebNavError = false;
    // A chained assignment: all five flags become false.
    c.session.SendPending = c.session.RecvPending = c.session.LoginPending = c.game.BlinkOn =
        c.session.WatchConn = false;
    c.session.WatchTick = 0;
    c.game.TurnCountOn = c.game.NextCountOn = false;
    c.game.BubbleOn = false;
    c.game.ChatAllowed = true;
    c.session.loginSent = false;
    c.media.MusicOn = c.media.EffectOn = c.media.VoiceOn = true;

    c.media.InitSoundFiles();

    c.game.g_bCanRecon = false;
    c.game.ShufflePhase = 0;
    c.session.TimerShuffle->SetEnabled(false);
    f.LblShuffle->hide();
    f.ImgShuffle->hide();
    c.game.ShuffleWanted = false;
    c.game.ShuffleShown = false;
    c.game.ShuffleText[0] = QStringLiteral("正在随机换座中..");
    c.game.ShuffleText[1] = QStringLiteral("正在随机换座中...");
    c.game.ShuffleText[2] = QStringLiteral("正在随机换座中....");
    c.game.ShuffleText[3] = QStringLiteral("正在随机换座中.....");
    c.game.readySent = false;
    c.game.ChatBlink = 0;
    c.game.UserInNum = 0;
    c.game.HandPlayed = 0;
    c.game.StartClicked = false;
    c.game.ChatWhisperPrefix = false;

    // Image resources load at the small scale whenever ScaleX is not 1.
    c.media.InitImageRes(c.session.ScaleX != 1.0f);
    c.table.InitUserPanel();

    c.game.juNum = 0;
    c.game.HandStarted = false;
    c.game.blinkCardInd = -1;
    c.game.lastBlinkInd = -1;
    c.shop.g_can_buy_flg = false;
    c.shop.g_buy_smoke_num = 0;
    c.shop.g_start_buy_flg = false;

    c.match.initMatchData();
    c.shop.InitPrizeChip();
    c.shop.ShowBetPanel();
    c.match.G_MatchType = 0;
    c.session.CustomCaptionOn = false;

    const QString line = c.session.Command.trimmed();
    // A client started with a blank command line reports that it must be launched from the lobby.
    if (line.isEmpty()) {
      c.svc.dialogs->MsgBox(QStringLiteral("本游戏需从游戏大厅中启动！"), kWarning);
      c.rt.End("empty command line");
    }
    // The string TakeCommandLine returns is used only to build the login frame.
    QString credentialCopy = c.session.TakeCommandLine(line);

    c.match.G_MatchID = c.session.RoomMatchID;
    c.match.G_MatchType = c.match.GetMatchType(c.match.G_MatchID);
    c.match.ShowMainFormByMatchType();
    f.Sysmsg[0]->clear();
    f.Sysmsg[0]->addItem(QStringLiteral("正在连接服务器..."));
    c.session.TimerBong->SetEnabled(false);
    c.session.ProxyDone = true;

    c.session.LoginBuff = BuildLoginBuff(c.game.custom[0].name, credentialCopy);
    // Once the login frame is built, the copy is overwritten with zeros and then emptied.
    credentialCopy.fill(QChar(0));
    credentialCopy.clear();

    // The callback points the socket at the session's server address and starts the bong timer.
    c.session.ConnectToServer([&] {
      c.svc.socket->SetRemote(c.session.ServerAddr.host, c.session.ServerAddr.port);
      c.session.TimerBong->SetEnabled(true);
    });

    c.session.RestoreLobby();
    f.show();
    // Opening the sound device takes long: the window shows first.
    new WhenShown(f, [this] { c.rt.AtBoundary([this] { c.session.StartSound(); }); });
    Form_Resize();

    // A custom caption titles the window and fixes the countdown at 2; otherwise the lobby window
    // is looked up by the default caption set here.
    if (c.session.CustomCaptionOn) {
      f.setWindowTitle(c.session.CustomCaption);
      c.game.CountDownDef = 2;
      c.game.CountDownFixed = true;
    } else {
      c.session.LobbyCaption = QStringLiteral("Vundo山庄");
    }
    c.table.InitDeskCtrl();
    c.claims.PrepareSettlementTiles();
    c.shop.InitJadeTask();
    c.game.custom[0].seat = 0;
    c.game.Reconnected = false;
    c.game.BackToLobby = false;

    c.svc.lobby->SetOwnWindow(static_cast<WindowId>(f.winId()));
    // Lobby messages reach MainWndProc through c.rt.Input, not directly from the link's callback.
    c.svc.lobby->onMessage = [this](const WindowMessage& m) {
      c.rt.Input([this, m] { MainWndProc(m); });
    };
  } catch (const RunTimeError& e) {
    c.session.RestoreLobby();
    c.rt.End(std::string("start-up error: ") + e.what(), EndStatus::Error);
  }
}

void Conductor::Form_Resize() {
  MainForm& f = *c.mainForm;
  // On restore, the window comes to the front, and any hide-all mode ends with the countdown back
  // at 10 steps and no longer fixed.
  if (!f.isMinimized()) {
    f.raise();
    f.activateWindow();
    if (c.game.HideAllMode) {
      c.game.CountDownDef = 10;
      c.game.CountDownFixed = false;
      c.game.HideAllMode = false;
    }
    // Each step runs in its own Guard call.
    Guard([&] { f.Chat->setFocus(); });
    Guard([&] { c.session.MinimizeLobby(); });
    c.game.AutoPlayCount = 0;
    c.game.AutoPlayFlag = false;
    Guard([&] {
      if (c.shop.Prop_GameDllState > 0) c.shop.FixBuffPos();
    });
    // Speech bubbles are hidden here only once the hand count is above zero.
    Guard([&] {
      if (c.game.juNum > 0) c.chat.HideSpeakBoxes();
    });
  } else {
    // Nothing of the table stays on screen over other programs.
    c.chat.HideNoticeBar();
    c.game.ZhahuShown = false;
    c.chat.HideSpeakBoxes();
    f.bombPlayer->hide();
    f.Img_bg->hide();
  }
}

// Unloads everything, then ends with the window-closed reason.
void Conductor::Form_Unload() {
  UnloadAll();
  c.rt.End("main window closed");
}

void Conductor::EndOnSignal(int signum) {
  // Nobody else brings back the lobby the table minimised. A lobby that has
  // gone is no reason to skip the unload: the end comes anyway.
  const QString& caption = c.session.LobbyCaption;
  // The lobby is searched only when its caption has non-blank text; a lobby that is not found is
  // simply not restored.
  if (!caption.trimmed().isEmpty())
    if (const WindowId w = c.svc.lobby->FindWindow(caption)) c.svc.lobby->Restore(w);
  UnloadAll();
  c.rt.End("signal " + std::to_string(signum));
}

void Conductor::UnloadAll() {
  // The lobby callback is dropped first, so no lobby message reaches MainWndProc while the parts
  // unload.
  c.svc.lobby->onMessage = nullptr;
  // Music and voice are stopped only if they are switched on; a loaded props plug-in exits with 1,
  // and its object is released either way.
  if (c.media.MusicOn) c.media.StopMusic();
  if (c.media.VoiceOn) c.media.StopSound();
  if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(1);
  c.shop.ReleasePropObj();
  UnloadWindows();
}

// The steps run in list order, from the exit and reconnect dialogs through the chat, claims and
// interaction windows to the shop windows.
void Conductor::UnloadWindows() {
  // A window never used is made and unloaded at once, as the others. Each is
  // deleted before the next one unloads.
  const std::function<void()> steps[] = {
      [this] {
        c.windows.frmExit();
        c.windows.UnloadExit();
      },
      [this] {
        c.windows.frmOtherExit();
        c.windows.UnloadOtherExit();
      },
      [this] {
        c.session.frmReconnect();
        c.session.UnloadReconnect();
      },
      [this] { c.chat.UnloadSpeakBoxes(); },
      [this] {
        c.claims.Hero();
        c.claims.UnloadHero();
      },
      [this] {
        c.interaction.VosSet();
        c.interaction.UnloadVosSet();
      },
      [this] {
        c.chat.huifu();
        c.chat.UnloadHuifu();
      },
      [this] {
        c.interaction.card.Information();
        c.interaction.card.DestroyCard();
      },
      [this] {
        c.claims.Score();
        c.claims.UnloadScore();
      },
      [this] {
        c.chat.Talk();
        c.chat.UnloadTalk();
      },
      [this] {
        c.interaction.rule();
        c.interaction.UnloadRule();
      },
      [this] {
        c.chat.Biaoqing();
        c.chat.UnloadBiaoqing();
      },
      [this] {
        c.shop.Exchange();
        c.shop.UnloadExchange();
      },
      [this] {
        c.shop.GoodsWindow();
        c.shop.UnloadGoods();
      },
  };
  for (const std::function<void()>& step : steps) {
    step();
    c.windows.DeleteUnloaded();
  }
}

}  // namespace qv

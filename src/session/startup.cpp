// Start-up from the lobby's command line, the resize and unload handlers.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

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
constexpr int kTwips = 15;
}  // namespace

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
  c.game.isWatching = cl.isWatching;
  // The server knows the player by the name the login frame carries.
  c.game.custom[0].name = LoginName(cl.userName);
  Prop_UserName = cl.userName;
  Prop_UserPwd = cl.credential;
  ServerAddr = {cl.serverHost, cl.serverPort};
  if (cl.hasRoomCaption) {
    QFont font = f.Location->font();
    if (ScaleX < 1.0f) font.setPointSize(10);
    if (cl.roomCaption.size() > 10) font.setPointSize(font.pointSize() - 2);
    f.Location->setFont(font);
    f.Location->setText(cl.roomCaption);
    if (c.game.isWatching) c.game.Detail[0].userId = cl.watchedUserId;
  }
  ProxyType = cl.proxyType;
  ProxyAddr = {cl.proxyHost, cl.proxyPort};
  ProxyAuth = {cl.proxyUser, cl.proxyPass, cl.proxyUserLen, cl.proxyPassLen};
  CustomCaptionOn = cl.customCaptionOn;
  LobbyCaption = cl.lobbyCaption;
  CustomCaption = cl.customCaption;
  Prop_swicth = cl.propSwitch;
  Prop_Param15 = cl.propParam15;
  RoomMatchID = cl.matchId;
  return cl.credential;
}

// Filled in by the window chrome.
void Session::DrawSkin() { c.mainForm->DrawSkin(); }

}  // namespace qv

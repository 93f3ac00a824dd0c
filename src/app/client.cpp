/*
 * Builds the root object and connects outside events to the parts. The constructor creates each
 * part from the shared context plus the parts already built, then WireEvents sends socket data and
 * close, the main window's resize and close, and later the termination signals through AtBoundary,
 * and the exit windows' button clicks through Input, on to the session or the conductor. The
 * destructor deletes the windows first, then clears the socket and lobby hooks. Start stores the
 * command line and then loads the main form.
 */
#include "app/client.h"

#include "desk/dialog_window.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/owned_window.h"
#include "platform/screen.h"
#include "platform/socket.h"
#include "platform/termination_signals.h"

namespace qv {

// Members are built in their declaration order in client.h, whatever order this list shows; each
// part gets references only to members declared before it, so moving a declaration could hand a
// part an object not yet built.
Client::Client(const Services& services)
    : Runtime(services),
      mainForm(std::make_unique<MainForm>()),
      media(svc.appDir),
      session({Ctx()}),
      chat({Ctx(), session}),
      match({Ctx(), session, chat}),
      shop({Ctx(), session, chat, match}),
      table({Ctx(), session, shop, chat, match}),
      claims({Ctx(), session, table, shop, chat, match}),
      spectator({Ctx(), session, table, claims}),
      interaction({Ctx(), session, table, claims, shop, chat, match}),
      conductor({Ctx(), session, chat, spectator, match, shop, table, claims, interaction}) {
  WireEvents();
  // Without a screen service, canIconify keeps whatever MainForm starts with.
  if (Screen* screen = svc.screen) mainForm->canIconify = [screen] { return screen->CanIconify(); };
}

Client::~Client() {
  // Loaded and unloaded windows hold the parts and their timers: they go
  // first, not in some later turn of the event loop.
  windows.DeleteAll();
  // The hooks set in WireEvents capture this; cleared here, a later arrival or close on the socket
  // cannot call into a destroyed Client. The lobby's message hook is cleared in the same way.
  if (svc.socket) {
    svc.socket->onDataArrival = nullptr;
    svc.socket->onClose = nullptr;
  }
  if (svc.lobby) svc.lobby->onMessage = nullptr;
}

// A fresh Context each call; it is used in the initializer list, so game, mainForm, media and
// windows must already exist, as they are declared before session.
Context Client::Ctx() { return Context{*this, svc, game, mainForm.get(), media, windows}; }

void Client::WireEvents() {
  if (svc.socket) {
    // The byte count is copied into the deferred call, so it stays the value the socket reported.
    svc.socket->onDataArrival = [this](int n) {
      AtBoundary([this, n] { session.Winsock1_DataArrival(n); });
    };
    svc.socket->onClose = [this] { AtBoundary([this] { session.Winsock1_Close(); }); };
  }
  QObject::connect(mainForm.get(), &MainForm::resized,
                   [this] { AtBoundary([this] { conductor.Form_Resize(); }); });
  QObject::connect(mainForm.get(), &MainForm::closing,
                   [this] { AtBoundary([this] { conductor.Form_Unload(); }); });
  // The exit windows stay above the table under a window manager, as the
  // bar's windows do: a click on the table must not bury the question.
  windows.onExitLoaded = [this](ExitForm& w) {
    OwnByTable(w, *mainForm);
    // Clicks go through Input rather than AtBoundary, unlike the socket and form events above.
    OnClick(w.pbCloseMe, [this] { Input([this] { conductor.frmExit_OK(); }); });
    OnClick(w.pbCancel, [this] { Input([this] { conductor.frmExit_Cancel(); }); });
    // The load handler runs only after both buttons are wired and the window is owned by the
    // table.
    conductor.frmExit_Load();
  };
  windows.onOtherExitLoaded = [this](OtherExitForm& w) {
    OwnByTable(w, *mainForm);
    OnClick(w.imgOK, [this] { Input([this] { conductor.frmOtherExit_OK(); }); });
    OnClick(w.imgCancel, [this] { Input([this] { conductor.frmOtherExit_Cancel(); }); });
  };
  // Both run after the hooks above are set, so no window load can miss them.
  conductor.WireParts();
  interaction.ConnectEvents();
}

void Client::Start(const QString& commandLine) {
  // Set before Form_Load, which runs the start-up that reads it.
  session.Command = commandLine;
  AtBoundary([this] { conductor.Form_Load(); });
}

std::unique_ptr<TerminationSignals> Client::CatchTerminationSignals() {
  return std::make_unique<TerminationSignals>(
      [this](int signum) { AtBoundary([this, signum] { conductor.EndOnSignal(signum); }); });
}

}  // namespace qv

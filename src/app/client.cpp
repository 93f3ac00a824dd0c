#include "app/client.h"

#include "app/dialog_window.h"
#include "app/exit_form.h"
#include "app/main_form.h"
#include "app/other_exit_form.h"
#include "platform/dialogs.h"
#include "platform/ender.h"
#include "platform/event_boundary.h"
#include "platform/lobby_link.h"
#include "platform/run_time_error.h"
#include "platform/socket.h"
#include "session/reconnect_window.h"

namespace qv {

Client::Client(const Services& services)
    : svc(services),
      mainForm(std::make_unique<MainForm>()),
      media(*this),
      table(*this),
      claims(*this),
      spectator(*this),
      interaction(*this),
      chat(*this),
      shop(*this),
      match(*this),
      session(*this) {
  WireEvents();
}

Client::~Client() {
  exit_.reset();
  otherExit_.reset();
  reconnect_.reset();
  // Windows unloaded but not yet deleted hold this Client and their timers:
  // they go with it, not in some later turn of the event loop.
  for (QPointer<QObject>& w : unloaded_) delete w.data();
  unloaded_.clear();
  if (svc.socket) {
    svc.socket->onDataArrival = nullptr;
    svc.socket->onClose = nullptr;
  }
  if (svc.lobby) svc.lobby->onMessage = nullptr;
}

// Unloading may happen inside the window's own click, so Qt deletes it once
// that handler has returned; until then the Client still answers for it.
template <typename W>
void Client::Unload(std::unique_ptr<W>& w) {
  if (!w) return;
  if constexpr (std::is_base_of_v<QWidget, W>) w->hide();
  std::erase_if(unloaded_, [](const QPointer<QObject>& p) { return p.isNull(); });
  unloaded_.emplace_back(w.get());
  w.release()->deleteLater();
}

ExitForm& Client::frmExit() {
  if (!exit_) {
    exit_ = std::make_unique<ExitForm>();
    OnClick(exit_->pbCloseMe, [this] { Input([this] { session.frmExit_OK(); }); });
    OnClick(exit_->pbCancel, [this] { Input([this] { session.frmExit_Cancel(); }); });
    session.frmExit_Load();
  }
  return *exit_;
}

OtherExitForm& Client::frmOtherExit() {
  if (!otherExit_) {
    otherExit_ = std::make_unique<OtherExitForm>();
    OnClick(otherExit_->imgOK, [this] { Input([this] { session.frmOtherExit_OK(); }); });
    OnClick(otherExit_->imgCancel, [this] { Input([this] { session.frmOtherExit_Cancel(); }); });
  }
  return *otherExit_;
}

ReconnectWindow& Client::frmReconnect() {
  if (!reconnect_) {
    reconnect_ = std::make_unique<ReconnectWindow>(*this);
    reconnect_->Form_Load();
  }
  return *reconnect_;
}

void Client::UnloadExit() { Unload(exit_); }
void Client::UnloadOtherExit() { Unload(otherExit_); }
void Client::UnloadReconnect() {
  // Its timers stop now: an unloaded window must not try again.
  if (reconnect_) reconnect_->Stop();
  Unload(reconnect_);
}

void Client::End(const std::string& reason, EndStatus status) {
  svc.ender->End(reason, status);
  throw ProgramEnded{reason};
}

void Client::AtBoundary(const std::function<void()>& work) {
  ++boundaryDepth_;
  RunAtBoundary(work, [this](const std::string& what) {
    svc.dialogs->MsgBox(QString::fromStdString("运行时错误: " + what), QStringLiteral("Qorvane"));
    End("untrapped error: " + what, EndStatus::Error);
  });
  --boundaryDepth_;
  if (boundaryDepth_ == 0) RunHeldInput();
}

void Client::Input(std::function<void()> work) {
  if (waiting_ > 0) {
    heldInput_.push_back(std::move(work));
    return;
  }
  AtBoundary(work);
}

void Client::RunHeldInput() {
  // Each held input runs at its own boundary, in arrival order; one that
  // waits in turn holds what comes after it.
  while (waiting_ == 0 && !heldInput_.empty()) {
    std::function<void()> next = std::move(heldInput_.front());
    heldInput_.pop_front();
    AtBoundary(next);
  }
}

void Client::WireEvents() {
  if (svc.socket) {
    svc.socket->onDataArrival = [this](int n) {
      AtBoundary([this, n] { session.Winsock1_DataArrival(n); });
    };
    svc.socket->onClose = [this] { AtBoundary([this] { session.Winsock1_Close(); }); };
  }
  QObject::connect(mainForm.get(), &MainForm::resized,
                   [this] { AtBoundary([this] { session.Form_Resize(); }); });
  QObject::connect(mainForm.get(), &MainForm::closing,
                   [this] { AtBoundary([this] { session.Form_Unload(); }); });
}

void Client::Start(const QString& commandLine) {
  session.Command = commandLine;
  AtBoundary([this] { session.Form_Load(); });
}

}  // namespace qv

#include "app/client.h"

#include "app/main_form.h"
#include "app/other_exit_form.h"
#include "platform/dialogs.h"
#include "platform/ender.h"
#include "platform/event_boundary.h"
#include "platform/lobby_link.h"
#include "platform/run_time_error.h"
#include "platform/socket.h"

namespace qv {

Client::Client(const Services& services)
    : svc(services),
      mainForm(std::make_unique<MainForm>()),
      media(*this),
      table(*this),
      interaction(*this),
      chat(*this),
      shop(*this),
      match(*this),
      session(*this) {
  WireEvents();
}

Client::~Client() {
  if (svc.socket) {
    svc.socket->onDataArrival = nullptr;
    svc.socket->onClose = nullptr;
  }
  if (svc.lobby) svc.lobby->onMessage = nullptr;
}

OtherExitForm& Client::frmOtherExit() {
  if (!otherExit_) otherExit_ = std::make_unique<OtherExitForm>();
  return *otherExit_;
}

void Client::End(const std::string& reason) {
  svc.ender->End(reason);
  throw ProgramEnded{reason};
}

void Client::AtBoundary(const std::function<void()>& work) {
  RunAtBoundary(work, [this](const std::string& what) {
    svc.dialogs->MsgBox(QString::fromStdString("运行时错误: " + what), QStringLiteral("Qorvane"));
    End("untrapped error: " + what);
  });
}

void Client::WireEvents() {
  if (svc.socket) {
    svc.socket->onDataArrival = [this](int n) {
      AtBoundary([this, n] { session.Winsock1_DataArrival(n); });
    };
    svc.socket->onClose = [this] { AtBoundary([this] { session.Winsock1_Close(); }); };
  }
  QObject::connect(mainForm.get(), &MainForm::resized, [this] {
    AtBoundary([this] { session.Form_Resize(); });
  });
  QObject::connect(mainForm.get(), &MainForm::closing, [this] {
    AtBoundary([this] { session.Form_Unload(); });
  });
}

void Client::Start(const QString& commandLine) {
  session.Command = commandLine;
  AtBoundary([this] { session.Form_Load(); });
}

}  // namespace qv

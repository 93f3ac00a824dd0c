#include "app/client.h"

#include "app/main_form.h"
#include "platform/dialogs.h"
#include "platform/ender.h"
#include "platform/event_boundary.h"
#include "platform/lobby_link.h"
#include "platform/run_time_error.h"
#include "platform/socket.h"

namespace qv {

Client::Client(const Services& services)
    : svc(services), mainForm(std::make_unique<MainForm>()), session(*this), media(*this) {
  WireEvents();
}

Client::~Client() {
  if (svc.socket) {
    svc.socket->onDataArrival = nullptr;
    svc.socket->onClose = nullptr;
  }
  if (svc.lobby) svc.lobby->onMessage = nullptr;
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
}

void Client::Start() {
  mainForm->show();
  // The lobby posts its messages to the main window.
  if (svc.lobby) svc.lobby->SetOwnWindow(static_cast<WindowId>(mainForm->winId()));
}

}  // namespace qv

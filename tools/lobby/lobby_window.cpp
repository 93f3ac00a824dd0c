#include "lobby_window.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "client_window.h"
#include "platform/lobby_messages.h"
#include "say.h"

namespace lobby {

LobbyWindow::LobbyWindow(const Options& options) : options_(options) {
  setWindowTitle(options_.caption);
  resize(460, 320);

  auto* top = new QVBoxLayout(this);
  auto* startRow = new QHBoxLayout;
  args_ = new QLineEdit(options_.clientArgs);
  args_->setPlaceholderText(QStringLiteral("client argument ($-separated)"));
  auto* start = new QPushButton(QStringLiteral("start client"));
  connect(start, &QPushButton::clicked, this, [this] { StartClient(); });
  startRow->addWidget(args_, 1);
  startRow->addWidget(start);
  top->addLayout(startRow);

  auto* postRow = new QHBoxLayout;
  // A button for each message the lobby sends the client.
  for (const qv::LobbyMessage& m : qv::kLobbyMessages) {
    if (!m.fromLobby) continue;
    const uint32_t msg = m.number;
    auto* b = new QPushButton(QStringLiteral("post ") + Hex(msg));
    b->setToolTip(QString::fromLatin1(m.fromLobby));
    connect(b, &QPushButton::clicked, this, [this, msg] { PostToClient(msg); });
    postRow->addWidget(b);
  }
  top->addLayout(postRow);

  status_ = new QLabel(QStringLiteral("client not started"));
  top->addWidget(status_);
  log_ = new QListWidget;
  top->addWidget(log_, 1);

  client_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(&client_, &QProcess::readyReadStandardOutput, this,
          [this] { ForwardClientOutput(false); });
  connect(&client_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    ForwardClientOutput(true);
    const int shown = status == QProcess::NormalExit ? code : -1;
    Say(QStringLiteral("client-exit %1").arg(shown));
    status_->setText(QStringLiteral("client ended (%1)").arg(shown));
  });
  connect(&client_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    Say(QStringLiteral("client-error ") + client_.errorString());
    status_->setText(QStringLiteral("client failed to start: ") + client_.errorString());
  });

  link_.onMessage = [this](const qv::WindowMessage& m) { OnMessage(m); };
  // Creating the native window now gives the id before the window is shown,
  // so no message posted right after mapping can be missed.
  link_.SetOwnWindow(qv::X11LobbyLink::IdOf(this));
  windowHandle()->installEventFilter(this);
}

LobbyWindow::~LobbyWindow() {
  // The client goes with the stand-in, so that test runs leave nothing behind.
  disconnect(&client_, nullptr, this, nullptr);
  if (client_.state() != QProcess::NotRunning) {
    client_.terminate();
    if (!client_.waitForFinished(3000)) {
      client_.kill();
      client_.waitForFinished(3000);
    }
  }
}

bool LobbyWindow::eventFilter(QObject* watched, QEvent* event) {
  // An expose means the server has mapped the window: only now can others
  // find it and post to it.
  if (event->type() == QEvent::Expose && !readySaid_ && windowHandle()->isExposed()) {
    readySaid_ = true;
    Say(QStringLiteral("ready %1").arg(link_.OwnWindow()));
    if (options_.autoStart && !options_.clientArgs.isNull()) StartClient();
  }
  return QWidget::eventFilter(watched, event);
}

void LobbyWindow::StartClient() {
  if (client_.state() != QProcess::NotRunning) {
    Log(QStringLiteral("client already running"));
    return;
  }
  clientOut_.clear();
  // The lobby passes everything as one argument, fields separated by '$'.
  client_.setProgram(options_.clientPath);
  client_.setArguments({args_->text()});
  client_.start();
  if (client_.waitForStarted(5000)) {
    Say(QStringLiteral("client-started %1").arg(client_.processId()));
    status_->setText(QStringLiteral("client running, pid %1").arg(client_.processId()));
  }
}

uint32_t LobbyWindow::ClientWindow() {
  if (!options_.clientCaption.isEmpty()) return link_.FindWindow(options_.clientCaption);
  if (client_.state() != QProcess::Running) return 0;
  return FindWindowOfProcess(client_.processId());
}

void LobbyWindow::PostToClient(uint32_t msg) {
  const uint32_t target = ClientWindow();
  if (target && link_.PostMessage(target, qv::WindowMessage{msg, 0, 0})) {
    Say(QStringLiteral("sent ") + Hex(msg));
    Log(QStringLiteral("sent %1 to window %2").arg(Hex(msg)).arg(target));
  } else {
    Say(QStringLiteral("nowindow ") + Hex(msg));
    Log(QStringLiteral("no client window for %1").arg(Hex(msg)));
  }
}

void LobbyWindow::Command(const QString& line) {
  const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return;
  uint32_t msg = 0;
  if (words[0] == QLatin1String("post") && words.size() == 2 && ParseNumber(words[1], &msg)) {
    PostToClient(msg);
  } else if (words[0] == QLatin1String("start") && words.size() == 1) {
    StartClient();
  } else if (words[0] == QLatin1String("quit") && words.size() == 1) {
    QApplication::quit();
  } else {
    Say(QStringLiteral("error unknown command: ") + line.simplified());
  }
}

void LobbyWindow::OnMessage(const qv::WindowMessage& m) {
  const qv::LobbyMessage* known = qv::FindLobbyMessage(m.msg);
  const QString meaning =
      known ? QStringLiteral(" (%1)").arg(QString::fromLatin1(known->toLobby)) : QString();
  log_->addItem(QStringLiteral("%1%2 wParam=%3 lParam=%4")
                    .arg(Hex(m.msg), meaning)
                    .arg(m.wParam)
                    .arg(m.lParam));
  log_->scrollToBottom();
  Say(QStringLiteral("recv %1 %2 %3").arg(Hex(m.msg)).arg(m.wParam).arg(m.lParam));
}

void LobbyWindow::ForwardClientOutput(bool all) {
  clientOut_.append(client_.readAllStandardOutput());
  qsizetype nl;
  while ((nl = clientOut_.indexOf('\n')) >= 0) {
    Say(QStringLiteral("client: ") + QString::fromUtf8(clientOut_.left(nl)));
    clientOut_.remove(0, nl + 1);
  }
  if (all && !clientOut_.isEmpty())
    Say(QStringLiteral("client: ") + QString::fromUtf8(std::exchange(clientOut_, {})));
}

void LobbyWindow::Log(const QString& line) {
  log_->addItem(line);
  log_->scrollToBottom();
}

}  // namespace lobby

#include "lobby_window.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "client_window.h"
#include "platform/lobby_messages.h"
#include "say.h"

namespace lobby {

namespace {
// How often the lobby looks at the client's window, and how many looks pass
// before a hidden table is asked again whether a hand runs.
constexpr int kWatchMs = 250;
constexpr int kAskAgainTicks = 8;
// How long a client asked to close may take before it is ended.
constexpr int kCloseWaitMs = 5000;
constexpr int kMargin = 8;

// The account: the first field of the client's command line.
QString PlayerName(const QString& args) { return args.section(QLatin1Char('$'), 0, 0); }
}  // namespace

LobbyWindow::LobbyWindow(const Options& options) : options_(options) {
  setWindowTitle(options_.caption);
  new QVBoxLayout(this);
  BuildLobby();
  if (options_.debug) {
    BuildDebugControls();
    resize(460, 420);
  } else {
    setFixedSize(std::max(sizeHint().width(), 280), sizeHint().height());
  }

  client_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(&client_, &QProcess::readyReadStandardOutput, this,
          [this] { ForwardClientOutput(false); });
  connect(&client_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    ForwardClientOutput(true);
    closeWait_.stop();
    watch_.stop();
    const int shown = status == QProcess::NormalExit ? code : -1;
    Say(QStringLiteral("client-exit %1").arg(shown));
    if (status_) status_->setText(QStringLiteral("client ended (%1)").arg(shown));
    SetSeat(Seat::NoClient);
    ComeForward();
  });
  connect(&client_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    Say(QStringLiteral("client-error ") + client_.errorString());
    if (status_)
      status_->setText(QStringLiteral("client failed to start: ") + client_.errorString());
    SetSeat(Seat::NoClient);
  });
  watch_.setInterval(kWatchMs);
  connect(&watch_, &QTimer::timeout, this, [this] { WatchClient(); });
  closeWait_.setSingleShot(true);
  closeWait_.setInterval(kCloseWaitMs);
  connect(&closeWait_, &QTimer::timeout, this, [this] {
    if (client_.state() != QProcess::NotRunning) client_.terminate();
  });

  link_.onMessage = [this](const qv::WindowMessage& m) { OnMessage(m); };
  // Creating the native window now gives the id before the window is shown,
  // so no message posted right after mapping can be missed.
  link_.SetOwnWindow(qv::X11LobbyLink::IdOf(this));
  windowHandle()->installEventFilter(this);
  SetSeat(Seat::NoClient);
  KeepBeside();
}

void LobbyWindow::BuildLobby() {
  auto* top = static_cast<QVBoxLayout*>(layout());
  auto* title = new QLabel(options_.caption);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  top->addWidget(title);
  const QString name = PlayerName(options_.clientArgs);
  auto* player = new QLabel(QStringLiteral("玩家：") + name);
  player->setAlignment(Qt::AlignCenter);
  player->setVisible(!name.isEmpty());
  top->addWidget(player);
  state_ = new QLabel;
  state_->setAlignment(Qt::AlignCenter);
  state_->setWordWrap(true);
  top->addWidget(state_);

  auto* buttons = new QHBoxLayout;
  enter_ = new QPushButton(QStringLiteral("进入游戏"));
  enter_->setDefault(true);
  connect(enter_, &QPushButton::clicked, this, [this] { EnterGame(); });
  closeClient_ = new QPushButton(QStringLiteral("关闭游戏"));
  connect(closeClient_, &QPushButton::clicked, this, [this] { CloseClient(); });
  leaveLobby_ = new QPushButton(QStringLiteral("退出大厅"));
  connect(leaveLobby_, &QPushButton::clicked, this, [this] { close(); });
  showTable_ = new QPushButton(QStringLiteral("显示牌桌"));
  showTable_->hide();
  connect(showTable_, &QPushButton::clicked, this, [this] { ShowTable(); });
  for (QPushButton* b : {showTable_, enter_, closeClient_, leaveLobby_}) buttons->addWidget(b);
  top->addLayout(buttons);
}

void LobbyWindow::BuildDebugControls() {
  auto* top = static_cast<QVBoxLayout*>(layout());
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
  clientWindow_ = 0;
  clientArea_ = 0;
  askedTicks_ = -1;
  // The lobby passes everything as one argument, fields separated by '$'.
  client_.setProgram(options_.clientPath);
  client_.setArguments({args_ ? args_->text() : options_.clientArgs});
  client_.start();
  if (client_.waitForStarted(5000)) {
    Say(QStringLiteral("client-started %1").arg(client_.processId()));
    if (status_)
      status_->setText(QStringLiteral("client running, pid %1").arg(client_.processId()));
    SetSeat(Seat::Entering);
    // The debug tool only does what it is told.
    if (!options_.debug) watch_.start();
  }
}

uint32_t LobbyWindow::ClientWindow() {
  if (!options_.clientCaption.isEmpty()) return link_.FindWindow(options_.clientCaption);
  if (client_.state() != QProcess::Running) return 0;
  // The table is the client's largest window; once hidden it is found no
  // more, so the last one seen is kept while it exists.
  uint64_t area = 0;
  const uint32_t found = FindWindowOfProcess(client_.processId(), &area);
  if (!WindowAlive(clientWindow_)) clientWindow_ = 0;
  if (found && (!clientWindow_ || area >= clientArea_)) {
    clientWindow_ = found;
    clientArea_ = area;
  }
  return clientWindow_;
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
  if (words[0] == QLatin1String("post") && !options_.debug) {
    Say(QStringLiteral("error post needs --debug"));
  } else if (words[0] == QLatin1String("post") && words.size() == 2 &&
             ParseNumber(words[1], &msg)) {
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
  Log(QStringLiteral("%1%2 wParam=%3 lParam=%4")
          .arg(Hex(m.msg), meaning)
          .arg(m.wParam)
          .arg(m.lParam));
  Say(QStringLiteral("recv %1 %2 %3").arg(Hex(m.msg)).arg(m.wParam).arg(m.lParam));
  // The answer to the hand query about a hidden table: no hand runs, so the
  // player has left the table (not only hidden it with the hide-all key).
  if (m.msg == qv::kLobbyLeave && askedTicks_ >= 0 && seat_ == Seat::Seated &&
      !WindowViewable(clientWindow_)) {
    askedTicks_ = -1;
    SetSeat(Seat::Away);
    ComeForward();
  }
  // A hand runs at the hidden table: only hidden, by the hide-all key.
  if (m.msg == qv::kLobbyInGame && seat_ == Seat::Seated && !WindowViewable(clientWindow_))
    OfferTable(true);
}

void LobbyWindow::SetSeat(Seat seat) {
  seat_ = seat;
  static const char* const kSaid[] = {"no-client", "entering", "seated", "away"};
  Say(QStringLiteral("lobby ") + QLatin1String(kSaid[static_cast<int>(seat)]));
  switch (seat) {
    case Seat::NoClient:
      state_->setText(QStringLiteral("游戏没有运行"));
      break;
    case Seat::Entering:
      state_->setText(QStringLiteral("正在进入游戏…"));
      break;
    case Seat::Seated:
      state_->setText(QStringLiteral("游戏中"));
      break;
    case Seat::Away:
      state_->setText(QStringLiteral("您已离开牌桌：可以再次进入游戏，或关闭游戏"));
      break;
  }
  if (seat != Seat::Seated) showTable_->hide();
  enter_->setEnabled(seat == Seat::NoClient || seat == Seat::Away);
  closeClient_->setVisible(seat == Seat::Away);
  leaveLobby_->setVisible(seat == Seat::NoClient);
  SayButtons();
}

void LobbyWindow::SayButtons() {
  // Where each button that can be pressed now stands on the screen, for the
  // scripts that press them with the mouse.
  layout()->activate();
  for (QPushButton* b : {showTable_, enter_, closeClient_, leaveLobby_}) {
    if (b->isHidden() || !b->isEnabled()) continue;
    const QPoint at = b->mapToGlobal(b->rect().center());
    Say(QStringLiteral("button %1 %2 %3").arg(b->text()).arg(at.x()).arg(at.y()));
  }
}

void LobbyWindow::WatchClient() {
  const uint32_t w = ClientWindow();
  if (!w) return;  // not on screen yet
  if (WindowViewable(w)) {
    askedTicks_ = -1;
    if (seat_ != Seat::Seated) {
      SetSeat(Seat::Seated);
      KeepBeside();
    }
    OfferTable(false);
    return;
  }
  if (seat_ != Seat::Seated) return;
  // The table has left the screen: the player left it, or only hid it.
  if (askedTicks_ < 0 || ++askedTicks_ >= kAskAgainTicks) {
    askedTicks_ = 0;
    PostToClient(qv::kLobbyInGame);
  }
}

void LobbyWindow::OfferTable(bool hidden) {
  if (showTable_->isHidden() != hidden) return;
  showTable_->setVisible(hidden);
  Say(hidden ? QStringLiteral("table hidden") : QStringLiteral("table shown"));
  SayButtons();
}

void LobbyWindow::ShowTable() {
  // Mapped and raised, as a task bar asks a window manager to; without one
  // the client takes the map for its restore.
  const uint32_t w = ClientWindow();
  if (w && link_.Restore(w))
    Say(QStringLiteral("asked to show the table"));
  else
    Say(QStringLiteral("no table to show"));
}

void LobbyWindow::EnterGame() {
  if (client_.state() == QProcess::NotRunning) {
    StartClient();
    return;
  }
  if (seat_ != Seat::Away) return;
  // The client connects again at the lobby's "connect now".
  PostToClient(qv::kLobbyLoginPending);
  SetSeat(Seat::Entering);
  KeepBeside();
}

void LobbyWindow::CloseClient() {
  if (client_.state() == QProcess::NotRunning) return;
  // Closed like any window, so that the client ends in order; ended if it
  // does not.
  if (AskToClose(ClientWindow())) {
    Say(QStringLiteral("asked the client to close"));
    closeWait_.start();
  } else {
    client_.terminate();
  }
}

void LobbyWindow::KeepBeside() {
  // The table sits at the screen's top left: the lobby keeps to the far
  // corner, out of its way.
  if (options_.debug) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  move(free.right() - frameGeometry().width() - kMargin - SlotShift(),
       free.bottom() - frameGeometry().height() - kMargin);
  SayButtons();
}

int LobbyWindow::SlotShift() const { return options_.slot * (frameGeometry().width() + kMargin); }

void LobbyWindow::ComeForward() {
  if (options_.debug) return;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    move(free.center() -
         QPoint(frameGeometry().width() / 2 + SlotShift(), frameGeometry().height() / 2));
  }
  showNormal();
  raise();
  activateWindow();
  SayButtons();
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
  if (!log_) return;
  log_->addItem(line);
  log_->scrollToBottom();
}

}  // namespace lobby

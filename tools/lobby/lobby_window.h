#pragma once
// The stand-in's window: a small lobby that starts the client, keeps out of
// the table's way while the player is seated and comes forward when the
// player leaves, to sit again or close the client. With the debug switch it
// also lists the window messages it receives and posts any message to the
// client's main window.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/x11_lobby_link.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lobby {

struct Options {
  QString caption;
  QString clientPath;
  QString clientArgs;
  QString clientCaption;  // empty: find the client's window by its process id
  bool autoStart = true;
  bool debug = false;  // the command line, the post buttons and the message log
  int slot = 0;        // places leftwards of the first lobby's, for a second one
};

// Where the player stands, as the lobby sees it.
enum class Seat { NoClient, Entering, Seated, Away };

class LobbyWindow : public QWidget {
 public:
  explicit LobbyWindow(const Options& options);
  ~LobbyWindow() override;

  void StartClient();
  void PostToClient(uint32_t msg);
  // One line of the scripting channel on stdin.
  void Command(const QString& line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLobby();
  void BuildDebugControls();
  uint32_t ClientWindow();
  void OnMessage(const qv::WindowMessage& m);
  void ForwardClientOutput(bool all);
  void Log(const QString& line);
  // The lobby's own view of the player: what it shows and offers.
  void SetSeat(Seat seat);
  void WatchClient();
  void EnterGame();
  void CloseClient();
  void SayButtons();
  void KeepBeside();
  void ComeForward();
  // How far left of the first lobby's place this one stands.
  int SlotShift() const;
  // The seated table hidden (the hide-all key): offer to show it again, as
  // a task bar would, where nothing else brings it back.
  void OfferTable(bool hidden);
  void ShowTable();

  Options options_;
  qv::X11LobbyLink link_;
  QProcess client_;
  QByteArray clientOut_;
  bool readySaid_ = false;
  Seat seat_ = Seat::NoClient;
  uint32_t clientWindow_ = 0;  // remembered: a hidden window is not found again
  uint64_t clientArea_ = 0;
  int askedTicks_ = -1;  // ticks since the hand query, -1: not asked
  QTimer watch_;
  QTimer closeWait_;
  QLabel* state_ = nullptr;
  QPushButton* enter_ = nullptr;
  QPushButton* closeClient_ = nullptr;
  QPushButton* leaveLobby_ = nullptr;
  QPushButton* showTable_ = nullptr;
  QLineEdit* args_ = nullptr;
  QListWidget* log_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace lobby

#pragma once
// The stand-in's window: starts the client, lists the window messages it
// receives and posts messages to the client's main window.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QWidget>

#include "platform/x11_lobby_link.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace lobby {

struct Options {
  QString caption;
  QString clientPath;
  QString clientArgs;
  QString clientCaption;  // empty: find the client's window by its process id
  bool autoStart = true;
};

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
  uint32_t ClientWindow();
  void OnMessage(const qv::WindowMessage& m);
  void ForwardClientOutput(bool all);
  void Log(const QString& line);

  Options options_;
  qv::X11LobbyLink link_;
  QProcess client_;
  QByteArray clientOut_;
  bool readySaid_ = false;
  QLineEdit* args_;
  QListWidget* log_;
  QLabel* status_;
};

}  // namespace lobby

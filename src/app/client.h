#pragma once
// The root object: owns the runtime and its platform services, the windows and
// one object per part, and wires each part to the parts above it. There are no
// other mutable globals, so a test builds a fresh Client on fake services.
#include <QString>
#include <memory>

#include "app/conductor.h"
#include "claims/claims.h"
#include "desk/windows.h"
#include "interaction/interaction.h"
#include "media/media.h"
#include "platform/plain_text.h"
#include "platform/runtime.h"
#include "platform/topmost_windows.h"

namespace qv {

class MainForm;
class TerminationSignals;

class Client : public Runtime {
 public:
  explicit Client(const Services& services);
  ~Client();

  GameState game;
  Windows windows;
  std::unique_ptr<MainForm> mainForm;
  Media media;
  Session session;
  Chat chat;
  Match match;
  Shop shop;
  Table table;
  Claims claims;
  Spectator spectator;
  Interaction interaction;
  Conductor conductor;
  // The notices shown on top stay above the windows that open after them.
  TopmostWindows topmost;
  // Tooltips show their text literally, never as markup.
  PlainToolTips plainToolTips;

  // Loads the main window: the start-up from the command line.
  void Start(const QString& commandLine);
  // From now on until the result is gone, SIGTERM, SIGINT and SIGHUP end the
  // client as the main window's closing does, at an event boundary.
  std::unique_ptr<TerminationSignals> CatchTerminationSignals();

 private:
  Context Ctx();
  void WireEvents();
};

}  // namespace qv

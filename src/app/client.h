#pragma once
// The root object: owns the platform services, the windows and one object per
// subsystem. There are no other mutable globals, so a test builds a fresh
// Client on fake services.
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat.h"
#include "claims/claims.h"
#include "interaction/interaction.h"
#include "match/match.h"
#include "media/media.h"
#include "platform/ender.h"
#include "platform/services.h"
#include "session/session.h"
#include "shop/shop.h"
#include "spectator/spectator.h"
#include "table/table.h"

namespace qv {

class ExitForm;
class MainForm;
class OtherExitForm;
class ReconnectWindow;

class Client {
 public:
  explicit Client(const Services& services);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  Services svc;
  std::unique_ptr<MainForm> mainForm;
  Media media;
  Table table;
  Claims claims;
  Spectator spectator;
  Interaction interaction;
  Chat chat;
  Shop shop;
  Match match;
  Session session;

  // The secondary windows: created (loaded) on first use, unloaded on request.
  ExitForm& frmExit();
  OtherExitForm& frmOtherExit();
  ReconnectWindow& frmReconnect();
  bool ExitLoaded() const { return exit_ != nullptr; }
  bool OtherExitLoaded() const { return otherExit_ != nullptr; }
  bool ReconnectLoaded() const { return reconnect_ != nullptr; }
  void UnloadExit();
  void UnloadOtherExit();
  void UnloadReconnect();

  // Ends the program through the ender service; nothing after it runs. An
  // end forced by an error exits with a non-zero status.
  [[noreturn]] void End(const std::string& reason, EndStatus status = EndStatus::Normal);

  // Runs work at an event boundary: an error no procedure trapped is shown
  // and ends the program.
  void AtBoundary(const std::function<void()>& work);

  // Input from the player or the lobby. While a handler waits (WaitSec runs
  // other events), input is held and runs after that handler has returned,
  // so that no input handler starts in the middle of another.
  void Input(std::function<void()> work);
  // Marks a handler's wait; Input arriving meanwhile is held.
  class WaitScope {
   public:
    explicit WaitScope(Client& c) : c_(c) { ++c_.waiting_; }
    ~WaitScope() { --c_.waiting_; }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

   private:
    Client& c_;
  };

  // Loads the main window: the start-up from the command line.
  void Start(const QString& commandLine);

 private:
  void WireEvents();
  // Unloads a window: hidden at once, deleted by the event loop once its own
  // handler has returned, and by the Client's end at the latest.
  template <typename W>
  void Unload(std::unique_ptr<W>& w);
  std::vector<QPointer<QObject>> unloaded_;
  void RunHeldInput();
  int boundaryDepth_ = 0;
  int waiting_ = 0;
  std::deque<std::function<void()>> heldInput_;
  std::unique_ptr<ExitForm> exit_;
  std::unique_ptr<OtherExitForm> otherExit_;
  std::unique_ptr<ReconnectWindow> reconnect_;
};

}  // namespace qv

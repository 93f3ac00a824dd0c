#pragma once
// The root object: owns the platform services, the windows and one object per
// subsystem. There are no other mutable globals, so a test builds a fresh
// Client on fake services.
#include <functional>
#include <memory>
#include <string>

#include "chat/chat.h"
#include "interaction/interaction.h"
#include "match/match.h"
#include "media/media.h"
#include "platform/services.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

class MainForm;
class OtherExitForm;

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
  Interaction interaction;
  Chat chat;
  Shop shop;
  Match match;
  Session session;

  // The session-end window, created on first use.
  OtherExitForm& frmOtherExit();

  // Ends the program through the ender service; nothing after it runs.
  [[noreturn]] void End(const std::string& reason);

  // Runs work at an event boundary: an error no procedure trapped is shown
  // and ends the program, as the original runtime did.
  void AtBoundary(const std::function<void()>& work);

  // Loads the main window: the start-up from the command line.
  void Start(const QString& commandLine);

 private:
  void WireEvents();
  std::unique_ptr<OtherExitForm> otherExit_;
};

}  // namespace qv

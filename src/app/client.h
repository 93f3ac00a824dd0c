#pragma once
// The root object: owns the platform services, the windows and one object per
// subsystem. There are no other mutable globals, so a test builds a fresh
// Client on fake services.
#include <functional>
#include <memory>
#include <string>

#include "media/media.h"
#include "platform/services.h"
#include "session/session.h"

namespace qv {

class MainForm;

class Client {
 public:
  explicit Client(const Services& services);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  Services svc;
  std::unique_ptr<MainForm> mainForm;
  Session session;
  Media media;

  // Ends the program through the ender service; nothing after it runs.
  [[noreturn]] void End(const std::string& reason);

  // Runs work at an event boundary: an error no procedure trapped is shown
  // and ends the program, as the original runtime did.
  void AtBoundary(const std::function<void()>& work);

  // Shows the main window.
  void Start();

 private:
  void WireEvents();
};

}  // namespace qv

#pragma once
// What every part of the client runs on: the platform services, the event
// boundary with its trap for untrapped errors, the program's end, and the
// hold on input while a handler waits.
#include <deque>
#include <functional>
#include <string>

#include "platform/ender.h"
#include "platform/services.h"

namespace qv {

class Runtime {
 public:
  explicit Runtime(const Services& services) : svc(services) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Services svc;

  // Ends the program through the ender service; nothing after it runs. An
  // end forced by an error exits with a non-zero status.
  [[noreturn]] void End(const std::string& reason, EndStatus status = EndStatus::Normal);

  // Runs work at an event boundary: an error no procedure trapped is shown
  // and ends the program.
  void AtBoundary(const std::function<void()>& work);

  // Input from the player or the lobby. While a handler waits (it lets other
  // events run), input is held and runs after that handler has returned, so
  // that no input handler starts in the middle of another.
  void Input(std::function<void()> work);
  // Marks a handler's wait; Input arriving meanwhile is held.
  class WaitScope {
   public:
    explicit WaitScope(Runtime& rt) : rt_(rt) { ++rt_.waiting_; }
    ~WaitScope() { --rt_.waiting_; }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

   private:
    Runtime& rt_;
  };

 private:
  void RunHeldInput();
  int boundaryDepth_ = 0;
  int waiting_ = 0;
  std::deque<std::function<void()>> heldInput_;
};

}  // namespace qv

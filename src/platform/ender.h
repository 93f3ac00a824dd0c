#pragma once
// Ending the program. End stops the process at once, without unloading
// anything, so no half-torn-down window can run a handler; tests use a
// double that only records the call.
#include <string>

namespace qv {

// How the program ended, for whoever started it: the lobby tells a crash
// from a normal end by the exit status.
enum class EndStatus { Normal = 0, Error = 1 };

class Ender {
 public:
  virtual ~Ender() = default;
  virtual void End(const std::string& reason, EndStatus status) = 0;
};

class RealEnder : public Ender {
 public:
  void End(const std::string& reason, EndStatus status) override;
};

}  // namespace qv

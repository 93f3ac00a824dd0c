#pragma once
// Ending the program. End stops the process at once, without unloading
// anything, so no half-torn-down window can run a handler; tests use a
// double that only records the call.
#include <string>

namespace qv {

class Ender {
 public:
  virtual ~Ender() = default;
  virtual void End(const std::string& reason) = 0;
};

class RealEnder : public Ender {
 public:
  void End(const std::string& reason) override;
};

}  // namespace qv

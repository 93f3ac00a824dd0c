#pragma once
// Ending the program. The original's End stops the process at once, without
// unloading anything; tests use a double that only records the call.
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

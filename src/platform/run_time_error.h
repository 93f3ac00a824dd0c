#pragma once
// The program's run-time errors. Data from the server that would index past an
// array, or a conversion that overflows, raises RunTimeError; each procedure's
// trap decides what follows (go on, or restore the lobby and end).
#include <stdexcept>
#include <string>

namespace qv {

enum class ErrNo : int {
  InvalidCall = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  ObjectMissing = 91,
};

class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(ErrNo number, const std::string& what) : std::runtime_error(what), number_(number) {}
  ErrNo number() const { return number_; }

 private:
  ErrNo number_;
};

// Thrown by End() so that nothing after it runs; caught silently at the event
// boundary. Deliberately not a RunTimeError: no trap may swallow it.
struct ProgramEnded {
  std::string reason;
};

[[noreturn]] inline void RaiseSubscript(long index, long lo, long hi) {
  throw RunTimeError(ErrNo::SubscriptOutOfRange, "subscript " + std::to_string(index) +
                                                     " outside " + std::to_string(lo) + ".." +
                                                     std::to_string(hi));
}

[[noreturn]] inline void RaiseOverflow(long long value) {
  throw RunTimeError(ErrNo::Overflow, "overflow: " + std::to_string(value));
}

[[noreturn]] inline void RaiseTypeMismatch(const std::string& what) {
  throw RunTimeError(ErrNo::TypeMismatch, "type mismatch: " + what);
}

}  // namespace qv

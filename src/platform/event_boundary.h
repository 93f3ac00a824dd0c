#pragma once
// Every piece of work starts at an event boundary (timer tick, socket data,
// input, lobby message). The boundary keeps exceptions from reaching Qt.
#include <functional>
#include <string>

namespace qv {

using UntrappedHandler = std::function<void(const std::string& what)>;

// Runs work. ProgramEnded is swallowed (the ender has already acted); any
// other exception is an untrapped error and goes to onUntrapped, which the
// client points at "show the error and end".
void RunAtBoundary(const std::function<void()>& work, const UntrappedHandler& onUntrapped);

}  // namespace qv

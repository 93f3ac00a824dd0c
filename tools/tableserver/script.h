#pragma once
// Script mode: instead of playing, the server replays a fixed list of steps
// on a connection and records every frame the client sends.
//
// One step a line; '#' starts a comment:
//   send <544 hex digits>                     a whole frame
//   send id=N [seat=N] [token=N] [v=a,b,c,d] [seq=a,b] [@OFF=hexbytes]...
//                                             a frame from fields (values big-endian)
//   expect id=N [v3=N] [timeout=MS]           wait for such a frame from the client
//   wait MS                                   pause
//   close                                     hang up
// Keep-alives (24) never satisfy an expect unless it asks for id 24.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "scheduler.h"
#include "table.h"
#include "wire.h"

namespace qts {

struct ScriptStep {
  enum Kind { Send, Expect, Wait, Close } kind = Send;
  Frame frame{};
  int id = 0;
  int v3 = -1;     // expect: required Value(3), -1 = any
  int ms = 10000;  // expect: time-out; wait: pause
};

// Parses a whole script; on failure `error` names the line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

class ScriptPlayer {
 public:
  ScriptPlayer(Scheduler& scheduler, Table::Output out,
               std::function<void(const std::string&)> print);
  ~ScriptPlayer();
  bool Load(const std::string& scriptPath, const std::string& recordPath, std::string& error);
  void SetSteps(std::vector<ScriptStep> steps) { steps_ = std::move(steps); }
  void Start();
  void OnClientFrame(const Frame& f);
  void OnDisconnect();
  bool Done() const { return done_; }
  const std::vector<Frame>& Received() const { return received_; }

 private:
  void Run();
  void Finish(const std::string& why);

  Scheduler& scheduler_;
  Table::Output out_;
  std::function<void(const std::string&)> print_;
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  bool waiting_ = false;  // an expect is open
  bool done_ = false;
  Scheduler::Id timer_ = 0;
  std::vector<Frame> received_;
  size_t matchedUpTo_ = 0;  // received frames already looked at by expects
  std::ofstream record_;
};

}  // namespace qts

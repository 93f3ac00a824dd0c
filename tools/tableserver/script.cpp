/*
 * Parses a line-based script into steps and plays them on one connection. Run walks the steps in
 * order without blocking: a send goes out at once, a wait arms a scheduler timer that calls Run
 * again, and an expect scans the frames received so far. If none matches, the expect arms a
 * time-out and returns until OnClientFrame brings a new frame. Finish and OnDisconnect both set
 * done_, which stops Run, and only the first of them prints a reason.
 */
#include "script.h"

#include <sstream>

namespace qts {

namespace {

bool ToInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    // Base 0 takes decimal, 0x hex and leading-0 octal, so "010" reads as 8. Trailing text such as
    // "12a" fails the length check, and empty or out-of-range input throws and gives false.
    out = std::stoi(s, &used, 0);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool ParseList(const std::string& s, std::vector<int>& out) {
  std::stringstream in(s);
  std::string item;
  // An empty item, as in "1,,2", fails ToInt and so fails the whole list; a trailing comma adds no
  // item, and an empty string gives an empty list.
  while (std::getline(in, item, ',')) {
    int v;
    if (!ToInt(item, v)) return false;
    out.push_back(v);
  }
  return true;
}

bool ParseSendFields(std::istringstream& in, Frame& f, std::string& error) {
  // Starts from an all-zero frame, so every field not named stays 0; a key given twice keeps its
  // last value.
  f = Frame{};
  std::string field;
  bool haveId = false;
  while (in >> field) {
    const size_t eq = field.find('=');
    if (eq == std::string::npos) return error = "expected key=value, got " + field, false;
    const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
    int n = 0;
    std::vector<int> list;
    if (key == "id" && ToInt(value, n)) {
      // The id is big-endian in bytes 2 and 3: id=300 writes 01 2C.
      f[2] = static_cast<uint8_t>(n >> 8);
      f[3] = static_cast<uint8_t>(n);
      haveId = true;
    } else if (key == "seat" && ToInt(value, n)) {
      f[6] = static_cast<uint8_t>(n);
    } else if (key == "token" && ToInt(value, n)) {
      f[7] = static_cast<uint8_t>(n);
    } else if (key == "v" && ParseList(value, list) && list.size() <= 4) {
      for (size_t i = 0; i < list.size(); ++i) SetValue(f, static_cast<int>(i), list[i]);
    } else if (key == "seq" && ParseList(value, list) && list.size() == 2) {
      f[260] = static_cast<uint8_t>(list[0]);
      f[261] = static_cast<uint8_t>(list[1]);
    } else if (key.size() > 1 && key[0] == '@' && ToInt(key.substr(1), n) && n >= 0 &&
               value.size() % 2 == 0 &&
               n + static_cast<int>(value.size() / 2) <= static_cast<int>(f.size())) {
      // Two hex digits a byte, each pair read with a 0x prefix: @16=0a0B sets byte 16 to 10 and
      // byte 17 to 11.
      for (size_t i = 0; i < value.size(); i += 2) {
        int b;
        if (!ToInt("0x" + value.substr(i, 2), b)) return error = "bad bytes " + value, false;
        f[n + i / 2] = static_cast<uint8_t>(b);
      }
    } else {
      return error = "bad field " + field, false;
    }
  }
  // Fields may come in any order, but a send needs an id.
  if (!haveId) return error = "send without id", false;
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Every line is counted, blank and comment lines too, so an error names the line as it stands
    // in the file.
    ++number;
    const size_t hash = line.find('#');
    // Everything from '#' on is dropped, including a '#' inside a field's value.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    ScriptStep step;
    std::string why;
    bool ok = true;
    if (word == "send") {
      step.kind = ScriptStep::Send;
      std::string first;
      // The position is saved so that, when the first word turns out to be a key=value field, the
      // stream is rewound and the field parser reads that word again.
      std::streampos start = in.tellg();
      if ((in >> first) && first.find('=') == std::string::npos) {
        ok = ParseHex(first, step.frame);
        if (!ok) why = "a frame is 544 hex digits";
      } else {
        in.clear();
        in.seekg(start);
        ok = ParseSendFields(in, step.frame, why);
      }
    } else if (word == "expect") {
      step.kind = ScriptStep::Expect;
      std::string field;
      bool haveId = false;
      while (ok && in >> field) {
        const size_t eq = field.find('=');
        const std::string key = field.substr(0, eq),
                          value = eq == std::string::npos ? "" : field.substr(eq + 1);
        // A field without '=' gets an empty value, which ToInt rejects, so the step fails.
        if (key == "id")
          ok = haveId = ToInt(value, step.id);
        else if (key == "v3")
          ok = ToInt(value, step.v3);
        else if (key == "timeout")
          ok = ToInt(value, step.ms);
        else
          ok = false;
        if (!ok) why = "bad field " + field;
      }
      if (ok && !haveId) ok = false, why = "expect without id";
    } else if (word == "wait") {
      step.kind = ScriptStep::Wait;
      std::string ms;
      // A negative pause is rejected.
      ok = (in >> ms) && ToInt(ms, step.ms) && step.ms >= 0;
      if (!ok) why = "wait needs milliseconds";
    } else if (word == "close") {
      step.kind = ScriptStep::Close;
    } else {
      ok = false;
      why = "unknown step " + word;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    steps.push_back(step);
  }
  return true;
}

ScriptPlayer::ScriptPlayer(Scheduler& scheduler, Table::Output out,
                           std::function<void(const std::string&)> print)
    : scheduler_(scheduler), out_(std::move(out)), print_(std::move(print)) {}

ScriptPlayer::~ScriptPlayer() {
  // Cancels a pending timer, whose callback captures this, so it never runs after the player is
  // gone.
  if (timer_) scheduler_.Cancel(timer_);
}

bool ScriptPlayer::Load(const std::string& scriptPath, const std::string& recordPath,
                        std::string& error) {
  std::ifstream in(scriptPath);
  if (!in) return error = "cannot read " + scriptPath, false;
  std::stringstream text;
  text << in.rdbuf();
  // Steps are appended to steps_, so a second Load adds its script after the first.
  if (!ParseScript(text.str(), steps_, error)) return false;
  if (!recordPath.empty()) {
    // Opened for appending, so the frames of several connections follow one another in one file.
    record_.open(recordPath, std::ios::app);
    if (!record_) return error = "cannot write " + recordPath, false;
  }
  return true;
}

void ScriptPlayer::Start() { Run(); }

void ScriptPlayer::Run() {
  while (!done_ && next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_];
    switch (step.kind) {
      case ScriptStep::Send:
        // next_ moves past each step before the step acts, so a later Run, from the wait timer or
        // a new frame, resumes at the following step.
        ++next_;
        out_.send(step.frame);
        break;
      case ScriptStep::Close:
        ++next_;
        return Finish("closed by the script");
      case ScriptStep::Wait:
        ++next_;
        timer_ = scheduler_.After(step.ms, [this]() {
          timer_ = 0;
          Run();
        });
        return;
      case ScriptStep::Expect: {
        // matchedUpTo_ only grows, so a frame skipped by one expect is never offered to a later
        // one: with 24, 10, 12 received and expect id=12, the scan passes 24 and 10 and the match
        // uses 12.
        for (; matchedUpTo_ < received_.size(); ++matchedUpTo_) {
          const ClientFrame c = Decode(received_[matchedUpTo_]);
          const bool keepAlive = c.id == qv::CMD_KEEPALIVE && step.id != qv::CMD_KEEPALIVE;
          if (!keepAlive && c.id == step.id && (step.v3 < 0 || c.value[3] == step.v3)) break;
        }
        // The matched frame is used up, and a time-out armed by an earlier pass of this expect is
        // cancelled.
        if (matchedUpTo_ < received_.size()) {
          ++matchedUpTo_;
          ++next_;
          waiting_ = false;
          if (timer_) scheduler_.Cancel(timer_);
          timer_ = 0;
          break;
        }
        // The time-out is armed once for each expect: later frames that still do not match run
        // this again but keep the first deadline.
        if (!waiting_) {
          waiting_ = true;
          timer_ = scheduler_.After(step.ms, [this, id = step.id]() {
            timer_ = 0;
            Finish("timed out waiting for id " + std::to_string(id));
          });
        }
        return;
      }
    }
  }
  if (!done_ && next_ >= steps_.size()) {
    done_ = true;
    print_("script: done");
  }
}

void ScriptPlayer::Finish(const std::string& why) {
  if (done_) return;
  done_ = true;
  print_("script: " + why);
  if (out_.close) out_.close();
}

void ScriptPlayer::OnClientFrame(const Frame& f) {
  received_.push_back(f);
  // Flushed after every frame, so the record holds everything received up to a hang-up.
  if (record_.is_open()) record_ << Hex(f) << '\n' << std::flush;
  // Frames that arrive while no expect is open are only stored; the next expect scans them.
  if (waiting_) Run();
}

void ScriptPlayer::OnDisconnect() {
  if (!done_) {
    done_ = true;
    print_("script: the client hung up");
  }
  if (timer_) scheduler_.Cancel(timer_);
  timer_ = 0;
  // Empties send and close, so nothing writes to the closed socket afterwards.
  out_ = {};
}

}  // namespace qts

#pragma once
// The signals by which others ask the program to end (SIGTERM from kill, a
// service manager or timeout; SIGINT from Ctrl-C; SIGHUP at the session's
// end) become a call on the event loop. The handler only writes the signal's
// number into a pipe whose other end a socket notifier watches, so the call
// runs like any other event, inside a modal box's or a wait's nested loop as
// well. A signal the program was started with ignored (nohup, a background
// job) stays ignored. One instance at a time.
#include <QObject>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace qv {

class TerminationSignals : public QObject {
 public:
  static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

  explicit TerminationSignals(std::function<void(int signum)> onSignal);
  // The dispositions found at the start come back.
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // Whether the signal is caught (false when it was ignored at the start).
  bool Catches(int signum) const;

 private:
  void Read();

  std::function<void(int)> onSignal_;
  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::array<bool, kSignals.size()> caught_{};
};

}  // namespace qv

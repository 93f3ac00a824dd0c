#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace qv {

namespace {
// The pipe's writing end, for the handler; -1 while nothing listens.
volatile sig_atomic_t writeFd = -1;

void OnSignal(int signum) {
  // Only what is safe in a handler: one write that never blocks.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signum);
  if (writeFd >= 0) {
    const ssize_t n = write(writeFd, &byte, 1);
    static_cast<void>(n);  // a full pipe has the signal waiting already
  }
  errno = saved;
}
}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
  // Close-on-exec: the programs the client starts must not hold the pipe.
  if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
  writeFd = fds_[1];
  for (size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction now {};
    sigaction(kSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) continue;
    now.sa_handler = &OnSignal;
    sigemptyset(&now.sa_mask);
    // Calls the signal interrupts go on.
    now.sa_flags = SA_RESTART;
    caught_[i] = sigaction(kSignals[i], &now, nullptr) == 0;
  }
}

TerminationSignals::~TerminationSignals() {
  for (size_t i = 0; i < kSignals.size(); ++i)
    if (caught_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
  writeFd = -1;
  delete notifier_;
  for (int fd : fds_)
    if (fd >= 0) close(fd);
}

bool TerminationSignals::Catches(int signum) const {
  for (size_t i = 0; i < kSignals.size(); ++i)
    if (kSignals[i] == signum) return caught_[i];
  return false;
}

void TerminationSignals::Read() {
  unsigned char got[16];
  const ssize_t n = read(fds_[0], got, sizeof got);
  for (ssize_t i = 0; i < n; ++i) onSignal_(got[i]);
}

}  // namespace qv

#include "line_reader.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <utility>

namespace lobby {

LineReader::LineReader(int fd, std::function<void(const QString&)> onLine, QObject* parent)
    : QObject(parent),
      fd_(fd),
      onLine_(std::move(onLine)),
      notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
  connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadSome(); });
}

void LineReader::ReadSome() {
  char buf[4096];
  // One read per notification: the descriptor is readable, so it does not block.
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    // End of input: a last unterminated line still counts; then stop
    // listening, or the notifier would fire for ever.
    notifier_->setEnabled(false);
    if (!pending_.isEmpty()) onLine_(QString::fromUtf8(std::exchange(pending_, {})));
    return;
  }
  pending_.append(buf, static_cast<qsizetype>(n));
  qsizetype nl;
  while ((nl = pending_.indexOf('\n')) >= 0) {
    QByteArray line = pending_.left(nl);
    pending_.remove(0, nl + 1);
    if (line.endsWith('\r')) line.chop(1);
    onLine_(QString::fromUtf8(line));
  }
}

}  // namespace lobby

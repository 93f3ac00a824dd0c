// Stand-ins until the network transfer is built: every GET fails at once.
#include "platform/qt_http_get.h"

namespace qv {

void QtHttpGet::Get(const QUrl&, qint64, Sink sink) {
  if (sink.onDone) sink.onDone(0, false, QStringLiteral("no transfer"));
}
void QtHttpGet::Abort() {}
bool QtHttpGet::Running() const { return false; }

}  // namespace qv

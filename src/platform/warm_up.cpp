#include "platform/warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>

namespace qv {

// The configuration loaded here becomes the process's current one; Qt's font
// database takes it instead of loading its own.
FontConfigWarmUp::FontConfigWarmUp() : loader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { Join(); }

void FontConfigWarmUp::Join() {
  if (loader_.joinable()) loader_.join();
}

// The process has one session-bus connection; whoever asks first makes it,
// and later askers are handed the same one.
SessionBusWarmUp::SessionBusWarmUp() : connector_([] { QDBusConnection::sessionBus(); }) {}

SessionBusWarmUp::~SessionBusWarmUp() {
  if (connector_.joinable()) connector_.join();
}

}  // namespace qv

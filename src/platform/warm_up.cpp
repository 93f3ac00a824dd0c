#include "platform/warm_up.h"

#include <fontconfig/fontconfig.h>

namespace qv {

// The configuration loaded here becomes the process's current one; Qt's font
// database takes it instead of loading its own.
FontConfigWarmUp::FontConfigWarmUp() : loader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { Join(); }

void FontConfigWarmUp::Join() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace qv

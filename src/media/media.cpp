/*
 * Keeps the program folder and creates the shared animation only when first asked for.
 */
#include "media/media.h"

namespace qv {

Media::Media(const QString& appDir) : appDir_(appDir) {}
Media::~Media() = default;

Animation& Media::AniObj() {
  if (!ani_) ani_ = std::make_unique<Animation>();
  return *ani_;
}

}  // namespace qv

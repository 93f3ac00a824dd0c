#include "media/media.h"

#include "app/client.h"

namespace qv {

Media::Media(Client& client) : c(client) {}
Media::~Media() = default;

Animation& Media::AniObj() {
  if (!ani_) ani_ = std::make_unique<Animation>();
  return *ani_;
}

}  // namespace qv

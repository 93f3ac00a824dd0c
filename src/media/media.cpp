#include "media/media.h"

#include "platform/controls.h"

namespace qv {

Media::Media(Client& client) : c(client) {}

int Media::SetPictureFromRes(int id, const QString& type, PictureCtl& target) {
  target.SetPicture(target.Picture(), id);
  return 1;
}

}  // namespace qv

#include "media/media.h"

#include "app/client.h"
#include "platform/controls.h"

namespace qv {

Media::Media(Client& client) : c(client) {}
Media::~Media() = default;

void Media::InitImageRes() {
  const bool small = c.session.ScaleX != 1.0f;
  for (int i = 0; i <= 19; ++i) AnNiuPic[i] = (small && i >= 2) ? 379 + i : 101 + i;
  for (int i = 0; i <= 17; ++i) OperationPic[i] = 141 + i;
  for (int i = 0; i <= 9; ++i) TouPic[i] = 191 + i;
  for (int i = 10; i <= 19; ++i) TouPic[i] = 391 + i;
}

int Media::SetPictureFromRes(int id, const QString& type, PictureCtl& target) {
  target.SetPicture(target.Picture(), id);
  return 1;
}

// Filled in by the sound code.
void Media::InitSoundFiles() {}
void Media::InitDirectSound() {}
void Media::PlaySound(const QString&, bool) {}
void Media::StopSound() {}
void Media::SetSoundVolume(int) {}
void Media::StopMusic() {}

Animation& Media::AniObj() {
  if (!ani_) ani_ = std::make_unique<Animation>();
  return *ani_;
}

}  // namespace qv

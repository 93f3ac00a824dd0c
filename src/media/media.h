#pragma once
// Subsystem 2: picture resources, sounds and the custom controls. Until the
// resource set exists, pictures are recorded by id without being drawn and
// sounds play nothing.
#include <QString>
#include <memory>

#include "media/animation.h"
#include "platform/checked.h"

namespace qv {

class Client;
class PictureCtl;

class Media {
 public:
  explicit Media(Client& c);
  ~Media();

  // Picture-id tables.
  CheckedArray<int, 0, 179> MJPic;
  CheckedArray<int, 0, 19> AnNiuPic;
  CheckedArray<int, 0, 17> OperationPic;
  CheckedArray<int, 0, 19> TouPic;
  void InitImageRes();

  // Loads picture resource id of the given type into the control; returns 1.
  int SetPictureFromRes(int id, const QString& type, PictureCtl& target);

  // Sounds.
  bool MusicOn = true, EffectOn = true, VoiceOn = true;
  CheckedArray<QString, 1, 8> SoundFile;
  QString VoicePath;
  void InitSoundFiles();
  void InitDirectSound();
  void PlaySound(const QString& path, bool loop);
  void StopSound();
  void SetSoundVolume(int v);
  void StopMusic();

  // The one animation object, created on first use.
  Animation& AniObj();

 private:
  Client& c;
  std::unique_ptr<Animation> ani_;
};

}  // namespace qv

#pragma once
// Subsystem 2: picture resources, sounds and the custom controls. Until the
// resource set exists, pictures are recorded by id without being drawn and
// sounds play nothing.
#include <QString>
#include <memory>

#include "platform/checked.h"

namespace qv {

class Client;
class PictureCtl;

// The three-picture animation driven by Timer_ani.
class Animation {
 public:
  explicit Animation(Client& c) : c(c) {}
  void Play(bool enabled, int interval, bool loop);
  bool Render();

 private:
  Client& c;
  int frame_ = 0;
  bool loop_ = false;
};

class Media {
 public:
  explicit Media(Client& c);
  ~Media();

  // Picture-id tables.
  CheckedArray<int, 0, 179> MJPic;
  CheckedArray<int, 0, 19> AnNiuPic;
  CheckedArray<int, 0, 17> OperationPic;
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

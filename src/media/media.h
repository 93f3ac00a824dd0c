#pragma once
// Media: picture resources and their id tables, sounds and voices, and
// the three-picture animation.
#include <QPixmap>
#include <QString>
#include <memory>

#include "media/animation.h"
#include "platform/audio.h"
#include "platform/checked.h"

namespace qv {

class PictureCtl;

class Media {
 public:
  // appDir: the program's folder; the sounds are in ../common beside it.
  explicit Media(const QString& appDir);
  ~Media();

  // Picture-id tables, filled once by InitImageRes.
  CheckedArray<int, 0, 19> AnNiuPic;
  CheckedArray<int, 0, 179> MJPic;
  CheckedArray<int, 0, 17> OperationPic;
  CheckedArray<int, 0, 15> SaiZiPic;
  CheckedArray<int, 0, 19> TouPic;
  CheckedArray<int, 0, 7> DialogPic;
  CheckedArray<int, 0, 3> ZhiNanPic;
  CheckedArray<int, 0, 5> SZPic;
  CheckedArray<CheckedArray<int, 0, 8>, 0, 3> WordsPic;
  // small: the small-screen button pictures.
  void InitImageRes(bool small = false);

  // Loads picture resource id of a type ("GIF", "CUSTOM"; any case) into the
  // control: 1 on success, 0 with the control unchanged on failure. A control
  // not shown gets the picture's size now and the picture as it shows.
  int SetPictureFromRes(int id, const QString& type, PictureCtl& target);
  int SetPictureFromRes2(int id, const QString& type, PictureCtl& target);
  // The picture itself; a null pixmap on failure.
  static QPixmap GetPictureFromRes(int id, const QString& type);
  // The raw bytes of a resource; empty when there is none.
  static QByteArray ResourceBytes(int id, const QString& type);

  // Sounds: one main buffer for music, effects and table voices, four
  // channels for chat-phrase voices.
  bool MusicOn = true, EffectOn = true, VoiceOn = true;
  CheckedArray<QString, 0, 100> SoundFile;
  QString VoicePath;
  Audio audio;
  void InitSoundFiles();
  void InitDirectSound();
  void PlaySound(const QString& path, bool loop, int unused = 0);
  void StopSound();
  void SetSoundVolume(int v);
  void PlayChannelSound(const QString& path, long ch);
  void StopMusic();
  // The voice file of a player's voice (UserDetail::VoiceCode) saying a code
  // ("02" peng, "85" a tile, ...); empty when a part holds anything but
  // letters and digits.
  QString VoiceFile(const QString& voice, const QString& code) const;

  // The one animation object, created on first use.
  Animation& AniObj();

 private:
  static constexpr int kMainBuffer = 0;
  QString appDir_;
  std::unique_ptr<Animation> ani_;
};

}  // namespace qv

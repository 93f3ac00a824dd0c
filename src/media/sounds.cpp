// Sound effects, music and voices on the main buffer and the four channels.
#include <QDir>

#include "media/media.h"

namespace qv {

namespace {
constexpr int kFullVolume = 3000;
constexpr int kChannelVolume = -800;  // chat-phrase voices sound at -8 dB

bool IsVoiceNameChar(QChar ch) {
  const char16_t u = ch.unicode();
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

QString CommonFolder(const QString& appDir, const char* name) {
  return QDir::cleanPath(appDir + QStringLiteral("/../common/") + QLatin1String(name)) + QChar('/');
}
}  // namespace

void Media::InitSoundFiles() {
  const QString music = CommonFolder(appDir_, "music");
  const char* files[] = {"majiang.wav", "dapai.wav", "qupai.wav",
                         "xipai.wav",   "zhise.wav", "tishi.wav"};
  for (int i = 0; i < 6; ++i) SoundFile[i + 1] = music + QLatin1String(files[i]);
  VoicePath = CommonFolder(appDir_, "qavn");
}

void Media::InitDirectSound() {
  if (!audio.Open()) VoiceOn = false;
}

void Media::PlaySound(const QString& path, bool loop, int) {
  if (audio.HasSound(kMainBuffer) && !audio.Release(kMainBuffer)) {
    VoiceOn = false;
    return;
  }
  // A file that cannot be played leaves the main buffer silent.
  audio.Play(kMainBuffer, path, loop, true);
}

void Media::StopSound() {
  if (audio.HasSound(kMainBuffer) && !audio.Stop(kMainBuffer)) VoiceOn = false;
}

void Media::SetSoundVolume(int v) {
  if (!audio.HasSound(kMainBuffer) || v < 0 || v > kFullVolume) return;
  if (!audio.SetVolume(kMainBuffer, v - kFullVolume)) VoiceOn = false;
}

void Media::PlayChannelSound(const QString& path, long ch) {
  if (ch < 0 || ch > 3) return;
  const int channel = 1 + static_cast<int>(ch);
  audio.Release(channel);
  audio.SetVolume(channel, kChannelVolume);
  audio.Play(channel, path, false, false);
}

// The music object it would stop is never created.
void Media::StopMusic() {}

QString Media::VoiceFile(const QString& voice, const QString& code) const {
  // The parts come from the server's records: only letters and digits, so
  // that a name never reaches outside the voice folder.
  for (const QString* part : {&voice, &code})
    for (QChar ch : *part)
      if (!IsVoiceNameChar(ch)) return {};
  return VoicePath + QChar('v') + voice + code + QStringLiteral(".wav");
}

}  // namespace qv

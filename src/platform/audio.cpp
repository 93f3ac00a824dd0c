#include "platform/audio.h"

#include <QFile>
#include <cmath>
#include <cstdlib>

#include "platform/mixer_library.h"
#include "platform/regular_file.h"

namespace qv {

namespace {
int openDevices = 0;  // Audio objects with the device open

// No device: what the mixer loaded would only take memory.
bool NoDevice() {
  if (openDevices == 0) UnloadMixer();
  return false;
}
}  // namespace

Audio::Audio() = default;

Audio::~Audio() { Close(); }

bool Audio::Open() {
  if (open_) return true;
  mix_ = Mixer();
  if (!mix_) return false;
  // SDL's events come up with the sound and would turn SIGINT and SIGTERM
  // into quit events nobody reads: the program catches them itself.
  mix_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (mix_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    mix_ = nullptr;
    return NoDevice();
  }
  if (mix_->OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    mix_->QuitSubSystem(SDL_INIT_AUDIO);
    mix_ = nullptr;
    return NoDevice();
  }
  mix_->AllocateChannels(kChannels);
  mix_->SetPostMix(&Audio::PostMix, this);
  open_ = true;
  ++openDevices;
  return true;
}

void Audio::Close() {
  if (!open_) return;
  mix_->SetPostMix(nullptr, nullptr);
  for (int ch = 0; ch < kChannels; ++ch) Release(ch);
  mix_->CloseAudio();
  mix_->QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  --openDevices;
}

void Audio::PostMix(void* self, uint8_t* stream, int len) {
  auto* a = static_cast<Audio*>(self);
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  int peak = a->peak_.load();
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  a->peak_.store(peak);
}

bool Audio::Release(int channel) {
  if (!open_ || channel < 0 || channel >= kChannels) return false;
  mix_->HaltChannel(channel);
  if (chunks_[channel]) mix_->FreeChunk(chunks_[channel]);
  chunks_[channel] = nullptr;
  return true;
}

namespace {
// Channel count from a RIFF/WAVE header's fmt chunk; 0 when unreadable.
int WavChannels(const QString& path) {
  QFile f;
  if (!OpenRegularFile(f, path)) return 0;
  const QByteArray head = f.read(4096);
  const qsizetype fmt = head.indexOf("fmt ");
  if (!head.startsWith("RIFF") || fmt < 0 || fmt + 12 > head.size()) return 0;
  return static_cast<uint8_t>(head[fmt + 10]) | static_cast<uint8_t>(head[fmt + 11]) << 8;
}
}  // namespace

bool Audio::Play(int channel, const QString& path, bool loop, bool monoOnly) {
  if (!open_ || channel < 0 || channel >= kChannels) return false;
  // The main buffer takes mono sound only; the stereo files are
  // meant for the seat channels.
  if (monoOnly && WavChannels(path) != 1) return false;
  // The mixer opens the file itself: it must not be handed a FIFO.
  if (!IsRegularFile(path)) return false;
  Mix_Chunk* chunk = mix_->LoadWAV(QFile::encodeName(path).constData());
  if (!chunk) return false;
  chunks_[channel] = chunk;
  mix_->Volume(channel, MixerVolume(volume_[channel]));
  return mix_->PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

bool Audio::HasSound(int channel) const {
  return channel >= 0 && channel < kChannels && chunks_[channel] != nullptr;
}

bool Audio::Stop(int channel) {
  if (!open_ || !HasSound(channel)) return false;
  mix_->HaltChannel(channel);  // a later play starts from the beginning
  return true;
}

bool Audio::SetVolume(int channel, int centibels) {
  if (!open_ || channel < 0 || channel >= kChannels) return false;
  volume_[channel] = centibels;
  mix_->Volume(channel, MixerVolume(centibels));
  return true;
}

int Audio::Volume(int channel) const {
  return channel >= 0 && channel < kChannels ? volume_[channel] : 0;
}

int Audio::MixerVolume(int centibels) {
  // Hundredths of a decibel to a linear gain: 10^(cB / 2000).
  const double gain = std::pow(10.0, centibels / 2000.0);
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * std::min(1.0, gain)));
}

}  // namespace qv

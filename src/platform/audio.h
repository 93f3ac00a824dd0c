#pragma once
// The sound device on SDL2_mixer: channel 0 is the main buffer, channels 1..4
// the four per-seat channels. Volumes are in hundredths of a decibel.
#include <QString>
#include <atomic>
#include <cstdint>

struct Mix_Chunk;

namespace qv {

struct MixerLibrary;

class Audio {
 public:
  static constexpr int kChannels = 5;
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the default device; false when there is none.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Stops a channel and releases its sound; false when the device is gone.
  bool Release(int channel);
  // Loads a WAV file into a channel and plays it (loops -1 = for ever).
  // False when the file cannot be loaded or, with monoOnly, is not mono.
  bool Play(int channel, const QString& path, bool loop, bool monoOnly);
  bool HasSound(int channel) const;
  // Stops a channel and rewinds it.
  bool Stop(int channel);
  bool SetVolume(int channel, int centibels);
  int Volume(int channel) const;  // the centibels last set, 0 = full
  // The mixer's own volume, 0..128, for the centibels.
  static int MixerVolume(int centibels);

  // The peak sample of everything mixed since the last reset (for checks).
  int PeakSinceReset() const { return peak_.load(); }
  void ResetPeak() { peak_.store(0); }

 private:
  static void PostMix(void* self, uint8_t* stream, int len);
  bool open_ = false;
  const MixerLibrary* mix_ = nullptr;  // set by Open
  Mix_Chunk* chunks_[kChannels] = {};
  int volume_[kChannels] = {};
  std::atomic<int> peak_{0};
};

}  // namespace qv

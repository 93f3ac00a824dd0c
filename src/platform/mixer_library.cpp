#include "platform/mixer_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace qv {

namespace {

// The run-time names of the libraries the headers belong to.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  void* handle = nullptr;
  MixerLibrary lib{};
};

Loaded& State() {
  static Loaded state;
  return state;
}

bool Load(Loaded& l) {
  // Kept while a device is open: the mixer's threads live in it.
  l.handle = dlopen(kMixerSoname, RTLD_NOW | RTLD_LOCAL);
  if (!l.handle) return false;
  // The SDL entry points resolve through the mixer's own dependency on SDL.
  auto get = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(l.handle, name));
    return fn != nullptr;
  };
  MixerLibrary& m = l.lib;
  return get(m.SetHint, "SDL_SetHint") && get(m.InitSubSystem, "SDL_InitSubSystem") &&
         get(m.QuitSubSystem, "SDL_QuitSubSystem") && get(m.Quit, "SDL_Quit") &&
         get(m.OpenAudio, "Mix_OpenAudio") && get(m.AllocateChannels, "Mix_AllocateChannels") &&
         get(m.SetPostMix, "Mix_SetPostMix") && get(m.CloseAudio, "Mix_CloseAudio") &&
         get(m.HaltChannel, "Mix_HaltChannel") && get(m.FreeChunk, "Mix_FreeChunk") &&
         get(m.LoadWAV, "Mix_LoadWAV") && get(m.Volume, "Mix_Volume") &&
         get(m.PlayChannel, "Mix_PlayChannel");
}

}  // namespace

const MixerLibrary* Mixer() {
  Loaded& l = State();
  if (!l.handle && !Load(l)) {
    UnloadMixer();
    return nullptr;
  }
  return &l.lib;
}

void UnloadMixer() {
  Loaded& l = State();
  // SDL frees what it keeps (hints, error text) only when told to quit.
  if (l.lib.Quit) l.lib.Quit();
  if (l.handle) dlclose(l.handle);
  l = Loaded{};
}

}  // namespace qv

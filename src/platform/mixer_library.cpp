#include "platform/mixer_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace qv {

namespace {

// The run-time names of the libraries the headers belong to.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

MixerLibrary Load(bool& ok) {
  MixerLibrary m{};
  ok = false;
  // Never unloaded: the mixer's threads may outlive any one user.
  void* h = dlopen(kMixerSoname, RTLD_NOW | RTLD_LOCAL);
  if (!h) return m;
  // The SDL entry points resolve through the mixer's own dependency on SDL.
  auto get = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
    return fn != nullptr;
  };
  ok = get(m.InitSubSystem, "SDL_InitSubSystem") && get(m.QuitSubSystem, "SDL_QuitSubSystem") &&
       get(m.OpenAudio, "Mix_OpenAudio") && get(m.AllocateChannels, "Mix_AllocateChannels") &&
       get(m.SetPostMix, "Mix_SetPostMix") && get(m.CloseAudio, "Mix_CloseAudio") &&
       get(m.HaltChannel, "Mix_HaltChannel") && get(m.FreeChunk, "Mix_FreeChunk") &&
       get(m.LoadWAV, "Mix_LoadWAV") && get(m.Volume, "Mix_Volume") &&
       get(m.PlayChannel, "Mix_PlayChannel");
  return m;
}

}  // namespace

const MixerLibrary* Mixer() {
  static bool ok = false;
  static const MixerLibrary lib = Load(ok);
  return ok ? &lib : nullptr;
}

}  // namespace qv

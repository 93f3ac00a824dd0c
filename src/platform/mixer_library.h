#pragma once
// SDL2 and SDL2_mixer, loaded when the sound device is first opened rather
// than linked: the mixer drags in some fifty libraries (codecs, synthesiser,
// sound servers) that would otherwise be loaded before the window can show.
#include <SDL.h>
#include <SDL_mixer.h>

namespace qv {

struct MixerLibrary {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_SetPostMix) SetPostMix;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_PlayChannel) PlayChannel;
};

// The library's entry points, loaded on the first call; null when it or any
// entry point is missing (then there is no sound, as with no device).
const MixerLibrary* Mixer();
// Unloads the library and what it brought in (some megabytes), for when no
// sound device could be opened; nothing of it may be in use. A later Mixer()
// loads it again.
void UnloadMixer();

}  // namespace qv

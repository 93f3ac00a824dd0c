#pragma once
// Start-up work that would make the main thread wait, begun on a thread of
// its own while the main thread does something else.
#include <thread>

namespace qv {

// Loads the font configuration while the program connects to the window
// system: the first text measured would otherwise wait for the configuration
// files and font caches to be read, on the main thread. Made before the
// application object.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp();
  // Waits for the loading to end; the destructor does too.
  void Join();

  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

 private:
  std::thread loader_;
};

}  // namespace qv

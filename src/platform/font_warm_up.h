#pragma once
// Loads the font configuration on a thread of its own while the program
// connects to the window system: the first text measured would otherwise wait
// for the configuration files and font caches to be read, on the main thread.
#include <thread>

namespace qv {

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

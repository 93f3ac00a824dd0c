#pragma once
// Start-up work that would make the main thread wait, begun on threads of
// their own while the main thread does something else.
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

// Connects to the session bus while the main window is built: the
// accessibility bridge connects at the first text control and the main
// thread would wait for the bus (or for the attempt to start one) there. Made
// after the application object; the destructor waits for the connection.
class SessionBusWarmUp {
 public:
  SessionBusWarmUp();
  ~SessionBusWarmUp();

  SessionBusWarmUp(const SessionBusWarmUp&) = delete;
  SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

 private:
  std::thread connector_;
};

}  // namespace qv

// Test entry point: one QApplication on the offscreen platform for every suite.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>

// The web pages' engine under the tests: its own library keeps allocations
// until exit and trips the sized-delete check, neither of which is ours to
// report (tests/lsan.supp says the same for the programs the tests start).
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libdbus-1.so\nleak:libxcb\n";
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // No GL driver in the tests: what the machine's driver keeps at exit, once
  // it is unloaded, reads as leaked, and whether one is loaded at all differs
  // from machine to machine. The widgets draw without GL.
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
  // The tests may run as root, where the engine's sandbox refuses to start.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // No sound card under the tests: the ALSA backend's module loading leaves a
  // stale thread-local block behind that crashes the leak checker at exit.
  // Tests that hear the sound choose their own driver.
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  // The synthesiser the mixer brings in allocates a few bytes as it loads and
  // never frees them; each time a test unloads the mixer they would be lost
  // with no module left to name. Kept resident for the whole run, they stay
  // reachable, while the mixer itself still loads and unloads.
  dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_NODELETE);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the web pages' engine
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

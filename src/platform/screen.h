#pragma once
// The screen the main window sizes itself to, and the single-instance test.
#include <QSize>
#include <QString>
#include <memory>

class QLockFile;

namespace qv {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual QSize PixelSize() = 0;
  // False when nothing on the display turns a minimised window into an icon
  // (no window manager runs): such a window would stay on screen.
  virtual bool CanIconify() { return true; }
};

class RealScreen : public Screen {
 public:
  QSize PixelSize() override;
  bool CanIconify() override;
};

class SingleInstance {
 public:
  virtual ~SingleInstance() = default;
  // True when another instance of the program already runs.
  virtual bool AnotherRunning() = 0;
};

// A lock file held for the whole run, one per user: in the user's own runtime
// folder, or the program's folder where the user has none. Never in the shared
// temporary folder, where another account could hold the name.
class LockFileInstance : public SingleInstance {
 public:
  explicit LockFileInstance(const QString& name = QStringLiteral("qorvane.lock"),
                            const QString& programDir = QString());
  ~LockFileInstance() override;
  bool AnotherRunning() override;
  QString Path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace qv

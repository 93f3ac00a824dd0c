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

// A lock file in the user's temporary folder, held for the whole run.
class LockFileInstance : public SingleInstance {
 public:
  explicit LockFileInstance(const QString& name = QStringLiteral("qorvane.lock"));
  ~LockFileInstance() override;
  bool AnotherRunning() override;

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace qv

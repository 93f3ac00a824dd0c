#pragma once
// The screen the main window sizes itself to, and the single-instance test.
#include <QSize>
#include <QString>
#include <functional>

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

// A lock file held for the whole run, one per user and program folder: in the
// user's own runtime folder (named after the program's folder, so that each
// copy of the program has its own), or in the program's folder where the user
// has none. Never in the shared temporary folder, where another account could
// hold the name.
//
// Only a live copy blocks a start: a copy holds the file locked (flock) with
// its process id in it. A lock nobody holds, or without a readable process id,
// was left by a run that ended and is taken over; anything else of this user's
// under the name (a FIFO, a link, an empty folder) is replaced, never followed.
// Where the lock can be neither made nor replaced (another account's file, a
// folder the user cannot write) the start goes on without it, and tell says
// why in one line.
class LockFileInstance : public SingleInstance {
 public:
  using Tell = std::function<void(const QString&)>;
  explicit LockFileInstance(const QString& name = QStringLiteral("qorvane.lock"),
                            const QString& programDir = QString(), Tell tell = {});
  ~LockFileInstance() override;
  LockFileInstance(const LockFileInstance&) = delete;
  LockFileInstance& operator=(const LockFileInstance&) = delete;
  bool AnotherRunning() override;
  QString Path() const { return path_; }
  // True while this run holds the lock.
  bool Held() const { return fd_ >= 0; }

 private:
  QString path_;
  Tell tell_;
  int fd_ = -1;
};

}  // namespace qv

// The single-copy lock: the user's own, blocked by nothing another account
// can put in the shared temporary folder or the program's folder, nor by what
// a run that ended left under its name; still one copy per user and program
// folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/screen.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

const QString kLine = QStringLiteral("alice$pw$127.0.0.1$9000$一号桌$0$$0$$$0$Vundo山庄$$0$0$");

// An environment variable set for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() { had_ ? (void)qputenv(name_, old_) : (void)qunsetenv(name_); }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// What stands under the lock's name in the shared temporary folder blocks no
// start; a second copy of the same user is still refused.
TEST(LockFile, TheSingleCopyLockIsTheUsersOwn) {
  QTemporaryDir shared, runtime;
  ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
  const ScopedEnv tmp("TMPDIR", QFile::encodeName(shared.path()));
  const ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  const QByteArray blocked = QFile::encodeName(QDir(QDir::tempPath()).filePath("qorvane.lock"));
  const struct {
    const char* what;
    std::function<int()> make;
  } cases[] = {
      {"fifo", [&] { return ::mkfifo(blocked.constData(), 0600); }},
      {"folder", [&] { return ::mkdir(blocked.constData(), 0700); }},
      {"dangling link",
       [&] { return ::symlink("/nonexistent/qorvane.lock", blocked.constData()); }},
  };
  for (const auto& k : cases) {
    ASSERT_EQ(k.make(), 0) << k.what;
    LockFileInstance first, second;
    ClientFixture a, b;
    a.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    b.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    a.c().svc.instance = &first;
    b.c().svc.instance = &second;
    a.c().Start(kLine);
    EXPECT_FALSE(a.ender.ended) << k.what;
    EXPECT_TRUE(a.dialogs.shown.empty()) << k.what;
    EXPECT_EQ(a.socket.connects, 1) << k.what;
    b.c().Start(kLine);
    ASSERT_EQ(b.dialogs.shown.size(), 1u) << k.what;
    EXPECT_EQ(b.dialogs.shown[0].text, QStringLiteral("Qorvane游戏已经运行！")) << k.what;
    EXPECT_TRUE(b.ender.ended) << k.what;
    EXPECT_EQ(b.socket.connects, 0) << k.what;
    ASSERT_TRUE(::unlink(blocked.constData()) == 0 || ::rmdir(blocked.constData()) == 0);
  }
}

// Another process: fn runs there and its result is the exit status. With
// hold, it stays after fn until released (a copy that keeps running).
class Child {
 public:
  explicit Child(const std::function<int()>& fn, bool hold = false) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const char result = static_cast<char>(fn());
      if (!hold) ::_exit(result);
      (void)!::write(ready[1], &result, 1);
      char c;
      (void)!::read(release[0], &c, 1);  // until the parent closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    if (hold) {
      char c = 0;
      (void)!::read(ready[0], &c, 1);
      result_ = c;
    }
    ::close(ready[0]);
  }
  ~Child() {
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) Wait();
  }
  pid_t Pid() const { return pid_; }
  // What fn returned (after the child ended, unless it holds).
  int Result() {
    if (result_ < 0) result_ = Wait();
    return result_;
  }

 private:
  int Wait() {
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  }
  pid_t pid_ = -1;
  int release_ = -1;
  int result_ = -1;
};

constexpr uid_t kOtherAccount = 65534;  // nobody

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QByteArray Lock(pid_t pid) { return QByteArray::number(pid) + "\nqorvane\nhost\n"; }

// What a run that ended, a full disk, another account or a running copy
// leaves under the lock's name, and what a start through the client's own
// start-up makes of it: only a running copy blocks it with the message; the
// rest is taken over, or the start goes on with one line that says why.
TEST(LockFile, OnlyARunningCopyBlocksAStart) {
  const ScopedEnv xdg("XDG_RUNTIME_DIR", QByteArray());  // the lock in the program's folder
  QTemporaryDir outside;
  const QString target = outside.filePath(QStringLiteral("victim"));
  enum Outcome { kTaken, kBlocked, kGoesOn };
  struct Case {
    const char* what;
    // Puts something under the lock's name (path) in the program's folder
    // (dir); may start a process that keeps it.
    std::function<void(const QString& path, const QString& dir, std::unique_ptr<Child>&)> make;
    Outcome outcome;
    std::function<void(const QString& path, const QString& dir)> after = {};
    bool asOtherAccount = false;  // the start runs under another account
  };
  const Case cases[] = {
      {"nothing", [](auto&, auto&, auto&) {}, kTaken},
      {"stale pid",
       [](const QString& path, auto&, auto&) {
         Child ended([] { return 0; });
         const pid_t gone = ended.Pid();
         ASSERT_EQ(ended.Result(), 0);
         Put(path, Lock(gone));
       },
       kTaken},
      {"pid of another running program, nobody holding it",
       [](const QString& path, auto&, auto&) { Put(path, Lock(1)); }, kTaken},
      {"empty file", [](const QString& path, auto&, auto&) { Put(path, ""); }, kTaken},
      {"garbage file",
       [](const QString& path, auto&, auto&) { Put(path, QByteArray("\x01\xffzz\n\n", 6)); },
       kTaken},
      {"empty folder", [](const QString& path, auto&, auto&) { ASSERT_TRUE(QDir().mkdir(path)); },
       kTaken},
      {"folder with something in it",
       [](const QString& path, auto&, auto&) {
         ASSERT_TRUE(QDir().mkdir(path));
         Put(path + QStringLiteral("/kept"), "keep me");
       },
       kGoesOn,
       [](const QString& path, auto&) {
         EXPECT_EQ(Bytes(path + QStringLiteral("/kept")), "keep me");
       }},
      {"FIFO",  // returns at once: the FIFO is never opened
       [](const QString& path, auto&, auto&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       },
       kTaken},
      {"dangling link",
       [&](const QString& path, auto&, auto&) {
         ASSERT_EQ(
             ::symlink(QFile::encodeName(outside.filePath(QStringLiteral("made"))).constData(),
                       QFile::encodeName(path).constData()),
             0);
       },
       kTaken,
       [&](auto&, auto&) {
         EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("made"))));
       }},
      {"link to another file",
       [&](const QString& path, auto&, auto&) {
         Put(target, "outside, keep me");
         ASSERT_EQ(
             ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
             0);
       },
       kTaken, [&](auto&, auto&) { EXPECT_EQ(Bytes(target), "outside, keep me"); }},
      {"another account's lock",
       [](const QString& path, auto&, auto&) {
         Put(path, Lock(1));
         ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOtherAccount, kOtherAccount), 0);
       },
       kGoesOn, [](const QString& path, auto&) { EXPECT_EQ(Bytes(path), Lock(1)); }},
      {"program folder another account cannot write",
       [](auto&, const QString& dir, auto&) {
         ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
       },
       kGoesOn, [](const QString& path, auto&) { EXPECT_FALSE(QFileInfo::exists(path)); }, true},
      {"held, no process id written",
       [](const QString& path, auto&, std::unique_ptr<Child>& keeper) {
         keeper = std::make_unique<Child>(
             [path] {
               const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644);
               return fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 0 : 1;
             },
             true);
         ASSERT_EQ(keeper->Result(), 0);
       },
       kGoesOn},
      {"a running copy",
       [](const QString& path, const QString& dir, std::unique_ptr<Child>& keeper) {
         keeper = std::make_unique<Child>(
             [dir] {
               // Kept for the child's life, which ends without unwinding.
               auto* copy =
                   new LockFileInstance(QStringLiteral("qorvane.lock"), dir, [](const QString&) {});
               return !copy->AnotherRunning() && copy->Held() ? 0 : 1;
             },
             true);
         ASSERT_EQ(keeper->Result(), 0);
         ASSERT_EQ(Bytes(path).left(Bytes(path).indexOf('\n')), QByteArray::number(keeper->Pid()));
       },
       kBlocked},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ClientFixture f;
    f.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    const QString dir = f.appDir.path();
    QStringList told;
    LockFileInstance lock(QStringLiteral("qorvane.lock"), dir,
                          [&told](const QString& line) { told << line; });
    const QString path = lock.Path();
    ASSERT_EQ(path, QDir(dir).filePath(QStringLiteral("qorvane.lock")));
    std::unique_ptr<Child> keeper;
    k.make(path, dir, keeper);
    if (k.asOtherAccount) {
      // The start runs as a second account of the machine.
      ASSERT_EQ(::geteuid(), 0u) << "needs root to start as another account";
      Child other([&] {
        if (::setgid(kOtherAccount) != 0 || ::setuid(kOtherAccount) != 0) return 9;
        QStringList lines;
        LockFileInstance theirs(QStringLiteral("qorvane.lock"), dir,
                                [&lines](const QString& line) { lines << line; });
        const bool blocked = theirs.AnotherRunning();
        return (blocked ? 1 : 0) | (theirs.Held() ? 2 : 0) |
               (lines.size() == 1 && lines[0].contains(path) ? 4 : 0);
      });
      EXPECT_EQ(other.Result(), k.outcome == kGoesOn ? 4 : k.outcome == kTaken ? 2 : 1);
    } else {
      f.c().svc.instance = &lock;
      f.c().Start(kLine);
      if (k.outcome == kBlocked) {
        EXPECT_EQ(f.dialogs.shown.size(), 1u);
        if (!f.dialogs.shown.empty()) {
          EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Qorvane游戏已经运行！"));
        }
        EXPECT_TRUE(f.ender.ended);
        EXPECT_EQ(f.socket.connects, 0);
      } else {
        EXPECT_TRUE(f.dialogs.shown.empty());
        EXPECT_FALSE(f.ender.ended);
        EXPECT_EQ(f.socket.connects, 1);
      }
      EXPECT_EQ(lock.Held(), k.outcome == kTaken);
      if (k.outcome == kGoesOn) {
        EXPECT_EQ(told.size(), 1);
        for (const QString& line : told) {
          EXPECT_TRUE(line.contains(path)) << line.toStdString();
          EXPECT_FALSE(line.contains(QStringLiteral("运行"))) << line.toStdString();
        }
      } else {
        EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
      }
      if (k.outcome == kTaken) {
        // A lock file of this run's own, held, with this run's id.
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        if (S_ISREG(st.st_mode)) {  // a FIFO would hold the read
          EXPECT_TRUE(Bytes(path).startsWith(QByteArray::number(::getpid()) + '\n'));
        }
      }
    }
    if (k.after) k.after(path, dir);
  }
}

// Each copy of the program has its own lock, with or without a runtime
// folder: a second copy of the same folder is refused, one of another folder
// (the watch demo's spectator) starts.
TEST(LockFile, EachProgramFolderHasItsOwnLock) {
  QTemporaryDir runtime, a, b;
  ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
  for (const QByteArray& xdg : {QFile::encodeName(runtime.path()), QByteArray()}) {
    SCOPED_TRACE(xdg.isEmpty() ? "without a runtime folder" : "in the runtime folder");
    const ScopedEnv env("XDG_RUNTIME_DIR", xdg);
    LockFileInstance first(QStringLiteral("qorvane.lock"), a.path());
    LockFileInstance sameFolder(QStringLiteral("qorvane.lock"), a.path() + QStringLiteral("/."));
    LockFileInstance otherFolder(QStringLiteral("qorvane.lock"), b.path());
    EXPECT_FALSE(first.AnotherRunning());
    EXPECT_TRUE(sameFolder.AnotherRunning());
    EXPECT_FALSE(otherFolder.AnotherRunning());
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(otherFolder.Held());
    if (!xdg.isEmpty()) {
      EXPECT_TRUE(first.Path().startsWith(runtime.path()));
    }
    EXPECT_NE(first.Path(), otherFolder.Path());
  }
}

}  // namespace
}  // namespace qv::test

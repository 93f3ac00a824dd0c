// The single-copy lock: the user's own, blocked by nothing another account
// can put in the shared temporary folder, and still one copy per user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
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

}  // namespace
}  // namespace qv::test

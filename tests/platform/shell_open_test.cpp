// Opening an address where the desktop has no browser says nothing.
#include "platform/shell_open.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::test {
namespace {

// Sets or unsets one environment variable for a scope and puts back its earlier state when
// destroyed.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    // A null QByteArray asks for the variable to be unset; an empty non-null one would set it
    // empty.
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(ShellOpen, WithoutABrowserNothingIsOpenedAndNothingPrinted) {
  QTemporaryDir empty;
  // With PATH pointing only at an empty folder, no browser or xdg-open can be found.
  ScopedEnv path("PATH", empty.path().toLocal8Bit());
  ScopedEnv browser("BROWSER", QByteArray());
  ScopedEnv other("DEFAULT_BROWSER", QByteArray());
  EXPECT_FALSE(BrowserAvailable());
  // Stderr is captured so the query's "secret" can be shown never to be printed.
  testing::internal::CaptureStderr();
  bool failed = false;
  DesktopShellOpen().Open(QUrl(QStringLiteral("https://h.example/p?l=a&z=secret&m=0")),
                          [&failed] { failed = true; });
  const std::string err = testing::internal::GetCapturedStderr();
  // The failure callback must already have run when Open returns.
  EXPECT_TRUE(failed) << "told at once";
  EXPECT_EQ(err.find("secret"), std::string::npos) << err;
}

TEST(ShellOpen, ABrowserSettingOrXdgOpenCounts) {
  QTemporaryDir dir;
  ScopedEnv browser("BROWSER", QByteArray());
  ScopedEnv other("DEFAULT_BROWSER", QByteArray());
  {
    ScopedEnv path("PATH", dir.path().toLocal8Bit());
    QFile tool(dir.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    // Only an executable xdg-open on PATH counts.
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(BrowserAvailable());
  }
  QTemporaryDir empty;
  ScopedEnv path("PATH", empty.path().toLocal8Bit());
  // With PATH still empty, a BROWSER setting alone makes a browser available.
  ScopedEnv set("BROWSER", "true");
  EXPECT_TRUE(BrowserAvailable());
}

}  // namespace
}  // namespace qv::test

// The real plug-in loader: only the file in the program's own folder counts,
// and a file that is not our plug-in is never used.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include "platform/props_plugin_loader.h"

namespace qv::test {
namespace {

// Writes <dir>/plugin/tools/Sarnet.so with the given bytes.
QString PutPluginFile(const QString& dir, const QByteArray& bytes) {
  EXPECT_TRUE(QDir(dir).mkpath(QStringLiteral("plugin/tools")));
  const QString path = QDir(dir).absoluteFilePath(QStringLiteral("plugin/tools/Sarnet.so"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

TEST(PropsLoaderTest, AFileInTheWorkingFolderIsNotTheProgramsPlugIn) {
  QTemporaryDir appDir, workDir;
  PutPluginFile(workDir.path(), QByteArray("not a library"));
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(workDir.path()));
  QtPropsPluginLoader loader(appDir.path());
  EXPECT_FALSE(loader.Present());
  EXPECT_EQ(loader.Create(), nullptr);
  loader.Release();
  QDir::setCurrent(before);
  EXPECT_EQ(loader.Path(), QDir(appDir.path()).absoluteFilePath("plugin/tools/Sarnet.so"));
}

TEST(PropsLoaderTest, AFileThatIsNotOurPlugInGivesNoInstance) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  QByteArray library;
  QFile qtCore(QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
               QStringLiteral("/libQt6Core.so.6"));
  if (qtCore.open(QIODevice::ReadOnly)) library = qtCore.readAll();
  const Case cases[] = {
      {"text", QByteArray("not a library at all")},
      {"empty", QByteArray()},
      {"a library that is no plug-in", library},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.bytes.isEmpty() && std::string(k.name) != "empty") continue;
    QTemporaryDir appDir;
    PutPluginFile(appDir.path(), k.bytes);
    QtPropsPluginLoader loader(appDir.path());
    EXPECT_TRUE(loader.Present());
    EXPECT_EQ(loader.Create(), nullptr);
    EXPECT_EQ(loader.Create(), nullptr);  // asked again: still nothing, no crash
    loader.Release();
  }
}

}  // namespace
}  // namespace qv::test

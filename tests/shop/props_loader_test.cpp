// The real plug-in loader: only the file in the program's own folder counts,
// and a file that is not our plug-in is never used.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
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

// Loading the plug-in never runs a program (no registration step): neither the
// loader nor the shop has a way to start one.
TEST(PropsLoaderTest, NoProgramIsStartedToLoadThePlugIn) {
  const QDir src(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src"));
  QStringList files{src.absoluteFilePath(QStringLiteral("platform/props_plugin_loader.cpp"))};
  QDirIterator it(src.absoluteFilePath(QStringLiteral("shop")), {"*.cpp", "*.h"}, QDir::Files);
  while (it.hasNext()) files << it.next();
  ASSERT_GT(files.size(), 3);
  for (const QString& path : files) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* word : {"QProcess", "system(", "popen", "execv", "execl", "regsvr32"})
      EXPECT_FALSE(text.contains(QLatin1String(word))) << path.toStdString() << ": " << word;
  }
}

}  // namespace
}  // namespace qv::test

// Saves beside the client never write through a symbolic link nor open what
// stands under the name; the lock file replaces such a name without opening
// it, and the plug-in loader leaves it alone.
#include "platform/saved_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/props_plugin_loader.h"
#include "platform/screen.h"

namespace qv::test {
namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A FIFO is replaced without being opened (an open for writing would wait
// for a reader without end).
TEST(SavedFile, WhateverStandsUnderTheNameIsReplacedNeverWrittenThrough) {
  QTemporaryDir folder, outside;
  const auto path = [&](const char* n) { return folder.filePath(QString::fromLatin1(n)); };
  const auto name = [&](const char* n) { return QFile::encodeName(path(n)); };
  const QString target = outside.filePath(QStringLiteral("victim"));
  Put(target, "outside, keep me");
  Put(path("plain"), "old");
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), name("to_outside").constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(outside.filePath("made")).constData(),
                      name("dangling").constData()),
            0);
  ASSERT_EQ(::mkfifo(name("fifo").constData(), 0600), 0);
  ASSERT_EQ(::symlink(name("fifo").constData(), name("to_fifo").constData()), 0);
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));

  struct Case {
    const char* name;
    bool saved;
  } cases[] = {{"missing", true}, {"plain", true}, {"to_outside", true}, {"dangling", true},
               {"to_fifo", true}, {"fifo", true},  {"folder", false},    {"missing/below", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(SaveFile(path(k.name), "new bytes"), k.saved);
    const QFileInfo info(path(k.name));
    if (k.saved) {
      EXPECT_FALSE(info.isSymLink());
      EXPECT_TRUE(info.isFile());
      EXPECT_EQ(Bytes(path(k.name)), "new bytes");
    }
  }
  EXPECT_EQ(Bytes(target), "outside, keep me");
  EXPECT_FALSE(QFileInfo::exists(outside.filePath("made")));
  EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList{QStringLiteral("victim")});
  EXPECT_TRUE(QFileInfo(path("folder")).isDir());
  // No new file of a save is left behind, saved or refused.
  const QStringList hidden =
      QDir(folder.path()).entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
  EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u' ').toStdString();
}

TEST(SavedFile, ARegularFileKeepsItsPermissionsAndACancelledSaveChangesNothing) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("kept"));
  Put(path, "before");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  {
    SavedFile file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("half"));
  }  // never committed
  EXPECT_EQ(Bytes(path), "before");
  ASSERT_TRUE(SaveFile(path, "after"));
  EXPECT_EQ(Bytes(path), "after");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept"});
}

// A FIFO under the lock's name would hold the start-up on the read that
// looks for the lock's holder: it is replaced without being opened.
TEST(LockFile, ANameThatIsNotARegularFileIsNeverReadNorFollowed) {
  const QString name = QStringLiteral("qorvane-test-%1.lock").arg(::getpid());
  const QString path = LockFileInstance(name).Path();
  const QByteArray encoded = QFile::encodeName(path);
  ::unlink(encoded.constData());
  ASSERT_EQ(::mkfifo(encoded.constData(), 0600), 0);
  struct stat st {};
  {
    LockFileInstance lock(name);
    EXPECT_FALSE(lock.AnotherRunning());  // returns at once: the FIFO is never opened
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(::lstat(encoded.constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
  EXPECT_NE(::lstat(encoded.constData(), &st), 0);  // the lock goes with its run

  // A link to a file elsewhere: whatever the lock makes of it, the target
  // is never written.
  QTemporaryDir outside;
  const QString target = outside.filePath(QStringLiteral("victim"));
  Put(target, "outside, keep me");
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), encoded.constData()), 0);
  {
    LockFileInstance lock(name);
    lock.AnotherRunning();
  }
  EXPECT_EQ(Bytes(target), "outside, keep me");
  ::unlink(encoded.constData());
}

TEST(PropsPluginLoader, AFifoUnderTheLibrarysNameIsNotPresent) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plugin/tools")));
  const QByteArray lib = QFile::encodeName(dir.filePath(QStringLiteral("plugin/tools/Sarnet.so")));
  ASSERT_EQ(::mkfifo(lib.constData(), 0600), 0);
  QtPropsPluginLoader loader(dir.path());
  EXPECT_FALSE(loader.Present());
  EXPECT_EQ(loader.Create(), nullptr);  // returns at once: the FIFO is never opened
  loader.Release();
}

}  // namespace
}  // namespace qv::test

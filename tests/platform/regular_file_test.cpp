// Files beside the client are opened only when they are regular files, and
// never with a wait: a FIFO, a directory or a device under the name reads
// as refused, a missing name as missing.
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

namespace qv::test {
namespace {

// Builds one temporary folder holding a 5-byte file, a FIFO, a folder and links to each kind, then
// checks that ReadRegularFile, OpenRegularFile and IsRegularFile agree on every name.
TEST(RegularFile, OnlyRegularFilesWithinTheLimitAreRead) {
  QTemporaryDir dir;
  const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  const auto name = [&](const char* n) { return QFile::encodeName(path(n)); };
  {
    QFile f(path("plain"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
  }
  // A blocking open of this FIFO would wait for a writer with no end, so a prompt kRefused here
  // shows it was never opened that way.
  ASSERT_EQ(::mkfifo(name("fifo").constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
  ASSERT_EQ(::symlink(name("plain").constData(), name("to_plain").constData()), 0);
  ASSERT_EQ(::symlink(name("fifo").constData(), name("to_fifo").constData()), 0);
  ASSERT_EQ(::symlink("/dev/zero", name("to_device").constData()), 0);
  // The link points at "gone", which is never made, so following it finds nothing and the case
  // expects kMissing rather than kRefused.
  ASSERT_EQ(::symlink(name("gone").constData(), name("dangling").constData()), 0);

  // The limit is the most bytes a read may take: "plain" holds 5, so limit 5 reads it and limit 4
  // refuses it.
  struct Case {
    const char* name;
    qint64 limit;
    FileBytes::Status status;
  } cases[] = {
      {"plain", 5, FileBytes::kRead},        {"plain", 4, FileBytes::kRefused},
      {"to_plain", 5, FileBytes::kRead},     {"missing", 5, FileBytes::kMissing},
      {"dangling", 5, FileBytes::kMissing},  {"fifo", 5, FileBytes::kRefused},
      {"to_fifo", 5, FileBytes::kRefused},   {"folder", 5, FileBytes::kRefused},
      {"to_device", 5, FileBytes::kRefused}, {"missing/below", 5, FileBytes::kMissing},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " limit " + std::to_string(k.limit));
    const FileBytes got = ReadRegularFile(path(k.name), k.limit);
    EXPECT_EQ(got.status, k.status);
    // Bytes come back only on kRead; every refused or missing case must leave them empty.
    EXPECT_EQ(got.bytes, k.status == FileBytes::kRead ? QByteArray("12345") : QByteArray());
    QFile f;
    // OpenRegularFile takes no limit, so the over-limit "plain" case still opens: true exactly
    // when the read succeeded or the case is the limit-4 one.
    EXPECT_EQ(OpenRegularFile(f, path(k.name)), k.status == FileBytes::kRead || k.limit == 4);
    // IsRegularFile must answer as OpenRegularFile did for the same name.
    EXPECT_EQ(IsRegularFile(path(k.name)), f.isOpen());
  }
}

}  // namespace
}  // namespace qv::test

/*
 * Checks the MD5 helpers against known digests, padding edges, chunked updates, GBK-encoded text,
 * a byte count larger than the buffer, and whole-file hashing. Every digest is compared as a
 * lowercase hex string.
 */
#include "media/md5.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/run_time_error.h"

namespace qv {
namespace {

// The array's size is passed both as the buffer length and as the count to hash, so the whole
// array is digested.
QString Hex(const QByteArray& b) {
  return Md5BytesHex(reinterpret_cast<const uint8_t*>(b.constData()),
                     static_cast<std::size_t>(b.size()), b.size());
}

TEST(Md5, Rfc1321Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Hex(in), QString::fromLatin1(out)) << in;
}

// MD5 pads with one 0x80 byte and an 8-byte length, so 55 bytes still fit one 64-byte block while
// 56 to 63 need a second, and 120 needs a third.
TEST(Md5, PaddingBoundaries) {
  // Lengths around the 56-byte padding edge, against digests of 'a' repeated.
  const std::pair<int, const char*> cases[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
      {57, "652b906d60af96844ebd21b674f35e93"}, {63, "b06521f39153d618550606be297466d5"},
      {64, "014842d480b571495a4a0363793f7367"}, {65, "c743a45e0d2e6a95cb859adae0248435"},
      {120, "5f61c0ccad4cac44c75ff505e1f1e537"}};
  for (auto [n, out] : cases) EXPECT_EQ(Hex(QByteArray(n, 'a')), QString::fromLatin1(out)) << n;
}

TEST(Md5, IncrementalUpdatesMatchOneShot) {
  const QByteArray data(1000, 'x');
  Md5 md5;
  // Steps of 37 do not divide 64, so chunks straddle block boundaries; the last chunk starts at
  // 999 and holds one byte.
  for (int i = 0; i < 1000; i += 37)
    md5.Update(reinterpret_cast<const uint8_t*>(data.constData()) + i,
               static_cast<std::size_t>(std::min(37, 1000 - i)));
  uint8_t d[16];
  md5.Final(d);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(d), 16).toHex(), Hex(data).toLatin1());
}

TEST(Md5, TextIsHashedAsGbkAndEmptyTextGivesNothing) {
  EXPECT_EQ(Md5StringHex(QString()), QString());
  EXPECT_EQ(Md5StringHex(QStringLiteral("abc")),
            QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
  // The expected bytes are the text's GBK encoding: two bytes for each Chinese character, then
  // 'a'.
  EXPECT_EQ(Md5StringHex(QStringLiteral("中文a")), Hex(QByteArray::fromHex("d6d0cec461")));
}

TEST(Md5, CountBeyondTheDataIsAnError) {
  const uint8_t b[3] = {1, 2, 3};
  // A count of 4 over a 3-byte buffer throws; a count of 0 hashes nothing and gives the
  // empty-input digest.
  EXPECT_THROW(Md5BytesHex(b, 3, 4), RunTimeError);
  EXPECT_EQ(Md5BytesHex(b, 3, 0), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(Md5, FilesAndUnreadableFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("match.xml");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(70000, 'q'));
  f.close();
  EXPECT_EQ(Md5FileHex(path), Hex(QByteArray(70000, 'q')));
  // A file that cannot be read reports failure, not the digest of nothing.
  EXPECT_EQ(Md5FileHex(dir.filePath("missing.xml")), QString());
  // A directory, like a missing file, yields an empty string.
  EXPECT_EQ(Md5FileHex(dir.path()), QString());
}

}  // namespace
}  // namespace qv

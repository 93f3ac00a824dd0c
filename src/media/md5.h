#pragma once
// MD5 digests (RFC 1321) as 32 lower-case hexadecimal characters.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace qv {

class Md5 {
 public:
  Md5() { Init(); }
  void Init();
  void Update(const uint8_t* data, std::size_t n);
  // Pads, appends the 64-bit bit length and returns the 16-byte digest.
  void Final(uint8_t out[16]);

 private:
  void Transform(const uint8_t* block);
  uint32_t a_, b_, c_, d_;
  uint64_t count_ = 0;
  uint8_t buffer_[64];
};

// The digest text of bytes 0 .. count-1; count past the data is an error.
QString Md5BytesHex(const uint8_t* bytes, std::size_t size, long count);
// "" for an empty text, else the digest of the text's GBK bytes.
QString Md5StringHex(const QString& text);
// The digest of a whole file; "" when the file cannot be read, so a missing
// file never passes for one with no bytes.
QString Md5FileHex(const QString& path);

}  // namespace qv

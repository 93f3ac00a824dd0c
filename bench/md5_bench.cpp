// MD5 throughput: ours against OpenSSL's on the same 64 MiB buffer.
#include <openssl/evp.h>

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "best_of.h"
#include "media/md5.h"

namespace {

using bench::BestOf;

}  // namespace

int main() {
  // 64 << 20 is 67,108,864 bytes.
  constexpr std::size_t kSize = 64u << 20;
  std::vector<uint8_t> data(kSize);
  // A fixed seed, and each byte is the low 8 bits of one draw.
  std::mt19937 rng(1);
  for (auto& b : data) b = static_cast<uint8_t>(rng());

  uint8_t ours[16], theirs[16];
  // Each run hashes the whole buffer in a fresh Md5, and the best of 5 is kept.
  const double tOurs = BestOf(5, [&] {
    qv::Md5 md5;
    md5.Update(data.data(), data.size());
    md5.Final(ours);
  });
  const double tOpenSsl = BestOf(5, [&] {
    unsigned int n = 0;
    // This is a one-shot digest; n receives the digest length.
    EVP_Digest(data.data(), data.size(), theirs, &n, EVP_md5(), nullptr);
  });
  // Both digests come from the last run of each. Only equal digests decide the exit status; the
  // time goal is just printed.
  const bool same = std::memcmp(ours, theirs, 16) == 0;
  // This is 64, so 64 divided by seconds gives MiB/s.
  const double mib = static_cast<double>(kSize) / (1 << 20);
  std::printf("md5 64 MiB: ours %.1f ms (%.0f MiB/s), OpenSSL %.1f ms (%.0f MiB/s)\n", tOurs * 1e3,
              mib / tOurs, tOpenSsl * 1e3, mib / tOpenSsl);
  std::printf("ratio ours/OpenSSL = %.3f (goal <= 1.25), digests %s\n", tOurs / tOpenSsl,
              same ? "equal" : "DIFFER");
  return same ? 0 : 1;
}

// Fuzz target: every message decoder, and encoding what it decoded, on any
// 272 bytes (shorter inputs are padded with zeros).
#include <cstddef>
#include <cstdint>

#include "decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::Frame f;
  for (long k = 0; k < qv::kFrameSize && static_cast<size_t>(k) < size; ++k) f[k] = data[k];
  qv::fuzz::RoundTripAll(f);
  return 0;
}

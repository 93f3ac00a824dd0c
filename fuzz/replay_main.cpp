// Runs a fuzz target's entry points without libFuzzer: over the files named on
// the command line, or, given none, over one frame per message id with a zero
// body and one of 0xFF bytes (the seeds fuzz/make_frame_seeds.py writes). The
// unit suite builds and runs it this way, so the target keeps building and
// running without clang; it also repeats a crash input under gcc, or, for the
// dispatcher's target, a finding's file of inputs (<finding>.inputs).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[i]);
        return 2;
      }
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    return 0;
  }
  for (int id = 0; id <= 255; ++id)
    for (uint8_t fill : {0x00, 0xFF}) {
      std::vector<uint8_t> frame(272, fill);
      frame[0] = frame[1] = frame[2] = 0;
      frame[3] = static_cast<uint8_t>(id);
      LLVMFuzzerTestOneInput(frame.data(), frame.size());
    }
  return 0;
}

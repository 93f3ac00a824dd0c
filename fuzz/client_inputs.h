#pragma once
// The inputs a reused client has taken since it was made, in order, so that a
// finding that needs them repeats. The fuzzer keeps them in a file mapped
// into memory: the file holds every input up to the one being run whatever
// ends the process (a sanitizer's report, a signal, the fuzzer's own timeout
// or memory limit), and is removed when the process exits normally.
//
// File: "QVINPUTS", the client's starting point (one byte), three zero
// bytes, the number of inputs (32 bits, little-endian), then one record an
// input: its length (16 bits, little-endian) and a frame's room of bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::fuzz {

constexpr char kInputsMagic[8] = {'Q', 'V', 'I', 'N', 'P', 'U', 'T', 'S'};
constexpr std::size_t kInputsHeader = 16;

class ClientInputs {
 public:
  ClientInputs(std::size_t capacity, std::size_t recordBytes)
      : capacity_(capacity), recordBytes_(recordBytes) {}
  ClientInputs(const ClientInputs&) = delete;
  ClientInputs& operator=(const ClientInputs&) = delete;
  ~ClientInputs();

  // Maps a new file at path; false (and nothing kept) when that fails.
  bool Open(const std::string& path);
  const std::string& path() const { return path_; }
  // A new client: the inputs so far are dropped.
  void Begin(int start);
  // Kept before the client takes it; past the capacity the input is dropped.
  void Add(const uint8_t* data, std::size_t size);
  // The file is removed; the mapping goes with the process.
  void Remove();

 private:
  std::size_t capacity_, recordBytes_;
  std::string path_;
  uint8_t* map_ = nullptr;
  std::size_t mapBytes_ = 0;
};

struct ReadInputs {
  int start = 0;
  std::vector<std::vector<uint8_t>> inputs;
};

// A file's bytes read back; nothing when they are not such a file.
std::optional<ReadInputs> ParseClientInputs(const uint8_t* data, std::size_t size,
                                            std::size_t recordBytes);

}  // namespace qv::fuzz

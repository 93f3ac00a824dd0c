/*
 * Records the inputs a reused client takes in a shared, file-backed mapping, and reads such a file
 * back. Open sizes and maps the file and writes the magic. Begin sets the start byte and clears
 * the count. Add writes one fixed-size record and then raises the count, so a process that dies
 * mid-write leaves only whole records counted. ParseClientInputs checks the magic and the count
 * against the bytes given before it copies out any record.
 */
#include "client_inputs.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace qv::fuzz {

namespace {
// Little-endian: byte k holds bits 8k..8k+7, the order GetU32 reads back.
void PutU32(uint8_t* at, uint32_t v) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(v >> (8 * k));
}
uint32_t GetU32(const uint8_t* at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | at[k];
  return v;
}
}  // namespace

ClientInputs::~ClientInputs() {
  if (map_) munmap(map_, mapBytes_);
}

bool ClientInputs::Open(const std::string& path) {
  // With capacity 2000 and 272-byte records this is 16 + 2000 × 274 = 548,016 bytes.
  const std::size_t bytes = kInputsHeader + capacity_ * (2 + recordBytes_);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  void* map = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
    map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // The shared mapping stays valid after the descriptor is closed.
  close(fd);
  if (map == MAP_FAILED) {
    unlink(path.c_str());
    return false;
  }
  map_ = static_cast<uint8_t*>(map);
  mapBytes_ = bytes;
  path_ = path;
  std::memcpy(map_, kInputsMagic, sizeof kInputsMagic);
  return true;
}

void ClientInputs::Begin(int start) {
  if (!map_) return;
  map_[8] = static_cast<uint8_t>(start);
  PutU32(map_ + 12, 0);
}

void ClientInputs::Add(const uint8_t* data, std::size_t size) {
  if (!map_) return;
  const uint32_t n = GetU32(map_ + 12);
  if (n >= capacity_) return;
  uint8_t* at = map_ + kInputsHeader + n * (2 + recordBytes_);
  // A longer input is cut to the record's room; zero padding keeps every record the same size.
  if (size > recordBytes_) size = recordBytes_;
  at[0] = static_cast<uint8_t>(size & 0xFF);
  at[1] = static_cast<uint8_t>(size >> 8);
  std::memcpy(at + 2, data, size);
  std::memset(at + 2 + size, 0, recordBytes_ - size);
  // Counted once the record is whole.
  PutU32(map_ + 12, n + 1);
}

void ClientInputs::Remove() {
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
}

std::optional<ReadInputs> ParseClientInputs(const uint8_t* data, std::size_t size,
                                            std::size_t recordBytes) {
  if (size < kInputsHeader || std::memcmp(data, kInputsMagic, sizeof kInputsMagic) != 0)
    return std::nullopt;
  ReadInputs out;
  out.start = data[8];
  const uint32_t n = GetU32(data + 12);
  const std::size_t record = 2 + recordBytes;
  // Dividing rather than multiplying keeps a huge count from overflowing, so no record can lie
  // past size.
  if (n > (size - kInputsHeader) / record) return std::nullopt;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* at = data + kInputsHeader + i * record;
    const std::size_t length = at[0] | (at[1] << 8);
    if (length > recordBytes) return std::nullopt;
    out.inputs.emplace_back(at + 2, at + 2 + length);
  }
  return out;
}

}  // namespace qv::fuzz

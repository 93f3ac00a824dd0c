#pragma once
// Bounds-checked arrays and conversions for everything indexed by wire data.
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/run_time_error.h"

namespace qv {

// A fixed array with inclusive lower and upper bounds (Lo to Hi); an index
// outside them throws RunTimeError instead of reading past the array.
template <typename T, long Lo, long Hi>
class CheckedArray {
  static_assert(Hi >= Lo);

 public:
  static constexpr long kLow = Lo;
  static constexpr long kHigh = Hi;
  static constexpr long kCount = Hi - Lo + 1;

  T& operator[](long i) { return data_[Slot(i)]; }
  const T& operator[](long i) const { return data_[Slot(i)]; }
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }
  constexpr long size() const { return kCount; }
  auto begin() { return data_.begin(); }
  auto end() { return data_.end(); }
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }
  void fill(const T& v) { data_.fill(v); }

 private:
  static std::size_t Slot(long i) {
    if (i < Lo || i > Hi) RaiseSubscript(i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, kCount> data_{};
};

// A fixed set of N flags indexed from 0; an index outside 0 to N - 1 throws
// RunTimeError, where std::bitset's operator[] would read past its words.
template <std::size_t N>
class CheckedBits {
 public:
  bool operator[](long i) const { return bits_[Slot(i)]; }
  void set(long i) { bits_.set(Slot(i)); }
  void reset() { bits_.reset(); }

 private:
  static std::size_t Slot(long i) {
    if (i < 0 || i >= static_cast<long>(N)) RaiseSubscript(i, 0, static_cast<long>(N) - 1);
    return static_cast<std::size_t>(i);
  }
  std::bitset<N> bits_;
};

// A growable array indexed from 0 with checked access.
template <typename T>
class CheckedVector {
 public:
  CheckedVector() = default;
  explicit CheckedVector(std::size_t n) : data_(n) {}
  T& operator[](long i) { return data_[Slot(i)]; }
  const T& operator[](long i) const { return data_[Slot(i)]; }
  std::size_t size() const { return data_.size(); }
  void resize(std::size_t n) { data_.resize(n); }
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

 private:
  std::size_t Slot(long i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= data_.size())
      RaiseSubscript(i, 0, static_cast<long>(data_.size()) - 1);
    return static_cast<std::size_t>(i);
  }
  std::vector<T> data_;
};

// A fixed-size byte buffer indexed from 0 with checked access, zeroed by
// calloc: a large one comes as fresh pages, which cost nothing until they are
// written, where a vector would write every zero at once.
class CheckedBytes {
 public:
  CheckedBytes() = default;
  explicit CheckedBytes(std::size_t n)
      : data_(static_cast<uint8_t*>(std::calloc(n == 0 ? 1 : n, 1))), size_(n) {
    if (!data_) throw std::bad_alloc();
  }
  uint8_t& operator[](long i) { return data_.get()[Slot(i)]; }
  const uint8_t& operator[](long i) const { return data_.get()[Slot(i)]; }
  std::size_t size() const { return size_; }

 private:
  std::size_t Slot(long i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= size_)
      RaiseSubscript(i, 0, static_cast<long>(size_) - 1);
    return static_cast<std::size_t>(i);
  }
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, Free> data_;
  std::size_t size_ = 0;
};

// CInt: to a 16-bit signed integer, overflow is an error.
inline int16_t CInt(long long v) {
  if (v < INT16_MIN || v > INT16_MAX) RaiseOverflow(v);
  return static_cast<int16_t>(v);
}

// CByte: to an unsigned byte, overflow is an error.
inline uint8_t CByte(long long v) {
  if (v < 0 || v > 255) RaiseOverflow(v);
  return static_cast<uint8_t>(v);
}

// CLng: to a 32-bit signed integer, overflow is an error.
inline int32_t CLng(long long v) {
  if (v < INT32_MIN || v > INT32_MAX) RaiseOverflow(v);
  return static_cast<int32_t>(v);
}

}  // namespace qv

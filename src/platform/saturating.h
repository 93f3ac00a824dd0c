#pragma once
// Arithmetic on numbers that came from outside (the server's counts, gold,
// scores, places, times): a result past the type's range stops at its bound
// instead of wrapping or being undefined.
#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace qv {

// From an integer of any width, or a floating value, to the integer type To:
// values past To's range give its bound, NaN gives 0.
template <std::integral To, typename From>
requires std::integral<From> || std::floating_point<From>
constexpr To SaturatedCast(From v) {
  using L = std::numeric_limits<To>;
  if constexpr (std::floating_point<From>) {
    if (std::isnan(v)) return 0;
    // The lowest value and the largest plus one are 0 or powers of two, which
    // From holds exactly.
    if (v <= static_cast<From>(L::min())) return L::min();
    if (v >= static_cast<From>(L::max()) + From{1}) return L::max();
    return static_cast<To>(v);
  } else {
    if (std::cmp_less(v, L::min())) return L::min();
    if (std::cmp_greater(v, L::max())) return L::max();
    return static_cast<To>(v);
  }
}

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T r{};
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
  T r{};
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
  T r{};
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// -v; the most negative value has no opposite and gives the largest.
template <std::signed_integral T>
constexpr T SaturatingNegate(T v) {
  return SaturatingSub(T{0}, v);
}

// ++v, stopping at the type's largest value.
template <std::integral T>
constexpr void SaturatingIncrement(T& v) {
  v = SaturatingAdd(v, T{1});
}

}  // namespace qv

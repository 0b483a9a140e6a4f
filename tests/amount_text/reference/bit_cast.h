// BitCast: std::bit_cast for every target the tests run on; emscripten's C++ library
// has no std::bit_cast, while GCC and clang all have the builtin it is made of.
#pragma once

template <class To, class From>
constexpr To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

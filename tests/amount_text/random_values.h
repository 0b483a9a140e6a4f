#pragma once
// Seeded random values for the amount-text tests, the same with every standard
// library: the 64-bit Mersenne Twister's output is fixed by the standard, and each
// value is derived from it here, since the standard distributions are not (each
// library draws its own way). Each test seeds its own.

#include <cstdint>
#include <limits>
#include <random>

class RandomValues {
 public:
  explicit RandomValues(std::uint64_t seed) : engine_(seed) {}

  // 64 random bits.
  std::uint64_t Bits() { return engine_(); }

  // Uniform in [0, n), n > 0. Draws below 2^64 mod n are thrown away, so that
  // every remainder is equally likely.
  std::uint64_t Below(std::uint64_t n) {
    const std::uint64_t rejected = (0 - n) % n;  // 2^64 mod n
    std::uint64_t x;
    do {
      x = engine_();
    } while (x < rejected);
    return x % n;
  }

  // Uniform in [low, high], low <= high.
  std::uint64_t Between(std::uint64_t low, std::uint64_t high) {
    const std::uint64_t span = high - low;
    return span == std::numeric_limits<std::uint64_t>::max() ? engine_() : low + Below(span + 1);
  }

  // In [low, high]: 53 random bits as a fraction of the interval.
  double Uniform(double low, double high) {
    const double unit = static_cast<double>(engine_() >> 11) * 0x1p-53;  // [0, 1)
    return low + (high - low) * unit;
  }

 private:
  std::mt19937_64 engine_;
};

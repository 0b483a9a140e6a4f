#pragma once
// Finding the bytes of a small set in a text: sixteen bytes a step where the
// compiler targets SSE2 (__SSE2__: every x86-64), one byte a step elsewhere
// (WebAssembly). Both ways give the same answers; the one-byte way is compiled
// on every target, so that the tests compare the two where both exist. The
// searches are inlined where they are used: a cell's search is a step or two.

#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The bytes looked for: a few, given as {'a', 'b'}.
template <std::size_t N>
using ByteSet = std::array<char, N>;

namespace byte_search {

template <std::size_t N>
bool InSet(char c, const ByteSet<N>& set) {
  for (char wanted : set)
    if (c == wanted) return true;
  return false;
}

// The first byte of [p, end) in `set`, or `end`, one byte a step.
template <std::size_t N>
const char* FindBytewise(const char* p, const char* end, const ByteSet<N>& set) {
  while (p != end && !InSet(*p, set)) ++p;
  return p;
}

// How many bytes of [p, end) are `byte`, one byte a step.
inline std::size_t CountBytewise(const char* p, const char* end, char byte) {
  std::size_t count = 0;
  for (; p != end; ++p) count += *p == byte;
  return count;
}

#if defined(__SSE2__)
// The bytes of the sixteen at p that are in `set`: one bit each.
template <std::size_t N>
[[gnu::always_inline]] inline unsigned HitsAt(const char* p, const __m128i (&wanted)[N]) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i hits = _mm_cmpeq_epi8(bytes, wanted[0]);
  for (std::size_t i = 1; i < N; ++i) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, wanted[i]));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

// FindBytewise, sixteen bytes a step. A text of sixteen bytes or more ends
// with the sixteen before its end, which overlap bytes already searched:
// those hold no wanted byte, so the first hit there is the first after them.
// A shorter text goes one byte a step.
template <std::size_t N>
[[gnu::always_inline]] inline const char* FindWide(const char* p, const char* end, const ByteSet<N>& set) {
  if (end - p < 16) return FindBytewise(p, end, set);
  __m128i wanted[N];
  for (std::size_t i = 0; i < N; ++i) wanted[i] = _mm_set1_epi8(set[i]);
  for (; end - p > 16; p += 16)
    if (const unsigned hits = HitsAt(p, wanted)) return p + __builtin_ctz(hits);
  p = end - 16;
  const unsigned hits = HitsAt(p, wanted);
  return hits ? p + __builtin_ctz(hits) : end;
}

// The number of bytes that are 0xFF in `matches`, in two halves of eight.
[[gnu::always_inline]] inline std::size_t MatchCount(__m128i matches) {
  const __m128i sums = _mm_sad_epu8(_mm_and_si128(matches, _mm_set1_epi8(1)), _mm_setzero_si128());
  return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}

// CountBytewise, sixteen bytes a step. A text of sixteen bytes or more ends
// with the sixteen before its end, of which only those not counted yet are
// kept (a mask from a table of sixteen zeros and sixteen ones, read at the
// count of them); a shorter text goes one byte a step.
inline std::size_t CountWide(const char* p, const char* end, char byte) {
  if (end - p < 16) return CountBytewise(p, end, byte);
  alignas(16) static constexpr signed char kLast[32] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                                        0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  const __m128i wanted = _mm_set1_epi8(byte);
  std::size_t count = 0;
  for (; end - p >= 16; p += 16)
    count += MatchCount(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), wanted));
  const auto left = end - p;  // 0 to 15 bytes not counted
  const __m128i last = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16)), wanted);
  return count + MatchCount(_mm_and_si128(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLast + left))));
}
#endif

}  // namespace byte_search

// The first byte of [p, end) in `set`, or `end`.
template <std::size_t N>
[[gnu::always_inline]] inline const char* FindFirstOf(const char* p, const char* end, const ByteSet<N>& set) {
#if defined(__SSE2__)
  return byte_search::FindWide(p, end, set);
#else
  return byte_search::FindBytewise(p, end, set);
#endif
}

// How many bytes of [p, end) are `byte`.
inline std::size_t CountOf(const char* p, const char* end, char byte) {
#if defined(__SSE2__)
  return byte_search::CountWide(p, end, byte);
#else
  return byte_search::CountBytewise(p, end, byte);
#endif
}

// A copy into memory that another process reads next: a print job's spool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace torvel {

// The same bytes as memcpy. On x86-64 the whole cache lines go with
// streaming stores, around the caches: the spooler's core read the spool's
// lines last, and ordinary stores would wait on that core to give each line
// back before writing it. The fence makes the bytes visible before whatever
// hands the memory over. Elsewhere a plain memcpy.
inline void copy_for_reader(char* to, const char* from, std::size_t n) noexcept {
#if defined(__x86_64__)
  // Up to the next line's start by memcpy, so that each block fills one line.
  std::size_t head = (64 - (reinterpret_cast<std::uintptr_t>(to) & 63)) & 63;
  if (head >= n) {
    std::memcpy(to, from, n);
    return;
  }
  std::memcpy(to, from, head);
  to += head;
  from += head;
  n -= head;
  for (; n >= 64; n -= 64, to += 64, from += 64) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
  }
  std::memcpy(to, from, n);
  _mm_sfence();
#else
  std::memcpy(to, from, n);
#endif
}

}  // namespace torvel
